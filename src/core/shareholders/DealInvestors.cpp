#include "shareholders/DealInvestors.h"

#include <QSqlQuery>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "data/AsOne.h"
#include "data/Database.h"
#include "recovery/RecoverySplit.h"
#include "shareholders/HoldShareHolders.h"
#include "shareholders/InvestorShares.h"
#include "shareholders/Rebalance.h"

namespace vantora {
namespace {

// Rows per statement: a deal's investors normally travel in one.
constexpr int kRowsPerStatement = 200;

struct Allocated {
    qint64 shareHolder;
    Money percent;
    Money invested;
};

QString Placeholders(int rows, const QString& one) {
    QStringList all;
    for (int i = 0; i < rows; ++i) all << one;
    return all.join(QStringLiteral(", "));
}

// Adds sign x each investor's share of the principal and of the profit to his ledger row of the
// deal, one statement for all of them, and rebalances the percentages: all of it or nothing, in
// the caller's transaction if there is one.
void Credit(Database& db, qint64 deal, Money financed, Money monthlyInstallment, int months,
            Money amount, int sign) {
    std::optional<Transaction> tx;
    if (db.transactionDepth() == 0) tx.emplace(db);
    // The ledger's totals of the deal's investors move, then every active investor's percentage.
    HoldShareHolders(db, deal);
    const RecoverySplit split = SplitRecovery(amount, financed, monthlyInstallment, months);
    // Every investor row of the deal, whatever its status; a share holder named twice is credited
    // twice.
    std::map<qint64, std::pair<Money, Money>> shares;
    QSqlQuery rows =
        db.Exec(QStringLiteral("SELECT SHID, SharePct FROM DealInvestors WHERE DLID = ?"), {deal});
    while (rows.next()) {
        const Money percent = StoredPercent(rows.value(1));
        auto& [principal, profit] = shares[rows.value(0).toLongLong()];
        principal += InvestorShare(split.principal, percent) * sign;
        profit += InvestorShare(split.profit, percent) * sign;
    }
    rows.finish();
    if (!shares.empty()) {
        const QString number = db.dialect().CastType(ColType::Long);
        const QString one =
            QStringLiteral("SELECT CAST(? AS %1) AS SHID, CAST(? AS %1) AS P, CAST(? AS %1) AS Q")
                .arg(number);
        QVariantList params;
        QStringList selects;
        for (const auto& [holder, share] : shares) {
            selects << one;
            params << holder << share.first.ToDb() << share.second.ToDb();
        }
        params << deal;
        db.Exec(QStringLiteral(
                    "UPDATE DealInvestorLedger SET Recovered = COALESCE(Recovered, 0) + V.P, "
                    "Profit = COALESCE(Profit, 0) + V.Q, Balance = COALESCE(Balance, 0) - V.P "
                    "FROM (%1) V WHERE DealInvestorLedger.DLID = ? AND DealInvestorLedger.SHID = "
                    "V.SHID")
                    .arg(selects.join(QStringLiteral(" UNION ALL "))),
                params);
    }
    RebalanceInvestorPercentages(db);
    if (tx) tx->Commit();
}

}  // namespace

void AllocateDealInvestors(Database& db, qint64 deal, Money financed) {
    std::vector<Allocated> investors;
    QSqlQuery holders =
        db.Exec(QStringLiteral("SELECT SHID, ProfitPct FROM ShareHolders WHERE Status = 1 AND "
                               "ProfitPct > 0 ORDER BY RID, SHID"));
    while (holders.next()) {
        const Money percent = StoredPercent(holders.value(1));
        investors.push_back(
            {holders.value(0).toLongLong(), percent, InvestorShare(financed, percent)});
    }
    holders.finish();

    // The deal starts its investor rows afresh; on a server the deletes and the inserts travel as
    // one statement (its parts see the tables as they were, so the deletes never meet the rows
    // inserted beside them).
    std::vector<Write> writes = {
        {QStringLiteral("DELETE FROM DealInvestors WHERE DLID = ?"), {deal}},
        {QStringLiteral("DELETE FROM DealInvestorLedger WHERE DLID = ?"), {deal}}};
    for (size_t start = 0; start < investors.size(); start += kRowsPerStatement) {
        const size_t end = std::min(investors.size(), start + kRowsPerStatement);
        const int count = static_cast<int>(end - start);
        Write investor{
            QStringLiteral(
                "INSERT INTO DealInvestors (DLID, SHID, InvestAmt, SharePct, Status) VALUES ") +
                Placeholders(count, QStringLiteral("(?, ?, ?, ?, 1)")),
            {}};
        Write ledger{
            QStringLiteral(
                "INSERT INTO DealInvestorLedger (DLID, SHID, Invested, Recovered, Profit, Balance) "
                "VALUES ") +
                Placeholders(count, QStringLiteral("(?, ?, ?, 0, 0, ?)")),
            {}};
        for (size_t i = start; i < end; ++i) {
            const Allocated& a = investors[i];
            investor.params << deal << a.shareHolder << a.invested.ToDb() << PercentToDb(a.percent);
            ledger.params << deal << a.shareHolder << a.invested.ToDb() << a.invested.ToDb();
        }
        writes.push_back(std::move(investor));
        writes.push_back(std::move(ledger));
    }
    ExecAsOne(db, writes);
}

void PostRecoveryToInvestors(Database& db, qint64 deal, Money financed, Money monthlyInstallment,
                             int months, Money amount) {
    Credit(db, deal, financed, monthlyInstallment, months, amount, 1);
}

void ReverseRecoveryFromInvestors(Database& db, qint64 deal, Money financed,
                                  Money monthlyInstallment, int months, Money amount) {
    Credit(db, deal, financed, monthlyInstallment, months, amount, -1);
}

}  // namespace vantora
