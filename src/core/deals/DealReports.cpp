/*
 * Builds the landscape "List of Deals" report from the rows DealReportRows selects for a filter.
 * The column list matches that query's eleven columns by position. The shared header, three
 * heading lines that describe the filter and a totals label are then set on the returned Report.
 */
#include "deals/DealReports.h"

#include "common/DateFormats.h"

namespace vantora {
namespace {

// Every column takes its alignment from its format through CellAlign::Auto; total marks the
// columns summed into the TOTAL line.
ReportColumn Col(const char* heading, CellFormat format, bool total = false) {
    return ReportColumn{QLatin1String(heading), format, CellAlign::Auto, total};
}

// Filter All has no text of its own and falls through to "ALL Type" after the switch.
QString StatusLine(DealStatusFilter status) {
    switch (status) {
        case DealStatusFilter::Running:
            return QStringLiteral("Status : Running");
        case DealStatusFilter::Completed:
            return QStringLiteral("Status : Completed");
        case DealStatusFilter::Defaulted:
            return QStringLiteral("Status : Defaulted");
        case DealStatusFilter::Cancelled:
            return QStringLiteral("Status : Cancelled");
        case DealStatusFilter::All:
            break;
    }
    return QStringLiteral("Status : ALL Type");
}

}  // namespace

Report rptDealsList(Database& db, const Session& session, const QString& dataDir,
                    const DealFilter& filter, const QString& customerChoice) {
    // Headings follow the query's select order, so Monthly is M_Inst and Mnths is Months; only
    // Price, DP and Monthly are totalled.
    Report report = ReportFromStatement(
        db, DealReportRows(filter),
        {Col("DLID", CellFormat::Integer), Col("Date", CellFormat::Date),
         Col("CID", CellFormat::Integer), Col("Customer", CellFormat::Text),
         Col("Contact", CellFormat::Text), Col("Product", CellFormat::Text),
         Col("Price", CellFormat::MoneyWhole, true), Col("DP", CellFormat::MoneyWhole, true),
         Col("Monthly", CellFormat::MoneyWhole, true), Col("Mnths", CellFormat::Integer),
         Col("Status", CellFormat::Text)});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("List of Deals");
    // A customer choice of spaces only (the blank Combo2 entry) reads as all customers; any other
    // entry is printed as shown, name and number together.
    report.headingLines << QStringLiteral("From Date : %1 To Date : %2")
                               .arg(FormatDate(filter.from), FormatDate(filter.to))
                        << (customerChoice.trimmed().isEmpty()
                                ? QStringLiteral("Customers : ALL")
                                : QStringLiteral("Customer : ") + customerChoice)
                        << StatusLine(filter.status);
    report.totalsLabel = QStringLiteral("TOTAL");
    report.landscape = true;
    return report;
}

}  // namespace vantora
