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

const char* const kDealStatus =
    "CASE WHEN Q.Status = 0 THEN 'Cancelled' WHEN Q.Status = 1 THEN 'Running' WHEN Q.Status = 2 "
    "THEN 'Completed' ELSE 'Defaulted' END";

// Each deal's totals over its lines, from its kept balance (every line but down payments, amounts
// charged less received) and the cash its recoveries and adjustments received; the rare
// down-payment line an older database may still hold is added from its own small index.
const char* const kDealTotals =
    "FROM (QDealsAll Q LEFT JOIN DealBalance B ON B.DLID = Q.DLID AND B.CID = Q.CID) "
    "LEFT JOIN (SELECT DLID, SUM(AmtDue) AS Due, SUM(AmtRec) AS Rec FROM CustAcc WHERE LOC = 1 "
    "GROUP BY DLID) P ON P.DLID = Q.DLID";
const char* const kTotalAmount =
    "(COALESCE(B.Balance, 0) + COALESCE(B.Recovered, 0) + COALESCE(P.Due, 0))";
const char* const kTotalRec = "(COALESCE(B.Recovered, 0) + COALESCE(P.Rec, 0))";

// The range as the tab compares it.
void AddRange(Statement& s, const QDate& from, const QDate& to) {
    s.sql += QStringLiteral(" WHERE VDate >= ? AND VDate <= ?");
    s.params << QDateTime(from, QTime(0, 0)) << QDateTime(to, QTime(0, 0));
}

}  // namespace

Statement DealHistoryList(const Dialect& d, HistoryStatus status, const QString& search) {
    using K = ColumnKind;
    Statement s;
    s.sql = QStringLiteral(
                "SELECT Q.DLID, Q.AgreementNo, Q.CID, Q.CName, Q.DlDate AS Dated, Q.CContact, "
                "Q.Dealer, Q.Product, %1 AS TotalAmount, %2 AS TotalRec, %1 - %2 AS Balance, "
                "%3 AS DealStatus %4 WHERE 1 = 1")
                .arg(QLatin1String(kTotalAmount), QLatin1String(kTotalRec),
                     QLatin1String(kDealStatus), QLatin1String(kDealTotals));
    const int codes[] = {-1, 1, 2, 3, 0};
    const int code = codes[static_cast<int>(status)];
    if (code >= 0) {
        s.sql += QStringLiteral(" AND Q.Status = ?");
        s.params << code;
    }
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        const TextMatch name = MatchText(d, QStringLiteral("Q.CName"), text, false);
        const TextMatch contact = MatchText(d, QStringLiteral("Q.CContact"), text, false);
        const TextMatch product = MatchText(d, QStringLiteral("Q.Product"), text, true);
        s.sql += QStringLiteral(" AND (%1 OR Q.DLID = ? OR %2 OR %3)")
                     .arg(name.sql, contact.sql, product.sql);
        s.params << name.params << LeadingInt(text) << contact.params << product.params;
    }
    s.sql += QStringLiteral(" ORDER BY Q.CName, Q.DLID");
    s.kinds = {K::Count, K::Text, K::Count, K::Text,  K::Date,  K::Text,
               K::Text,  K::Text, K::Money, K::Money, K::Money, K::Text};
    s.pageable = true;
    return s;
}

AccountSummary LoadAccountSummary(Database& db, qint64 deal) {
    QSqlQuery q = db.Exec(QStringLiteral("SELECT %1, %2, %3 %4 WHERE Q.DLID = ?")
                              .arg(QLatin1String(kTotalAmount), QLatin1String(kTotalRec),
                                   QLatin1String(kDealStatus), QLatin1String(kDealTotals)),
                          {deal});
    AccountSummary a;
    if (!q.next()) return a;
    a.totalDue = Money::FromDb(q.value(0));
    a.totalRecovery = Money::FromDb(q.value(1));
    a.netBalance = a.totalDue - a.totalRecovery;
    a.status = q.value(2).toString();
    return a;
}

QDate TransactionRangeStart(const QDate& today) {
    const QDate back = today.addMonths(-3);
    return QDate(back.year(), back.month(), 1);
}

Statement TransactionList(const Dialect&, const QDate& from, const QDate& to) {
    using K = ColumnKind;
    Statement s;
    s.sql = QStringLiteral(
                "SELECT DLID, DlDate AS DealDate, CID, CName, Product, VNo, VDate AS TrDate, "
                "Details, %1 AS TrType, AmtDue, AmtRec, UID, UName FROM QDeal_Cust_Acc")
                .arg(LineKindLabelSql(QStringLiteral("LOC")));
    AddRange(s, from, to);
    s.sql += QStringLiteral(" ORDER BY VNo");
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
    AddRange(s, from, to);
    s.sql += QStringLiteral(" ORDER BY VNo");
    const CellFormat money = CellFormat::MoneyWhole;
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
