#pragma once

#include <optional>

#include "common/Refusal.h"

namespace vantora {

class Database;
struct Session;

// "Do you want to delete this deal?" titled "Delete" (No preselected).
Refusal DealDeleteQuestion();
// A deal may be deleted only while it is running with no recovery or adjustment, by a user
// holding DLS_Edit for a deal opened from the lists (editing) or DLS_Del on a fresh form.
std::optional<Refusal> CheckDealDeletable(Database& db, const Session& session, qint64 deal,
                                          bool editing);
// Deletes the deal as if it had never been made, in one transaction: its Deals row, account lines,
// DealBalance, DealInvestors and DealInvestorLedger rows and reminder log; its invoice is free
// again and its customer's balance is recomputed. Checks again inside (DealRefused); any failure
// leaves everything as it was (DbError).
void DeleteDeal(Database& db, const Session& session, qint64 deal, bool editing);

}  // namespace vantora
