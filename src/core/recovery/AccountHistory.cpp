/*
 * Builds the SQL statements and the report behind the deals account history and transaction tabs.
 * Deal totals come from four correlated subqueries: the kept balance and received amount in
 * DealBalance, and the due and received amounts of CustAcc lines with LOC = 1. Three helpers
 * combine them, and both the pageable deal list and the single-deal summary use those helpers. The
 * transaction queries share AddRange, which opens the WHERE clause on VDate. TransactionList runs
 * a bounds query first and returns a pageable statement limited to those voucher numbers, while
 * rptDealTrans turns a similar statement into a landscape report with headings and totals columns.
 */
#include "recovery/AccountHistory.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

#include "common/DateFormats.h"
#include "common/TextNumbers.h"
#include "data/Database.h"
#include "data/TextSearch.h"
#include "recovery/DealLines.h"

namespace vantora {
namespace {

// DealHistoryList binds 1 for Running, 2 for Completed, 0 for Cancelled and 3 for Defaulted, and
// only the ELSE branch labels 3, so these codes and that filter table must change together.
const char* const kDealStatus =
    "CASE WHEN D.Status = 0 THEN 'Cancelled' WHEN D.Status = 1 THEN 'Running' WHEN D.Status = 2 "
    "THEN 'Completed' ELSE 'Defaulted' END";

// Each deal's totals over its lines, from its kept balance (every line but down payments, amounts
// charged less received) and the cash its recoveries and adjustments received, with the rare
// down-payment line an older database may still hold added from its own small index. Each is
// looked up for the rows shown only.
const char* const kKeptBalance =
    "(SELECT COALESCE(SUM(B.Balance), 0) FROM DealBalance B WHERE B.DLID = D.DLID AND B.CID = "
    "D.CID)";
const char* const kKeptReceived =
    "(SELECT COALESCE(SUM(B.Recovered), 0) FROM DealBalance B WHERE B.DLID = D.DLID AND B.CID = "
    "D.CID)";
const char* const kDownPaymentDue =
    "(SELECT COALESCE(SUM(P.AmtDue), 0) FROM CustAcc P WHERE P.DLID = D.DLID AND P.LOC = 1)";
const char* const kDownPaymentReceived =
    "(SELECT COALESCE(SUM(P.AmtRec), 0) FROM CustAcc P WHERE P.DLID = D.DLID AND P.LOC = 1)";

// The kept balance is charged less received, so adding the received amount back gives the amount
// charged: a kept balance of 700, 300 received and a 200 down payment give 1200.
QString TotalAmountSql() {
    return QStringLiteral("(%1 + %2 + %3)")
        .arg(QLatin1String(kKeptBalance), QLatin1String(kKeptReceived),
             QLatin1String(kDownPaymentDue));
}
// The same deal's 300 received plus its down payment received, so a fully paid 200 down payment
// gives 500.
QString TotalReceivedSql() {
    return QStringLiteral("(%1 + %2)")
        .arg(QLatin1String(kKeptReceived), QLatin1String(kDownPaymentReceived));
}
// Down-payment lines are not in the kept balance, so their own due less received is added: 700 +
// 200 - 200 = 700 once the down payment is paid.
QString NetBalanceSql() {
    return QStringLiteral("(%1 + %2 - %3)")
        .arg(QLatin1String(kKeptBalance), QLatin1String(kDownPaymentDue),
             QLatin1String(kDownPaymentReceived));
}

// The range as the tab compares it.
void AddRange(Statement& s, const QDate& from, const QDate& to) {
    // This opens the WHERE clause, so the statement must not have one yet and any ORDER BY is
    // appended after this call.
    s.sql += QStringLiteral(" WHERE VDate >= ? AND VDate <= ?");
    // The two values bind to the two placeholders in this order, after any parameters the
    // statement already holds.
    s.params << QDateTime(from, QTime(0, 0)) << QDateTime(to, QTime(0, 0));
}

}  // namespace

Statement DealHistoryList(const Dialect& d, HistoryStatus status, const QString& search) {
    using K = ColumnKind;
    Statement s;
    // The customers in name order, each with his deals: the first page is read from the name's
    // index without sorting every deal (the embedded engine is told that order).
    s.sql =
        QStringLiteral(
            "SELECT D.DLID, (SELECT Q.AgreementNo FROM QDealsAll Q WHERE Q.DLID = D.DLID) AS "
            "AgreementNo, D.CID, C.CName, D.DlDate AS Dated, C.Contact AS CContact, D.Dealer, "
            "D.Product, %1 AS TotalAmount, %2 AS TotalRec, %3 AS Balance, %4 AS DealStatus "
            "FROM Customers C CROSS JOIN Deals D WHERE D.CID = C.CID")
            .arg(TotalAmountSql(), TotalReceivedSql(), NetBalanceSql(), QLatin1String(kDealStatus));
    // Indexed by the enum's declaration order (All, Running, Completed, Defaulted, Cancelled); -1
    // means no status condition, so reordering the enum breaks the filter.
    const int codes[] = {-1, 1, 2, 3, 0};
    const int code = codes[static_cast<int>(status)];
    if (code >= 0) {
        s.sql += QStringLiteral(" AND %1 = ?").arg(d.Unindexed(QStringLiteral("D.Status")));
        s.params << code;
    }
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        const TextMatch name = MatchText(d, QStringLiteral("C.CName"), text, false);
        const TextMatch contact = MatchText(d, QStringLiteral("C.Contact"), text, false);
        const TextMatch product = MatchText(d, QStringLiteral("D.Product"), text, true);
        // Placeholder order is name, deal number, contact, product, and the parameters on the next
        // line are appended in exactly that order.
        s.sql += QStringLiteral(" AND (%1 OR D.DLID = ? OR %2 OR %3)")
                     .arg(name.sql, contact.sql, product.sql);
        s.params << name.params << LeadingInt(text) << contact.params << product.params;
    }
    s.sql += QStringLiteral(" ORDER BY C.CName, D.DLID");
    // One kind per selected column, in select order: twelve, matching DLID through DealStatus.
    s.kinds = {K::Count, K::Text, K::Count, K::Text,  K::Date,  K::Text,
               K::Text,  K::Text, K::Money, K::Money, K::Money, K::Text};
    s.pageable = true;
    return s;
}

AccountSummary LoadAccountSummary(Database& db, qint64 deal) {
    QSqlQuery q = db.Exec(
        QStringLiteral("SELECT %1, %2, %3, %4 FROM Deals D WHERE D.DLID = ?")
            .arg(TotalAmountSql(), TotalReceivedSql(), NetBalanceSql(), QLatin1String(kDealStatus)),
        {deal});
    AccountSummary a;
    // A deal number with no row returns the default-constructed summary.
    if (!q.next()) return a;
    a.totalDue = Money::FromDb(q.value(0));
    a.totalRecovery = Money::FromDb(q.value(1));
    a.netBalance = Money::FromDb(q.value(2));
    a.status = q.value(3).toString();
    return a;
}

QDate TransactionRangeStart(const QDate& today) {
    // addMonths clamps the day, but the day is replaced by 1 anyway: 31 May gives 29 or 28
    // February, then 1 February.
    const QDate back = today.addMonths(-3);
    return QDate(back.year(), back.month(), 1);
}

Statement TransactionList(Database& db, const QDate& from, const QDate& to) {
    using K = ColumnKind;
    const Dialect& d = db.dialect();
    // The lowest and highest voucher of the range first, from the moments' index; the list then
    // walks the vouchers between them in order, so that a page is read without sorting the range.
    Statement bounds{QStringLiteral("SELECT MIN(VNo + 0), MAX(VNo + 0) FROM CustAcc"), {}, {}};
    AddRange(bounds, from, to);
    QSqlQuery q = db.Exec(bounds.sql, bounds.params);
    // These defaults give the condition VNo >= 1 AND VNo <= 0 when no line falls in the range, so
    // the list is empty instead of unbounded.
    qint64 first = 1, last = 0;
    if (q.next() && !q.value(0).isNull()) {
        first = q.value(0).toLongLong();
        last = q.value(1).toLongLong();
    }
    // Releases the bounds query's result before the list statement is built and returned.
    q.finish();
    Statement s;
    s.sql = QStringLiteral(
                "SELECT DLID, DlDate AS DealDate, CID, CName, Product, VNo, VDate AS TrDate, "
                "Details, %1 AS TrType, AmtDue, AmtRec, UID, UName FROM QDeal_Cust_Acc "
                "WHERE VNo >= ? AND VNo <= ? AND %2 >= ? AND %2 <= ? ORDER BY VNo")
                .arg(LineKindLabelSql(QStringLiteral("LOC")), d.Unindexed(QStringLiteral("VDate")));
    // The date condition is still needed because vouchers between the lowest and highest of the
    // range may carry moments outside it.
    s.params << first << last << QDateTime(from, QTime(0, 0)) << QDateTime(to, QTime(0, 0));
    s.kinds = {K::Count, K::Date, K::Count, K::Text,  K::Text,  K::Count, K::Date,
               K::Text,  K::Text, K::Money, K::Money, K::Count, K::Text};
    s.pageable = true;
    return s;
}

TransactionTotals LoadTransactionTotals(Database& db, const QDate& from, const QDate& to) {
    Statement s{QStringLiteral("SELECT SUM(AmtDue), SUM(AmtRec) FROM CustAcc"), {}, {}};
    AddRange(s, from, to);
    QSqlQuery q = db.Exec(s.sql, s.params);
    TransactionTotals t;
    // Both columns come from one aggregate row; over no lines each SUM is NULL and is passed to
    // Money::FromDb as it is.
    if (q.next()) {
        t.due = Money::FromDb(q.value(0));
        t.received = Money::FromDb(q.value(1));
    }
    return t;
}

Report rptDealTrans(Database& db, const Session& session, const QString& dataDir, const QDate& from,
                    const QDate& to) {
    using K = ColumnKind;
    Statement s{
        QStringLiteral("SELECT DLID, CName, Product, VNo, VDate AS TrDate, Details, %1 AS "
                       "TrType, AmtDue, AmtRec FROM QDeal_Cust_Acc")
            .arg(LineKindLabelSql(QStringLiteral("LOC"))),
        {},
        {K::Count, K::Text, K::Text, K::Count, K::Date, K::Text, K::Text, K::Money, K::Money}};
    // AddRange must come before ORDER BY because it appends the WHERE clause.
    AddRange(s, from, to);
    s.sql += QStringLiteral(" ORDER BY VNo");
    const CellFormat money = CellFormat::MoneyWhole;
    // The column specs map by position onto the nine selected columns, so the select list and this
    // list must change together.
    Report report =
        ReportFromStatement(db, s,
                            {{QStringLiteral("DLID"), CellFormat::Integer},
                             {QStringLiteral("Customer"), CellFormat::Text},
                             {QStringLiteral("Product"), CellFormat::Text},
                             {QStringLiteral("V.No."), CellFormat::Integer},
                             {QStringLiteral("Dated"), CellFormat::Date},
                             {QStringLiteral("Details"), CellFormat::Text},
                             {QStringLiteral("TrType"), CellFormat::Text},
                             {QStringLiteral("Amt Due"), money, CellAlign::Auto, true},
                             {QStringLiteral("Amt Rec"), money, CellAlign::Auto, true}});
    SetReportHeader(report, session, dataDir, false);
    report.title = QStringLiteral("Deal Transactions");
    report.headingLines
        << QStringLiteral("From Date : %1 To Date : %2").arg(FormatDate(from), FormatDate(to));
    report.showRecordCount = true;
    report.landscape = true;
    return report;
}

}  // namespace vantora
