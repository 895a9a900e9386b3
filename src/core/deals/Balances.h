#pragma once

#include <optional>

#include "common/Progress.h"
#include "common/Refusal.h"

namespace vantora {

class Database;

// Whether a customer may start another deal: refused when he has a defaulted deal, or already as
// many running deals as the business allows. The refusal carries the box to show.
std::optional<Refusal> CheckDealEligibility(Database& db, qint64 customerId, int maxRunningDeals);

// Recomputes the running balance of every line of one deal and customer, their DealBalance row and
// summary, completes the deal when nothing is owed, then the customer's balance. The lines count
// whether or not the customer is the deal's own and whether or not the deal row is still there. One
// transaction (or part of the caller's).
void UpdateDealBalance(Database& db, qint64 dealId, qint64 customerId);
// Customers.Balance = everything charged less everything received, over all his lines.
void UpdateCustomerBalance(Database& db, qint64 customerId);

// The same for every deal and every customer with a deal, in one pass over the lines inside one
// transaction, in bounded memory: the result of calling UpdateDealBalance for each deal. Reports its
// progress when asked.
void RecomputeAllBalances(Database& db, const ProgressFn& progress = {});
// Customers.Balance of every customer.
void RecomputeAllCustomerBalances(Database& db);

}  // namespace vantora
