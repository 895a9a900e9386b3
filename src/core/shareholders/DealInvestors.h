#pragma once

#include "common/Money.h"

namespace vantora {

class Database;

// Every deal is financed from the share holders' pool: each active share holder with a
// percentage takes that percentage of the financed amount, and of each later recovery's
// principal and profit. All three run inside the caller's transaction (a deal save or a voucher
// save), so they post all or nothing with it; errors are thrown to the caller.

// Removes the deal's investor rows and writes them afresh: for each active share holder with a
// percentage above 0, manager first, then by number, amount = financed x percentage / 100 rounded
// to the cent, halves to the even cent; no remainder is spread.
void AllocateDealInvestors(Database& db, qint64 deal, Money financed);
// Splits the amount into principal (amount x financed / (installment x months), to the cent,
// halves even) and profit (the rest), credits each of the deal's investors with his SharePct of
// each (to the cent, halves even), then rebalances the investors' percentages.
void PostRecoveryToInvestors(Database& db, qint64 deal, Money financed, Money monthlyInstallment, int months,
                             Money amount);
// The same shares taken back.
void ReverseRecoveryFromInvestors(Database& db, qint64 deal, Money financed, Money monthlyInstallment, int months,
                                  Money amount);

}  // namespace vantora
