/*
 * Lists deals by status and search text, and shows the account lines and summary of the deal made
 * current. Refresh reads the checked status button and the search box, refills the MSDL2 grid with
 * its selection signals blocked, then makes the first row current. Once the blocker is gone, a
 * change of current row reaches PickRow, which sets deal_ and calls ShowLines to fill MsHist and
 * the summary labels. ShowLines also stores shownBalance_, so the Print button passes
 * PrintDealLedger the same deal and balance the tab last showed. Clear empties the search quietly
 * and marks the tab stale instead of refilling.
 */
#include "recovery/AccountHistoryTab.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/TextNumbers.h"
#include "data/Database.h"
#include "deals/DealFormParts.h"
#include "masterdata/FormParts.h"
#include "recovery/AccountHistory.h"
#include "recovery/DealLines.h"
#include "recovery/RecoveryPrints.h"
#include "recovery/RecoveryRights.h"
#include "widgets/Grid.h"
#include "widgets/TypingPause.h"

namespace vantora {
namespace {

// Read by PickRow to get the deal of a row, and also used as the column of the index Refresh makes
// current.
constexpr int kDealColumn = 1;  // MSDL2: DLID, after "S.NO"

}  // namespace

AccountHistoryTab::AccountHistoryTab(AppContext& ctx, QWidget* parent) : DealTab(ctx, parent) {
    setObjectName(QStringLiteral("tabHistory"));
    // Each pair is an object name and a caption. The order must match kinds[] in Refresh, because
    // a button's position in statuses_ picks its HistoryStatus.
    const char* options[][2] = {{"Option1", "ALL"},
                                {"Option2", "Running"},
                                {"Option3", "Completed"},
                                {"Option4", "Defaulted"},
                                {"Option5", "Cancelled"}};
    // The group keeps the radio buttons exclusive. They are wired to clicked, not toggled, so only
    // a user's click runs Refresh.
    auto* group = new QButtonGroup(this);
    auto* criteria = new QHBoxLayout;
    criteria->addWidget(new QLabel(QStringLiteral("Status:"), this));
    for (const auto& option : options) {
        auto* button = new QRadioButton(QLatin1String(option[1]), this);
        button->setObjectName(QLatin1String(option[0]));
        group->addButton(button);
        statuses_ << button;
        criteria->addWidget(button);
        connect(button, &QRadioButton::clicked, this, &AccountHistoryTab::Refresh);
    }
    // setChecked does not emit clicked, so starting on ALL does not refill the list here.
    statuses_.first()->setChecked(true);
    criteria->addSpacing(20);
    criteria->addWidget(new QLabel(QStringLiteral("Search Deal:"), this));
    search_ = FormBox(this, "txtSrch2");
    criteria->addWidget(search_, 1);

    deals_ = new Grid(this);
    deals_->setObjectName(QStringLiteral("MSDL2"));
    deals_->SetColumnWidthsTwips(
        {0, 700, 1900, 600, 2000, 1350, 1500, 1800, 1900, 1300, 1300, 1300, 1200});
    lines_ = new Grid(this);
    lines_->setObjectName(QStringLiteral("MsHist"));
    lines_->SetColumnWidthsTwips({600, 800, 1350, 3000, 1300, 1300, 1300, 0, 1600, 2300, 0, 0, 0});

    auto* summary = new QGroupBox(QStringLiteral("Account Summary"), this);
    summary->setObjectName(QStringLiteral("fraSummary"));
    totalDue_ = ValueLabel(summary, "LbTotalDue");
    totalRecovery_ = ValueLabel(summary, "LbTotalRec");
    netBalance_ = ValueLabel(summary, "LbNetBalance");
    status_ = ValueLabel(summary, "LbStatus");
    for (QLabel* amount : {totalDue_, totalRecovery_, netBalance_})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    print_ = FormButton(summary, "cmdPrint", "Print");
    auto* close = FormButton(summary, "cmdClose2", "Close");
    auto* figures = new QGridLayout(summary);
    AddRow(figures, 0, 0, QStringLiteral("Total Due Amount:"), totalDue_);
    AddRow(figures, 1, 0, QStringLiteral("Total Recovery:"), totalRecovery_);
    AddRow(figures, 2, 0, QStringLiteral("Net Balance"), netBalance_);
    AddRow(figures, 3, 0, QStringLiteral("STATUS"), status_);
    figures->addLayout(ButtonRow({print_, close}), 4, 0, 1, 2);
    figures->setRowStretch(5, 1);
    summary->setMinimumWidth(300);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lines_, 1);
    bottom->addWidget(summary);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(deals_, 3);
    layout->addLayout(bottom, 2);

    // A pause in typing in the search box runs Refresh. Refresh calls typing_->Searched() on every
    // run, whatever started it.
    typing_ = new TypingPause(search_, [this] { Refresh(); });
    connect(deals_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index is ignored, so an emptied list does not call PickRow.
                if (current.isValid()) PickRow(current.row());
            });
    connect(print_, &QPushButton::clicked, this,
            [this] { PrintDealLedger(this, ctx_, LedgerTab::History, deal_, shownBalance_); });
    connect(close, &QPushButton::clicked, this, &DealTab::closeRequested);
}

void AccountHistoryTab::Clear() {
    // Without the blocker, clearing the text would reach TypingPause and start a refill right
    // away.
    const QSignalBlocker quiet(search_);  // the list is refilled once, when next shown
    search_->clear();
    MarkStale();
}

void AccountHistoryTab::ApplyRights() {
    // The same right decides, in Refresh and ShowLines, the flag FillGrid is given.
    print_->setEnabled(CanSeeAccounts(ctx_.session));
}

QWidget* AccountHistoryTab::FirstBox() const {
    return search_;
}

void AccountHistoryTab::Refresh() {
    typing_->Searched();
    // kinds follows the order of options in the constructor. For example, with the third button
    // (Completed) checked, i is 2 and status becomes HistoryStatus::Completed. If no button is
    // checked, status stays All.
    const HistoryStatus kinds[] = {HistoryStatus::All, HistoryStatus::Running,
                                   HistoryStatus::Completed, HistoryStatus::Defaulted,
                                   HistoryStatus::Cancelled};
    HistoryStatus status = HistoryStatus::All;
    for (int i = 0; i < statuses_.size(); ++i)
        if (statuses_[i]->isChecked()) status = kinds[i];
    const bool allowed = CanSeeAccounts(ctx_.session);
    Guard(QStringLiteral("Deals Account History"), [&] {
        {
            // While the grid is refilled, no currentRowChanged reaches PickRow. The current row is
            // set once, after this scope ends.
            const QSignalBlocker quiet(deals_->selectionModel());
            FillGrid(deals_, DealHistoryList(ctx_.db.dialect(), status, search_->text()), allowed);
        }
        // The lines shown are those of the first deal listed, until another is picked.
        if (deals_->model()->rowCount() > 0) {
            deals_->setCurrentIndex(deals_->model()->index(0, kDealColumn));
        } else {
            // With no deals listed, deal_ is reset to 0 so ShowLines empties the lines and blanks
            // the three amounts. The Print button then also has no deal.
            deal_ = 0;
            ShowLines();
        }
    });
}

void AccountHistoryTab::PickRow(int row) {
    // deal_ is set before the Guard, so it holds the picked deal even if ShowLines fails.
    deal_ = LeadingInt(deals_->Cell(row, kDealColumn));
    Guard(QStringLiteral("Deals Account History"), [this] { ShowLines(); });
}

void AccountHistoryTab::ShowLines() {
    FillGrid(lines_, DealHistoryLines(deal_), CanSeeAccounts(ctx_.session));
    AccountSummary summary;
    // With deal_ at 0 no database read is made and summary keeps its default values. shownBalance_
    // then gets the default Money.
    if (deal_ > 0) summary = LoadAccountSummary(ctx_.db, deal_);
    shownBalance_ = summary.netBalance;
    const bool shown = deal_ > 0;
    totalDue_->setText(shown ? summary.totalDue.FormatWhole() : QString());
    totalRecovery_->setText(shown ? summary.totalRecovery.FormatWhole() : QString());
    netBalance_->setText(shown ? summary.netBalance.FormatWhole() : QString());
    // status_ is set from summary even when deal_ is 0, unlike the three amounts, which are
    // blanked.
    status_->setText(summary.status);
}

}  // namespace vantora
