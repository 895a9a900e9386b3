/*
 * Builds the Supplier Ledger report for one supplier. SupplierLedgerRows supplies the SuppAcc
 * query and its column kinds, and rptSuppAcc runs it through ReportFromStatement under its own
 * column captions. It then adds the business header, today's date, the supplier lines and a
 * footer. The footer's net balance comes from the caller's SupplierLedgerHeading, not from the
 * rows.
 */
#include "accounts/SupplierLedger.h"

#include <QDate>

#include "common/DateFormats.h"

namespace vantora {

// The supplier id is the single bound parameter and fills SID, and rows come in VID order. The
// invoice suffix is added only when InvNo is above zero, and COALESCE stops a null Details from
// making the whole text null. For example, a null Details with InvNo 17 gives "   Inv#: 17". The
// column kinds list one entry per selected column, in the same order.
Statement SupplierLedgerRows(qint64 supplierId) {
    return {
        QStringLiteral(
            "SELECT VID, VDate, CASE WHEN InvNo > 0 THEN COALESCE(Details, '') || '   Inv#: ' || "
            "CAST(InvNo AS TEXT) ELSE Details END AS Details, AmtDue, AmtPaid, Balance FROM "
            "SuppAcc "
            "WHERE SID = ? ORDER BY VID"),
        {supplierId},
        {ColumnKind::Count, ColumnKind::DateTime, ColumnKind::Text, ColumnKind::Money,
         ColumnKind::Money, ColumnKind::Money}};
}

Report rptSuppAcc(Database& db, const Session& session, const QString& dataDir,
                  const SupplierLedgerHeading& heading) {
    const CellFormat money = CellFormat::MoneyWhole;
    // The six captions pair with the six selected columns by position. The trailing true is set
    // only on Amount Due and Amount Paid, the two amounts the declaration says are totalled.
    Report report =
        ReportFromStatement(db, SupplierLedgerRows(heading.supplier),
                            {{QStringLiteral("V.No."), CellFormat::Integer},
                             {QStringLiteral("Date & Time"), CellFormat::DateTime},
                             {QStringLiteral("Details"), CellFormat::Text},
                             {QStringLiteral("Amount Due"), money, CellAlign::Auto, true},
                             {QStringLiteral("Amount Paid"), money, CellAlign::Auto, true},
                             {QStringLiteral("Balance"), money}});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Supplier Ledger");
    // The reporting date is the current date when the report is built, not the date of any ledger
    // entry.
    report.headingLines
        << QStringLiteral("Reporting Date : ") + FormatDate(QDate::currentDate())
        << QStringLiteral("Supplier : %1 / %2").arg(heading.supplier).arg(heading.name)
        << QStringLiteral("Address : ") + heading.address;
    // The net balance is printed from the heading as given, so it agrees with the rows only if the
    // caller computed it from the same ledger.
    report.footerLines << QStringLiteral("Net Balance : ") + heading.netBalance.FormatWhole();
    return report;
}

}  // namespace vantora
