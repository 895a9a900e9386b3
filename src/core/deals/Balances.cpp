#include "deals/Balances.h"

#include <QSqlQuery>

#include "common/DateFormats.h"
#include "data/Database.h"

namespace vantora {
namespace {

// The statements are shared by the one-deal and the all-deals paths: dealFilter is empty, or
// restricts the work to one deal and its customer through two bound values.
struct Scope {
    QString lines;  // extra condition on CustAcc A
    QString deals;  // extra condition on Deals D
    QVariantList params;
};

void RecomputeRunningBalances(Database& db, const Scope& s) {
    db.Exec(QStringLiteral(
                "UPDATE CustAcc SET RBalance = R.RB FROM ("
                "SELECT A.VNo, SUM(COALESCE(A.AmtDue, 0) - COALESCE(A.AmtRec, 0)) OVER "
                "(PARTITION BY A.DLID, A.CID ORDER BY A.VNo ROWS UNBOUNDED PRECEDING) AS RB "
                "FROM CustAcc A INNER JOIN Deals D ON D.DLID = A.DLID AND D.CID = A.CID "
                "WHERE A.LOC <> 1%1) R "
                "WHERE CustAcc.VNo = R.VNo AND CustAcc.RBalance IS DISTINCT FROM R.RB")
                .arg(s.lines),
            s.params);
}

// Balance, amount received and last receipt of each deal, as one row per deal.
QString DealSummarySql(const QString& dealFilter) {
    return QStringLiteral(
               "SELECT D.DLID, D.CID, "
               "COALESCE(SUM(CASE WHEN A.LOC <> 1 THEN COALESCE(A.AmtDue, 0) - COALESCE(A.AmtRec, 0) END), 0) AS Bal, "
               "COALESCE(SUM(CASE WHEN A.LOC IN (2, 3) THEN A.AmtRec END), 0) AS Rec, "
               "MAX(CASE WHEN A.LOC = 2 THEN A.VDate END) AS LastRec "
               "FROM Deals D LEFT JOIN CustAcc A ON A.DLID = D.DLID AND A.CID = D.CID "
               "WHERE 1 = 1%1 GROUP BY D.DLID, D.CID")
        .arg(dealFilter);
}

void RecomputeDealSummaries(Database& db, const Scope& s) {
    const QString summary = DealSummarySql(s.deals);
    db.Exec(QStringLiteral(
                "UPDATE DealBalance SET Balance = S.Bal, Recovered = S.Rec, LastRecDate = S.LastRec FROM (%1) S "
                "WHERE DealBalance.DLID = S.DLID AND DealBalance.CID = S.CID AND "
                "(DealBalance.Balance IS DISTINCT FROM S.Bal OR DealBalance.Recovered IS DISTINCT FROM S.Rec "
                "OR DealBalance.LastRecDate IS DISTINCT FROM S.LastRec)")
                .arg(summary),
            s.params);
    db.Exec(QStringLiteral(
                "INSERT INTO DealBalance (DLID, CID, Balance, Recovered, LastRecDate) "
                "SELECT S.DLID, S.CID, S.Bal, S.Rec, S.LastRec FROM (%1) S "
                "WHERE NOT EXISTS (SELECT 1 FROM DealBalance B WHERE B.DLID = S.DLID AND B.CID = S.CID)")
                .arg(summary),
            s.params);
    // A deal with nothing left to pay is complete; a balance above 0 never reopens it.
    db.Exec(QStringLiteral(
                "UPDATE Deals SET Status = 2 WHERE Status <> 2%1 AND EXISTS (SELECT 1 FROM DealBalance B "
                "WHERE B.DLID = Deals.DLID AND B.CID = Deals.CID AND B.Balance <= 0)")
                .arg(QString(s.deals).replace(QStringLiteral("D."), QStringLiteral("Deals."))),
            s.params);
}

QString CustomerTotalsSql(const QString& filter) {
    return QStringLiteral(
               "SELECT CID, COALESCE(SUM(AmtDue), 0) - COALESCE(SUM(AmtRec), 0) AS Bal FROM CustAcc%1 GROUP BY CID")
        .arg(filter);
}

}  // namespace

std::optional<Refusal> CheckDealEligibility(Database& db, qint64 customerId, int maxRunningDeals) {
    QSqlQuery defaulted = db.Exec(
        QStringLiteral("SELECT DLID, DlDate, Product FROM Deals WHERE CID=? AND Status=3 ORDER BY DLID DESC LIMIT 1"),
        {customerId});
    if (defaulted.next()) {
        const QString text = QStringLiteral("The selected customer is defaulter in Deal No : ") +
                             defaulted.value(0).toString() + QStringLiteral(" Dated : ") +
                             FormatDate(DateFromDb(defaulted.value(1))) + QStringLiteral("\n Purchased Product : ") +
                             defaulted.value(2).toString() + QStringLiteral(". ") +
                             QStringLiteral("Can't allow a new deal.") + QStringLiteral("\n") +
                             QStringLiteral("If a deal is essential then re-enter the cutomer with a new code, please.");
        return Refusal{Icon::Error, QStringLiteral("Defaulter"), text, {}};
    }
    const qint64 running =
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Deals WHERE CID=? AND Status=1"), {customerId}).toLongLong();
    if (running < maxRunningDeals) return std::nullopt;
    return Refusal{Icon::Error, QStringLiteral("Running deals"),
                   QStringLiteral("The selected customer has already : %1 running deals. Can't save another deal.")
                       .arg(running),
                   {}};
}

void UpdateCustomerBalance(Database& db, qint64 customerId) {
    db.Exec(QStringLiteral(
                "UPDATE Customers SET Balance = (SELECT COALESCE(SUM(AmtDue), 0) - COALESCE(SUM(AmtRec), 0) "
                "FROM CustAcc WHERE CID = ?) WHERE CID = ?"),
            {customerId, customerId});
}

void UpdateDealBalance(Database& db, qint64 dealId, qint64 customerId) {
    Transaction tx(db);
    const Scope scope{QStringLiteral(" AND A.DLID = ? AND A.CID = ?"), QStringLiteral(" AND D.DLID = ? AND D.CID = ?"),
                      {dealId, customerId}};
    RecomputeRunningBalances(db, scope);
    if (db.Scalar(QStringLiteral("SELECT 1 FROM Deals WHERE DLID = ? AND CID = ?"), {dealId, customerId}).isValid()) {
        RecomputeDealSummaries(db, scope);
    } else {
        // Lines whose deal row is gone still get their balance row, as the books always did.
        db.Exec(QStringLiteral("DELETE FROM DealBalance WHERE DLID = ? AND CID = ?"), {dealId, customerId});
        db.Exec(QStringLiteral(
                    "INSERT INTO DealBalance (DLID, CID, Balance, Recovered) SELECT ?, ?, "
                    "COALESCE(SUM(CASE WHEN LOC <> 1 THEN COALESCE(AmtDue, 0) - COALESCE(AmtRec, 0) END), 0), "
                    "COALESCE(SUM(CASE WHEN LOC IN (2, 3) THEN AmtRec END), 0) FROM CustAcc WHERE DLID = ? AND CID = ?"),
                {dealId, customerId, dealId, customerId});
    }
    UpdateCustomerBalance(db, customerId);
    tx.Commit();
}

void RecomputeAllBalances(Database& db) {
    Transaction tx(db);
    const Scope all;
    RecomputeRunningBalances(db, all);
    RecomputeDealSummaries(db, all);
    db.Exec(QStringLiteral(
        "UPDATE Customers SET Balance = T.Bal FROM (%1) T WHERE Customers.CID = T.CID "
        "AND Customers.CID IN (SELECT CID FROM Deals) AND Customers.Balance IS DISTINCT FROM T.Bal")
                .arg(CustomerTotalsSql(QString())));
    // A customer with deals but no lines at all owes nothing.
    db.Exec(QStringLiteral(
        "UPDATE Customers SET Balance = 0 WHERE CID IN (SELECT CID FROM Deals) "
        "AND NOT EXISTS (SELECT 1 FROM CustAcc A WHERE A.CID = Customers.CID) "
        "AND Balance IS DISTINCT FROM 0"));
    tx.Commit();
}

void RecomputeAllCustomerBalances(Database& db) {
    Transaction tx(db);
    db.Exec(QStringLiteral(
        "UPDATE Customers SET Balance = T.Bal FROM (%1) T WHERE Customers.CID = T.CID "
        "AND Customers.Balance IS DISTINCT FROM T.Bal")
                .arg(CustomerTotalsSql(QString())));
    db.Exec(QStringLiteral(
        "UPDATE Customers SET Balance = 0 WHERE NOT EXISTS (SELECT 1 FROM CustAcc A WHERE A.CID = Customers.CID) "
        "AND Balance IS DISTINCT FROM 0"));
    tx.Commit();
}

}  // namespace vantora
