/*
 * Lists recovery deals found by the search text and one of three options, and reports which deal
 * the user picks. Fill reads the option and search box and refills MSDL1; it lets DbError through,
 * while Refill catches it and emits failed with its text. A change of current row emits dealChosen
 * for that row. A click emits it only when the clicked row is not movedTo_, the row just made
 * current, so one click does not choose the same deal twice. Refills block selection signals, so
 * they choose nothing.
 */
#include "recovery/DealChooser.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "common/TextNumbers.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "recovery/RecoveryDeals.h"
#include "widgets/Grid.h"
#include "widgets/TypingPause.h"

namespace vantora {
namespace {

// The deal id column of MSDL1, read by CurrentDeal and RowPicked.
constexpr int kDealColumn = 1;

QRadioButton* Option(QWidget* parent, const char* name, const char* caption) {
    auto* option = new QRadioButton(QLatin1String(caption), parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

}  // namespace

DealChooser::DealChooser(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("fraDeals"));
    search_ = FormBox(this, "txtSrch");
    running_ = Option(this, "Option6", "Running");
    completed_ = Option(this, "Option7", "Completd");
    other_ = Option(this, "Option8", "Other");
    // setChecked does not emit clicked, so neither Refill nor optionChosen runs for the starting
    // option.
    running_->setChecked(true);
    auto* options = new QButtonGroup(this);
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSDL1"));
    // S.NO, DLID, CID, CName, FName, CContact, Dated, Dealer, Product, Status.
    grid_->SetColumnWidthsTwips({0, 700, 600, 2000, 1800, 1500, 1350, 0, 1900, 650});

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search Deal:"), this));
    searchRow->addWidget(search_, 1);
    auto* optionRow = new QHBoxLayout;
    for (QRadioButton* option : {running_, completed_, other_}) {
        options->addButton(option);
        optionRow->addWidget(option);
        // option is captured by value, so comparing it with running_ emits true only for the
        // Running button. The list is refilled before the signal goes out.
        connect(option, &QRadioButton::clicked, this, [this, option] {
            Refill();
            emit optionChosen(option == running_);
        });
    }
    optionRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(searchRow);
    layout->addLayout(optionRow);
    layout->addWidget(grid_, 1);

    // Typing uses Refill, not Fill, so a database error turns into failed instead of escaping the
    // timer callback.
    typing_ = new TypingPause(search_, [this] { Refill(); });
    // A click on a row first makes it current: the deal is chosen once, and a click on the row
    // already current chooses it again.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid()) return;
                // movedTo_ marks the row so the click that made it current is skipped in the
                // clicked handler. The zero-delay timer clears it on a later pass of the event
                // loop, so a later click on the same row chooses it again.
                movedTo_ = current.row();
                QTimer::singleShot(0, this, [this] { movedTo_ = -1; });
                RowPicked(current.row());
            });
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Either way movedTo_ is reset after a click, so only one click can be skipped for each
        // move.
        if (index.row() != movedTo_) RowPicked(index.row());
        movedTo_ = -1;
    });
}

void DealChooser::Fill() {
    typing_->Searched();
    // Running is checked first, then Completed; anything else counts as Other.
    const RecoveryDealOption option = running_->isChecked()     ? RecoveryDealOption::Running
                                      : completed_->isChecked() ? RecoveryDealOption::Completed
                                                                : RecoveryDealOption::Other;
    const QSignalBlocker quiet(grid_->selectionModel());  // a refill chooses no deal
    // Any DbError from here goes to the caller: Refill turns it into failed, and the tab runs Fill
    // inside Guard.
    grid_->Fill(ctx_.db, RecoveryDealList(ctx_.db.dialect(), option, search_->text()));
}

void DealChooser::Refill() {
    try {
        Fill();
    } catch (const DbError& e) {
        emit failed(e.text());
    }
}

void DealChooser::ClearSearch() {
    // The blocker keeps the cleared text from starting a refill through TypingPause; the next
    // refresh refills.
    const QSignalBlocker quiet(search_);
    search_->clear();
}

bool DealChooser::RunningChosen() const {
    return running_->isChecked();
}

qint64 DealChooser::CurrentDeal() const {
    const int row = grid_->currentIndex().row();
    // With no current row the result is 0, which InstallmentRecoveryTab takes as "none" when
    // Refresh is clicked.
    return row < 0 ? 0 : LeadingInt(grid_->Cell(row, kDealColumn));
}

void DealChooser::RowPicked(int row) {
    const qint64 deal = LeadingInt(grid_->Cell(row, kDealColumn));
    // A row whose deal cell does not give a positive number emits nothing.
    if (deal > 0) emit dealChosen(deal);
}

}  // namespace vantora
