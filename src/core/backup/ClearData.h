#pragma once

#include <QStringList>

#include "common/Progress.h"

namespace vantora {

class Database;

// The clear-data screen opens for the administrator password typed twice in a row ("secretsecret").
// Only the password's hash is kept, so the half typed in the letter case it was set in is the one
// that counts; either half may be it.
bool ClearDataPasswordMatches(Database& db, const QString& typed);

// The boxes of the clear-data screen: the groups of records to delete.
struct ClearChoice {
    bool customers = false;           // Check1 "Delete Customer and Guarantors"
    bool accounts = false;            // Check2 "Delete Accounts"
    bool deals = false;               // Check3 "Delete Deals"
    bool invoices = false;            // Check4 "Delete Invoices"
    bool shareHolders = false;        // Check5 "Delete Share Holders"
    bool capital = false;             // Check6 "Delete Capital"
    bool bankTransactions = false;    // Check7 "Delete Bank Transactions"
    bool banks = false;               // Check8 "Delete Banks"
    bool expenseHeads = false;        // Check9 "Delete Expense Heads"
    bool expenses = false;            // Check10 "Delete Expenses"
    bool workerTransactions = false;  // Check11 "Delete Worker Transactions"
    bool workers = false;             // Check12 "Delete Workers"
};

// The choice with what each group takes along: customers their accounts, deals and invoices;
// share holders their capital; expense heads their expenses; banks their transactions; workers
// their transactions.
ClearChoice WithDependents(ClearChoice choice);

// The statements ClearData runs for the choice, in their order.
QStringList ClearStatements(const ClearChoice& choice);

// Empties the chosen groups in one transaction, in the order of the screen's table: customers and
// guarantors, accounts, deals, invoices, capital, share holders, expenses, expense heads, bank
// transactions, banks, worker transactions, workers; then every payment method but the two fixed
// ones. Accounts or deals take their deals' balances, investor rows and investor ledger along (so
// no share holder's capital stays lent to deals that are gone), deals their reminder log (deal
// numbers start again from 1); expense heads keep the reserved head 0 of worker payments. The
// stored balances are marked for recomputation at the next start. Throws DbError; nothing is
// deleted then.
void ClearData(Database& db, const ClearChoice& choice, const ProgressFn& progress = {});

}  // namespace vantora
