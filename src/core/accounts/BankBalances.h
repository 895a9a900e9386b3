#pragma once

#include "common/Money.h"

namespace vantora {

class Database;

// The running balances of the banks. The transactions of a bank, taken in the order they were
// entered (NBR, not their date), each carry the bank's balance after them (Bal), starting from 0;
// a bank's Balance is the balance after its last transaction, 0 when it has none.

// Recomputes Bal of every transaction of every bank and every bank's Balance in one pass: each Bal
// is the sum of the bank's deposits less its withdrawals up to and including that transaction,
// rounded to a whole number (halves away from zero). One transaction, or part of the caller's.
void RecomputeBankBalances(Database& db);

// Holds the banks' books until the caller's transaction ends: on a server, another workstation's
// entry, edit, deletion or recomputation waits, and then sees this one's work. (The embedded file
// lets one workstation write at a time already.)
void HoldBankBooks(Database& db);

// The Bal of the bank's last transaction in entry order; 0 when it has none.
Money LastBankBalance(Database& db, qint64 bank);

}  // namespace vantora
