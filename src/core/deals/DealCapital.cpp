/*
 * Works out how much capital a deal may draw on, and turns a shortfall into the refusal the deal
 * screen shows. CheckDealCapital calls CapitalForDeal only after finding at least one share
 * holder.
 */
#include "deals/DealCapital.h"

#include "data/Database.h"
#include "shareholders/Figures.h"

namespace vantora {

Money CapitalForDeal(Database& db, qint64 deal) {
    Money capital = TotalCurrentCapital(db);
    // For deal 7, an active holder's ledger row with invested 50,000, recovered 20,000 and profit
    // 5,000 adds 25,000 back to the total. Rows of holders whose Status is not 1 add nothing.
    if (deal != 0) {
        // The deal's part of each active share holder's current capital, as QCapitalLog counts it.
        capital += Money::FromDb(db.Scalar(
            QStringLiteral("SELECT SUM(COALESCE(L.Invested, 0) - COALESCE(L.Recovered, 0) - "
                           "COALESCE(L.Profit, 0)) "
                           "FROM DealInvestorLedger L INNER JOIN ShareHolders S ON S.SHID = L.SHID "
                           "WHERE L.DLID = ? AND S.Status = 1"),
            {deal}));
    }
    return capital;
}

std::optional<Refusal> CheckDealCapital(Database& db, qint64 deal, Money financed) {
    // An empty ShareHolders table yields an invalid scalar, which is how the absence of any holder
    // is detected.
    if (!db.Scalar(QStringLiteral("SELECT 1 FROM ShareHolders LIMIT 1")).isValid()) {
        return Refusal{
            Icon::Warning, QStringLiteral("Share Holders"),
            QStringLiteral(
                "First to save Share Holder and then add investment more than the deal amount."),
            QStringLiteral("txtCSrch")};
    }
    if (financed > CapitalForDeal(db, deal)) {
        return Refusal{
            Icon::Error, QStringLiteral("Insufficient Capital"),
            QStringLiteral(
                "Total Current Capital is not sufficient for the deal. Add some capital for share "
                "horders and then try."),
            QStringLiteral("txtCSrch")};
    }
    return std::nullopt;
}

}  // namespace vantora
