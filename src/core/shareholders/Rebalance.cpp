#include "shareholders/Rebalance.h"

#include <QSqlQuery>
#include <vector>

#include "data/Database.h"

namespace vantora {
namespace {

// Equity per share holder: his deposits less withdrawals, plus his ledger profit.
const char* const kEquity =
    "SELECT S.SHID, COALESCE(C.Net, 0) + COALESCE(L.Profit, 0) AS Equity FROM ShareHolders S "
    "LEFT JOIN (SELECT SHID, SUM(COALESCE(Deposit, 0)) - SUM(COALESCE(Withdrawal, 0)) AS Net FROM "
    "ShareCapital "
    "GROUP BY SHID) C ON C.SHID = S.SHID "
    "LEFT JOIN (SELECT SHID, SUM(COALESCE(Profit, 0)) AS Profit FROM DealInvestorLedger GROUP BY "
    "SHID) L "
    "ON L.SHID = S.SHID";

}  // namespace

Money StoredPercent(const QVariant& value) {
    return RoundHalfAwayFromZero(Money::FromDecimal(value), 4);
}

Money InvestorPercent(Money equity, __int128 totalEquity, Money left) {
    return DivideRounded(static_cast<__int128>(equity.raw()) * left.raw(), totalEquity, 4,
                         Rounding::HalfEven);
}

Money ShareHolderEquity(Database& db, qint64 shareHolder) {
    const Money net = Money::FromDb(
        db.Scalar(QStringLiteral("SELECT SUM(COALESCE(Deposit, 0)) - SUM(COALESCE(Withdrawal, 0)) "
                                 "FROM ShareCapital WHERE SHID = ?"),
                  {shareHolder}));
    const Money profit = Money::FromDb(db.Scalar(
        QStringLiteral("SELECT SUM(COALESCE(Profit, 0)) FROM DealInvestorLedger WHERE SHID = ?"),
        {shareHolder}));
    return net + profit;
}

void RebalanceInvestorPercentages(Database& db) {
    Transaction tx(db);
    // The active manager; with more than one (an older database), the lowest number.
    QSqlQuery manager =
        db.Exec(QStringLiteral("SELECT ProfitPct FROM ShareHolders WHERE RID = 1 AND Status = 1 "
                               "ORDER BY SHID LIMIT 1"));
    if (!manager.next()) return;
    const Money managerPercent = StoredPercent(manager.value(0));
    manager.finish();
    struct Investor {
        qint64 shid;
        Money equity;
    };
    std::vector<Investor> investors;
    __int128 total = 0;
    QSqlQuery rows = db.Exec(
        QStringLiteral("SELECT E.SHID, E.Equity FROM (%1) E JOIN ShareHolders S ON S.SHID = E.SHID "
                       "WHERE S.RID = 2 AND S.Status = 1 ORDER BY E.SHID")
            .arg(QLatin1String(kEquity)));
    while (rows.next()) {
        investors.push_back({rows.value(0).toLongLong(), Money::FromDb(rows.value(1))});
        total += investors.back().equity.raw();
    }
    rows.finish();
    if (total <= 0) return;
    const Money left = std::max(Money(), Money::FromWhole(100) - managerPercent);
    for (const Investor& investor : investors) {
        const Money percent = InvestorPercent(investor.equity, total, left);
        db.Exec(QStringLiteral("UPDATE ShareHolders SET ProfitPct = ? WHERE SHID = ?"),
                {static_cast<double>(percent.raw()) / Money::kScale, investor.shid});
    }
    tx.Commit();
}

}  // namespace vantora
