/*
 * Builds two printable reports, the installment due list and the monthly recovery summary. Each
 * runs its module's statement through ReportFromStatement with a fixed column layout, then sets
 * the business header, the title and the totals label.
 */
#include "reports/DueAndRecoveryReports.h"

#include "data/Database.h"
#include "reports/InstallmentsDue.h"
#include "reports/MonthlyRecovery.h"

namespace vantora {
namespace {

// Every column gets automatic alignment; `total` marks the amount columns that are summed under
// the totals label.
ReportColumn Col(const char* heading, CellFormat format, bool total = false) {
    return ReportColumn{QLatin1String(heading), format, CellAlign::Auto, total};
}

}  // namespace

Report rptInst_Due(Database& db, const Session& session, const QString& dataDir,
                   const QDate& today) {
    // The ten headings follow the order of the ten values InstallmentDueStatement selects, and the
    // statement binds today's year, month and day.
    Report report = ReportFromStatement(
        db, InstallmentDueStatement(db.dialect(), today),
        {Col("S.No", CellFormat::Integer), Col("DLID", CellFormat::Integer),
         Col("CID", CellFormat::Integer), Col("Customer Name", CellFormat::Text),
         Col("Contact", CellFormat::Text), Col("Last Recovery", CellFormat::Date),
         Col("Months Due", CellFormat::Integer), Col("Expected", CellFormat::MoneyWhole, true),
         Col("Received", CellFormat::MoneyWhole, true),
         Col("Balance", CellFormat::MoneyWhole, true)});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Installment Over Due");
    report.totalsLabel = QStringLiteral("Total :");
    report.landscape = true;
    return report;
}

Report rptMonthly_Rec(Database& db, const Session& session, const QString& dataDir,
                      const QDate& from, const QDate& to) {
    // Only Recovery, Adjustments and Net carry totals: summing distinct deal or customer counts
    // per month would count a deal that paid in two months twice.
    Report report = ReportFromStatement(
        db, MonthlyRecoveryStatement(db.dialect(), from, to),
        {Col("S.No", CellFormat::Integer), Col("Months", CellFormat::Text),
         Col("Deals", CellFormat::Integer), Col("Customers", CellFormat::Integer),
         Col("Recovery", CellFormat::MoneyWhole, true),
         Col("Adjustments", CellFormat::MoneyWhole, true),
         Col("Net", CellFormat::MoneyWhole, true)});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Monyhly Recovery Summary");
    report.totalsLabel = QStringLiteral("Total :");
    return report;
}

}  // namespace vantora
