#pragma once

#include "data/Database.h"

namespace vantora {

// A failure of the workers' balance recomputation, with the engine's own words; screens show it
// under the title "UpDates_W_Wages". The save that ran it is rolled back whole.
class WorkerBalancesError : public DbError {
  public:
    explicit WorkerBalancesError(const QString& text) : DbError(text) {}
};

// Every worker's two balances, in one statement over the whole register:
//   WBal   = his attendance wages and overtime + what he paid back - what he was paid,
//   AdvBal = his advances - the installments deducted from his payments,
// each missing sum counting as 0, so a worker with no row at all has 0. Only rows whose figures
// change are written. Runs inside the caller's transaction; throws WorkerBalancesError.
void RecomputeWorkerBalances(Database& db);

// Closes every advance whose own balance (amount less the installments deducted from it) is 0 or
// less, and opens again one whose balance is above 0. One statement, inside the caller's
// transaction; throws DbError.
void CloseSettledAdvances(Database& db);

}  // namespace vantora
