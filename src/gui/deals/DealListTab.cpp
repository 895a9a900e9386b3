/*
 * Builds the "List of Deals" tab: two date pickers and a search box above a grid of deals, plus
 * edit and close buttons. A date change refreshes the grid at once, while typing refreshes it
 * through a TypingPause. Refresh builds the list statement from the criteria and fills the grid
 * through the DealTab helpers, which also turn database errors into messages. The edit button and
 * a double-click both go to EditSelected, which emits openRequested with the current row's deal
 * number when the session may edit deals.
 */
#include "deals/DealListTab.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/TextNumbers.h"
#include "data/Database.h"
#include "deals/DealRights.h"
#include "deals/DealSearch.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/TypingPause.h"

namespace vantora {
namespace {

// An icon-only button. The tooltip also serves as the accessible name because the button has no
// text.
QPushButton* IconButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                        const char* tip) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(QLatin1String(tip));
    button->setAccessibleName(QLatin1String(tip));
    return button;
}

}  // namespace

DealListTab::DealListTab(AppContext& ctx, QWidget* parent) : DealTab(ctx, parent) {
    setObjectName(QStringLiteral("tabDealList"));
    from_ = new QDateEdit(this);
    from_->setObjectName(QStringLiteral("DTPs"));
    to_ = new QDateEdit(this);
    to_->setObjectName(QStringLiteral("DTPt"));
    for (QDateEdit* date : {from_, to_}) SetupDatePicker(date);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("txtSRCH"));
    edit_ =
        IconButton(this, "cmdEdit1", QStyle::SP_FileDialogDetailedView, "Edit the Selected Deal");
    auto* close = IconButton(this, "WanButton1", QStyle::SP_DialogCloseButton, "Close");
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MsDeals"));
    // One width per grid column, in twips (1440 to the inch).
    grid_->SetColumnWidthsTwips({0,    700, 1300, 600,  2000, 1400, 1400, 0,    1800, 1400, 2000,
                                 2000, 700, 1100, 1100, 700,  700,  1100, 1100, 2500, 0});

    auto* criteria = new QHBoxLayout;
    criteria->addWidget(new QLabel(QStringLiteral("From Date:"), this));
    criteria->addWidget(from_);
    criteria->addWidget(new QLabel(QStringLiteral("To Date:"), this));
    criteria->addWidget(to_);
    criteria->addSpacing(16);
    criteria->addWidget(new QLabel(QStringLiteral("Search By Name,Address, Contact:"), this));
    criteria->addWidget(search_, 1);
    criteria->addWidget(edit_);
    criteria->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(grid_, 1);

    // TypingPause runs Refresh from the search box. Refresh calls Searched itself, so the pause
    // object is told about every refresh, including those caused by a date change.
    typing_ = new TypingPause(search_, [this] { Refresh(); });
    for (QDateEdit* date : {from_, to_})
        connect(date, &QDateEdit::dateChanged, this, &DealListTab::Refresh);
    connect(edit_, &QPushButton::clicked, this, &DealListTab::EditSelected);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &DealListTab::EditSelected);
    connect(close, &QPushButton::clicked, this, &DealTab::closeRequested);
}

void DealListTab::Clear() {
    const QDate today = QDate::currentDate();
    // Both dates are set before the list is read again.
    const QSignalBlocker blockFrom(from_);
    const QSignalBlocker blockTo(to_);
    from_->setDate(DealListStart(today));
    to_->setDate(today);
    // MarkStale refreshes now if the tab is visible; otherwise the refresh waits until the tab is
    // next shown.
    MarkStale();
}

void DealListTab::ApplyRights() {
    // EditSelected checks the same right again, because a double-click on the grid does not pass
    // through this button.
    edit_->setEnabled(CanEditDeal(ctx_.session));
}

void DealListTab::Refresh() {
    typing_->Searched();
    const Statement list = DealList(ctx_.db.dialect(), from_->date(), to_->date(), search_->text());
    // Without the report right the grid is filled with the statement wrapped so that it yields no
    // rows. A database error is shown under the title "List of Deals".
    Guard(QStringLiteral("List of Deals"),
          [&] { FillGrid(grid_, list, CanSeeDealReports(ctx_.session)); });
}

QWidget* DealListTab::FirstBox() const {
    return search_;
}

void DealListTab::EditSelected() {
    if (!CanEditDeal(ctx_.session)) return;
    const int row = grid_->currentIndex().row();
    // With no current row the index row is -1, and nothing is opened.
    if (row < 0) return;
    // Column 1 holds the deal; its cell text is turned into the deal number with LeadingInt.
    emit openRequested(LeadingInt(grid_->Cell(row, 1)));
}

}  // namespace vantora
