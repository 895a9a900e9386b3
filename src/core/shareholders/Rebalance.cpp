#include "shareholders/Rebalance.h"

#include <QSqlQuery>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/Database.h"

namespace vantora {
namespace {

// Equity per share holder: his deposits less withdrawals, plus his ledger profit (the ledger's
// totals, kept current by its triggers).
const char* const kEquity =
    "SELECT S.SHID, COALESCE(C.Net, 0) + COALESCE(L.Profit, 0) AS Equity FROM ShareHolders S "
    "LEFT JOIN (SELECT SHID, SUM(COALESCE(Deposit, 0)) - SUM(COALESCE(Withdrawal, 0)) AS Net FROM "
    "ShareCapital "
    "GROUP BY SHID) C ON C.SHID = S.SHID "
    "LEFT JOIN InvestorTotals L ON L.SHID = S.SHID";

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
        QStringLiteral("SELECT Profit FROM InvestorTotals WHERE SHID = ?"), {shareHolder}));
    return net + profit;
}

void RebalanceInvestorPercentages(Database& db) {
    // Alone, the reading and the writing are one unit; inside a caller's transaction its one
    // write needs no savepoint of its own.
    std::optional<Transaction> tx;
    if (db.transactionDepth() == 0) tx.emplace(db);
    // The active investors' equity beside the percentage of the active manager (with more than one,
    // an older database, the lowest number): no row without a manager.
    QSqlQuery rows =
        db.Exec(QStringLiteral(
                    "SELECT E.SHID, E.Equity, M.ProfitPct FROM (SELECT ProfitPct FROM ShareHolders "
                    "WHERE RID = 1 AND Status = 1 ORDER BY SHID LIMIT 1) M CROSS JOIN (%1) E "
                    "INNER JOIN ShareHolders S ON S.SHID = E.SHID "
                    "WHERE S.RID = 2 AND S.Status = 1 ORDER BY E.SHID")
                    .arg(QLatin1String(kEquity)));
    struct Investor {
        qint64 shid;
        Money equity;
    };
    std::vector<Investor> investors;
    Money managerPercent;
    __int128 total = 0;
    while (rows.next()) {
        investors.push_back({rows.value(0).toLongLong(), Money::FromDb(rows.value(1))});
        managerPercent = StoredPercent(rows.value(2));
        total += investors.back().equity.raw();
    }
    rows.finish();
    if (total <= 0) return;
    const Money left = std::max(Money(), Money::FromWhole(100) - managerPercent);
    // Every investor's new percentage in one statement.
    const QString one =
        QStringLiteral("SELECT CAST(? AS %1) AS SHID, CAST(? AS %2) AS Pct")
            .arg(db.dialect().CastType(ColType::Long), db.dialect().CastType(ColType::Number));
    QStringList selects;
    QVariantList params;
    for (const Investor& investor : investors) {
        selects << one;
        params << investor.shid
               << static_cast<double>(InvestorPercent(investor.equity, total, left).raw()) /
                      Money::kScale;
    }
    db.Exec(QStringLiteral("UPDATE ShareHolders SET ProfitPct = V.Pct FROM (%1) V WHERE "
                           "ShareHolders.SHID = V.SHID")
                .arg(selects.join(QStringLiteral(" UNION ALL "))),
            params);
    if (tx) tx->Commit();
}

}  // namespace vantora
