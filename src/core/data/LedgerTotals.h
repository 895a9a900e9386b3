#pragma once

namespace vantora {

class Database;

// InvestorTotals holds, per share holder, the number of his DealInvestorLedger rows and the sums
// of their Invested, Recovered and Profit (a Null amount counting as 0), so that his capital
// figures never add up the whole ledger. The database keeps it current itself: triggers on
// DealInvestorLedger add every insert, update and delete to it, whoever writes the ledger (a
// posting, a deal's allocation, a deal's deletion, a bulk load, a statement typed by hand). A
// server folds each statement's rows into one change per share holder, made in SHID order; the
// embedded engine adds each row as it is written.

// Makes the ledger's triggers (again), in the caller's transaction.
void CreateLedgerTotalsTriggers(Database& db);

// Works the totals out afresh from the ledger, in the caller's transaction: for a database made
// before they were kept.
void RefillLedgerTotals(Database& db);

}  // namespace vantora
