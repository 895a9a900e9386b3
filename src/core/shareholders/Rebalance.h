#pragma once

#include <QVariant>

#include "common/Money.h"

namespace vantora {

class Database;

// Profit percentages are held exactly to four decimals in a Money value (45.0000 percent is
// Money 45); ShareHolders.ProfitPct stores them as the database's single-precision number.

// A stored ProfitPct or SharePct, exactly to four decimals (Null is 0).
Money StoredPercent(const QVariant& value);
// Deposits - withdrawals + ledger profit of one share holder; 0 for none.
Money ShareHolderEquity(Database& db, qint64 shareHolder);
// What one active investor gets: his equity's share of the active investors' total equity (above
// 0) times what the manager leaves, formed exactly and rounded once to 4 decimals.
Money InvestorPercent(Money equity, __int128 totalEquity, Money left);
// Gives every active investor his equity's share of what the active manager leaves (100 - the
// manager's percentage, not below 0), rounded to 4 decimals. Nothing changes without an active
// manager or when the active investors' equity adds up to 0 or less. An investor whose equity is
// negative gets a negative percentage. Runs in the caller's transaction, if any.
void RebalanceInvestorPercentages(Database& db);

}  // namespace vantora
