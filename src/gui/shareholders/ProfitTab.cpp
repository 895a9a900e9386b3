/*
 * Lists and prints each share holder's part of the profit for a date range and an optional share
 * holder. Clear sets the range and fills the share holder combo. Show List fills the grid from the
 * dates and the chosen number, and Report builds a report from the same three values and previews
 * it.
 */
#include "shareholders/ProfitTab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/ReportPreview.h"
#include "shareholders/Figures.h"
#include "shareholders/ShareHolders.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"

namespace vantora {

ProfitTab::ProfitTab(AppContext& ctx, QWidget* parent) : ShareTab(ctx, parent) {
    setObjectName(QStringLiteral("tabProfitTracking"));
    from_ = new QDateEdit(this);
    from_->setObjectName(QStringLiteral("DTPs"));
    to_ = new QDateEdit(this);
    to_->setObjectName(QStringLiteral("DTPt"));
    SetupDatePicker(from_);
    SetupDatePicker(to_);
    holder_ = new QComboBox(this);
    holder_->setObjectName(QStringLiteral("Combo2"));
    holder_->setMinimumContentsLength(24);
    list_ = FormButton(this, "cmdList", "Show List");
    report_ = FormButton(this, "cmdRep2", "Report");
    auto* close = FormButton(this, "WanButton2", "Close");
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSProfit"));
    grid_->SetColumnWidthsTwips({930, 795, 4725, 645, 2800, 1500, 855, 1125});  // Dated on one line

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("From Date:"), this));
    row->addWidget(from_);
    row->addWidget(new QLabel(QStringLiteral("To  Date:"), this));
    row->addWidget(to_);
    row->addWidget(new QLabel(QStringLiteral("Share Holder:"), this));
    row->addWidget(holder_);
    for (QPushButton* button : {list_, report_, close}) row->addWidget(button);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(grid_, 1);

    connect(list_, &QPushButton::clicked, this, &ProfitTab::Refresh);
    connect(report_, &QPushButton::clicked, this, &ProfitTab::PrintReport);
    connect(close, &QPushButton::clicked, this, &ShareTab::closeRequested);
}

void ProfitTab::Clear() {
    // From the first day of the month three months back, to today.
    const QDate today = QDate::currentDate();
    // Going three months back from month 1 lands in month 10 of the year before, because addMonths
    // carries the year.
    from_->setDate(QDate(today.year(), today.month(), 1).addMonths(-3));
    to_->setDate(today);
    Guard(QStringLiteral("Clear"), [this] { FillCombo(holder_, ProfitListItems(ctx_.db)); });
}

// The list is refilled without blocking signals, since nothing is connected to this combo's
// changes. The holder is chosen again by number, and a holder who is gone leaves whatever item
// FillCombo selects.
void ProfitTab::ReloadHolders() {
    const qint64 chosen = ChosenHolder();
    Guard(QStringLiteral("Share Holder"), [this] { FillCombo(holder_, ProfitListItems(ctx_.db)); });
    for (int i = 0; i < holder_->count(); ++i)
        if (chosen != 0 && ShareHolderFromProfitItem(holder_->itemText(i)) == chosen)
            holder_->setCurrentIndex(i);
}

QWidget* ProfitTab::FirstBox() const {
    return from_;
}

// Both listing and printing need only the SHL_Cp_R right.
void ProfitTab::ApplyRights() {
    list_->setEnabled(Can("SHL_Cp_R"));
    report_->setEnabled(Can("SHL_Cp_R"));
}

// Parses the share holder number out of the current item's text; this one value feeds both the
// grid and the report.
qint64 ProfitTab::ChosenHolder() const {
    return ShareHolderFromProfitItem(holder_->currentText());
}

// Without SHL_Cp_R the grid gets its columns and no rows.
void ProfitTab::Refresh() {
    Guard(QStringLiteral("Profit"), [this] {
        FillGrid(grid_, ProfitTrackingGrid(from_->date(), to_->date(), ChosenHolder()),
                 Can("SHL_Cp_R"));
    });
}

void ProfitTab::PrintReport() {
    // A database failure while building or showing the report is reported under "Print Error".
    Guard(QStringLiteral("Print Error"), [this] {
        ShowReport(this, rptShProfit(ctx_.db, ctx_.session, ctx_.dataDir, from_->date(),
                                     to_->date(), ChosenHolder()));
    });
}

}  // namespace vantora
