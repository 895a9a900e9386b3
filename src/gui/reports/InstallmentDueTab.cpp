/*
 * Shows the running deals that are behind with their installments in a grid with three totals, and
 * prints the same data as a report. Both actions need the DLS_Rep right. Each runs its query
 * through LongJob on the database connection and then either fills the grid or opens a report
 * preview. Show is public so another screen can fill the tab with rows it has worked out itself,
 * and Clear empties only the totals.
 */
#include "reports/InstallmentDueTab.h"

#include <QDate>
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
#include "widgets/Grid.h"
#include "widgets/LongJob.h"
#include "widgets/Messages.h"

namespace vantora {
InstallmentDueTab::InstallmentDueTab(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("tabInstallmentDue"));
    auto* commands = new QGroupBox(QStringLiteral("Commands"), this);
    commands->setObjectName(QStringLiteral("fraCommands"));
    // show_ and report_ are kept as members because ApplyRights enables them. Close only emits
    // closeRequested, so the owning screen decides how to close.
    show_ = FormButton(commands, "cmdShow", "Show List");
    report_ = FormButton(commands, "cmdReport", "Report");
    auto* close = FormButton(commands, "cmdClose", "Close");
    auto* commandRow = new QHBoxLayout(commands);
    commandRow->addLayout(ButtonRow({show_, report_, close}));

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSDef"));
    grid_->SetColumnWidthsTwips({700, 800, 700, 2800, 1600, 1400, 1100, 1400, 1400, 1400});

    expected_ = TotalBox(this, "txtExpected");
    recovered_ = TotalBox(this, "txtRecovered");
    outstanding_ = TotalBox(this, "txtOutstanding");
    auto* totals = TotalsRow(
        this, {{"Expected", expected_}, {"Recovered", recovered_}, {"Outstanding", outstanding_}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(commands);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);

    connect(show_, &QPushButton::clicked, this, &InstallmentDueTab::ShowList);
    connect(report_, &QPushButton::clicked, this, &InstallmentDueTab::Report);
    connect(close, &QPushButton::clicked, this, &InstallmentDueTab::closeRequested);
}

void InstallmentDueTab::Clear() {
    for (QLineEdit* box : {expected_, recovered_, outstanding_}) box->clear();
}

void InstallmentDueTab::ApplyRights() {
    // Rights are read from the session on each call, so calling this again after the session
    // changes updates both buttons.
    const bool allowed = ctx_.session.HasRight(QStringLiteral("DLS_Rep"));
    show_->setEnabled(allowed);
    report_->setEnabled(allowed);
}

void InstallmentDueTab::Show(const std::vector<DueRow>& rows) {
    if (rows.empty()) return;
    // The grid and the totals come from the same rows, so the three boxes add up exactly what the
    // grid lists.
    grid_->ShowRows(DueGridHeadings(), DueGridRows(rows));
    const DueTotals totals = TotalsOf(rows);
    expected_->setText(totals.expected.FormatWhole());
    recovered_->setText(totals.recovered.FormatWhole());
    outstanding_->setText(totals.outstanding.FormatWhole());
}

void InstallmentDueTab::ShowList() {
    // The right is checked in the slot itself as well as through the disabled button.
    if (!ctx_.session.HasRight(QStringLiteral("DLS_Rep"))) return;
    std::vector<DueRow> rows;
    // The date is taken once before the job, so the query runs for one day even if it crosses
    // midnight. rows is filled by reference inside the job and shown only when RunOrTell returns
    // true.
    const QDate today = QDate::currentDate();
    if (LongJob::RunOrTell(this, QStringLiteral("Installment Due"),
                           QStringLiteral("Finding the deals behind with their installments..."),
                           ctx_.db.connection(), [&rows, today](Database& db, const ProgressFn&) {
                               rows = BuildDefaultReport(db, today);
                           }))
        Show(rows);
}

void InstallmentDueTab::Report() {
    if (!ctx_.session.HasRight(QStringLiteral("DLS_Rep"))) return;
    vantora::Report report;
    const QDate today = QDate::currentDate();
    // Session and data folder are copied into locals, so the job, which captures by reference,
    // works on copies taken before it starts.
    const Session session = ctx_.session;
    const QString dataDir = ctx_.dataDir;
    if (!LongJob::RunOrTell(this, QStringLiteral("Installment Due"),
                            QStringLiteral("Preparing the report..."), ctx_.db.connection(),
                            [&](Database& db, const ProgressFn&) {
                                report = rptInst_Due(db, session, dataDir, today);
                            }))
        return;
    // An empty report opens no preview; the user gets a message instead.
    if (report.rows.isEmpty()) {
        Messages::Info(this, QString(), QStringLiteral("No defaulters found."));
        return;
    }
    ShowReport(this, report);
}

}  // namespace vantora
