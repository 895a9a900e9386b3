/*
 * Lists the installments received and the cash adjustments month by month between two dates, with
 * totals for recovery, adjustment and net, and prints the same range as a report. The From and To
 * pickers are the only input. ShowList and Report read them when pressed, and frmReports reads
 * them through from() and to() to fill the list as the screen opens, so Clear has to set the range
 * before that happens. Both actions need the DLS_Rep right and run their query through LongJob on
 * the database connection.
 */
#include "reports/MonthlyRecoveryTab.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Session.h"
#include "data/Database.h"
#include "masterdata/FormParts.h"
#include "reports/DueAndRecoveryReports.h"
#include "reports/ReportGrids.h"
#include "reports/ReportPreview.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/LongJob.h"
#include "widgets/Messages.h"

namespace vantora {
MonthlyRecoveryTab::MonthlyRecoveryTab(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("tabMonthlyRecovery"));
    auto* criteria = new QGroupBox(QStringLiteral("Criteria"), this);
    criteria->setObjectName(QStringLiteral("fraCriteria"));
    from_ = new QDateEdit(criteria);
    from_->setObjectName(QStringLiteral("DTP1"));
    to_ = new QDateEdit(criteria);
    to_->setObjectName(QStringLiteral("DTP2"));
    // Both pickers get the shared date setup here; the range itself is set by Clear, not by the
    // constructor.
    for (QDateEdit* date : {from_, to_}) SetupDatePicker(date);
    show_ = FormButton(criteria, "cmdShow2", "Show List");
    report_ = FormButton(criteria, "cmdReport2", "Report");
    auto* close = FormButton(criteria, "cmdClose2", "Close");
    auto* row = new QHBoxLayout(criteria);
    row->addWidget(new QLabel(QStringLiteral("From:"), criteria));
    row->addWidget(from_);
    row->addWidget(new QLabel(QStringLiteral("To :"), criteria));
    row->addWidget(to_);
    row->addLayout(ButtonRow({show_, report_, close}), 1);

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSMnthSumry"));
    grid_->SetColumnWidthsTwips({700, 1400, 1000, 1100, 1600, 1600, 1600});

    recovery_ = TotalBox(this, "txtRecovery");
    adjustment_ = TotalBox(this, "txtAdjustment");
    net_ = TotalBox(this, "txtNet");
    auto* totals =
        TotalsRow(this, {{"Recovery", recovery_}, {"Adjustment", adjustment_}, {"Net", net_}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);

    connect(show_, &QPushButton::clicked, this, &MonthlyRecoveryTab::ShowList);
    connect(report_, &QPushButton::clicked, this, &MonthlyRecoveryTab::Report);
    connect(close, &QPushButton::clicked, this, &MonthlyRecoveryTab::closeRequested);
}

void MonthlyRecoveryTab::Clear() {
    // The grid is left as it is; only the total boxes and the range are reset.
    for (QLineEdit* box : {recovery_, adjustment_, net_}) box->clear();
    const QDate today = QDate::currentDate();
    from_->setDate(QDate(today.year(), 1, 1));
    to_->setDate(today);
}

void MonthlyRecoveryTab::ApplyRights() {
    const bool allowed = ctx_.session.HasRight(QStringLiteral("DLS_Rep"));
    show_->setEnabled(allowed);
    report_->setEnabled(allowed);
}

// Read by frmReports::FillLists to build the list for the range that Clear set.
QDate MonthlyRecoveryTab::from() const {
    return from_->date();
}
QDate MonthlyRecoveryTab::to() const {
    return to_->date();
}

void MonthlyRecoveryTab::Show(const std::vector<MonthlyRecoveryRow>& rows) {
    // Unlike the installment tab, an empty list is still passed on to the grid, and the totals are
    // set from no rows.
    grid_->ShowRows(MonthlyGridHeadings(), MonthlyGridRows(rows));
    const MonthlyRecoveryTotals totals = TotalsOf(rows);
    recovery_->setText(totals.recovery.FormatWhole());
    adjustment_->setText(totals.cashAdj.FormatWhole());
    net_->setText(totals.netRecovery.FormatWhole());
}

void MonthlyRecoveryTab::ShowList() {
    if (!ctx_.session.HasRight(QStringLiteral("DLS_Rep"))) return;
    std::vector<MonthlyRecoveryRow> rows;
    // Both dates are read before the job starts, so the job never touches the pickers.
    const QDate from = from_->date(), to = to_->date();
    if (LongJob::RunOrTell(this, QStringLiteral("Monthly Recovery"),
                           QStringLiteral("Adding up the recoveries month by month..."),
                           ctx_.db.connection(),
                           [&rows, from, to](Database& db, const ProgressFn&) {
                               rows = BuildMonthlyRecovery(db, from, to);
                           }))
        Show(rows);
}

// A range within one calendar month is not printed; a failure leaves the screen as it is.
void MonthlyRecoveryTab::Report() {
    if (!ctx_.session.HasRight(QStringLiteral("DLS_Rep"))) return;
    const QDate from = from_->date(), to = to_->date();
    // The range is checked before the job, so a too-short range costs no query.
    if (MonthsBetween(from, to) < 1) return;
    vantora::Report report;
    const Session session = ctx_.session;
    const QString dataDir = ctx_.dataDir;
    // Run, unlike RunOrTell, lets a DbError reach this method. It is caught here, so no preview
    // opens with a half-built report.
    try {
        LongJob::Run(this, QStringLiteral("Monthly Recovery"),
                     QStringLiteral("Preparing the report..."), ctx_.db.connection(),
                     [&](Database& db, const ProgressFn&) {
                         report = rptMonthly_Rec(db, session, dataDir, from, to);
                     });
    } catch (const DbError&) {
        return;
    }
    // An empty report still opens a preview here, unlike the installment report.
    ShowReport(this, report);
}

}  // namespace vantora
