/*
 * Builds the receipt-printer invoice. The invoice header and its customer are read first, then the
 * invoice lines are turned into a report through InvoicePrintStatement, and the header values fill
 * the title fields and the footer. The grand total is summed from the report's rows, not read from
 * a stored total, and then reduced by the stored discount.
 */
#include "invoices/InvoicePrint.h"

#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/Money.h"
#include "data/Database.h"

namespace vantora {

// The four column kinds match the four selected columns one for one. ORDER BY SNO prints the lines
// in the order they were entered.
Statement InvoicePrintStatement(qint64 invNo) {
    using K = ColumnKind;
    return {QStringLiteral(
                "SELECT ItemName, Rate, Qty, Total AS Net FROM Invoice WHERE InvNo=? ORDER BY SNO"),
            {invNo},
            {K::Text, K::Money, K::Number, K::Money}};
}

std::optional<Report> rptInvThermTH(Database& db, const Session& session, const QString& dataDir,
                                    qint64 invNo) {
    // The LEFT JOIN keeps an invoice printable when its customer row is missing. The name and
    // address then read as null and print as empty text.
    QSqlQuery head =
        db.Exec(QStringLiteral("SELECT M.dat, M.INVTIME, M.Disc, C.CName, C.Add1 FROM InvM M "
                               "LEFT JOIN Customers C ON C.CID = M.CID WHERE M.InvNo=?"),
                {invNo});
    // No header row means the invoice does not exist, so there is nothing to print.
    if (!head.next()) return std::nullopt;
    const QDateTime date = DateTimeFromDb(head.value(0));
    const QDateTime time = DateTimeFromDb(head.value(1));
    const Money discount = Money::FromDb(head.value(2));
    const QString customer = head.value(3).toString();
    const QString address = head.value(4).toString();
    // Releases the header's result set before ReportFromStatement runs the line query on the same
    // database.
    head.finish();

    // These display columns follow InvoicePrintStatement's column order, because the loop below
    // reads the net by position.
    Report report = ReportFromStatement(
        db, InvoicePrintStatement(invNo),
        {{QStringLiteral("Name"), CellFormat::Text, CellAlign::Left, false},
         {QStringLiteral("Rate"), CellFormat::MoneyWhole, CellAlign::Right, false},
         {QStringLiteral("Qty"), CellFormat::Text, CellAlign::Right, false},
         {QStringLiteral("Net Amount"), CellFormat::MoneyWhole, CellAlign::Right, true}});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("I N V O I C E");
    report.fields = {
        {QStringLiteral("Customer :"), customer},
        {QStringLiteral("Address: :"), address},
        {QStringLiteral("Inv No:"), QString::number(invNo)},
        {QStringLiteral("Date:"), date.isValid() ? FormatDate(date.date()) : QString()},
        {QStringLiteral("Comp :"), session.computerName},
        {QStringLiteral("Time:"), time.isValid() ? FormatTime12(time.time()) : QString()}};
    report.totalsLabel = QStringLiteral("T O T A L :");
    report.showRecordCount = true;
    report.recordCountLabel = QStringLiteral("Items:");
    Money total;
    // Index 3 is the Net column. For example, lines of 500 and 250 with a discount of 50 print
    // "Grand Total: 700".
    for (const QVariantList& row : report.rows) total += row.value(3).value<Money>();
    report.footerLines = {QStringLiteral("Discount: ") + discount.FormatWhole(),
                          QStringLiteral("Grand Total: ") + (total - discount).FormatWhole()};
    report.paperWidthMm = kReceiptRollMm;
    return report;
}

}  // namespace vantora
