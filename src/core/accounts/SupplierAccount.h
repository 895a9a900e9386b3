#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Statement.h"

namespace vantora {

class Database;
class Dialect;
struct Session;

// The suppliers' accounts: entries of an amount due to a supplier (a purchase on credit) and an
// amount paid to him, with the running balance of what the business owes him.

// Origin of an account entry (SuppAcc.LOC): 1 was entered on the supplier account screen and may be
// edited there; 0 came from elsewhere (an invoice) and is not edited there.
constexpr int kSupplierEntryTyped = 1;

// Runs, for one supplier, over his entries in VID order: every entry's Balance becomes the running
// sum of AmtDue - AmtPaid (a Null amount counting as 0), and Suppliers.Balance the last of them (0
// when he has none). One set-based pass, inside the caller's transaction when there is one.
void RecomputeSupplierBalance(Database& db, qint64 supplierId);

// The supplier list of the screen: up to 100 active suppliers (SID, SName, Address, Balance) in
// name order, those whose name starts with the typed text when there is any (any case, every
// character taken literally).
Statement SupplierChoices(const Dialect& dialect, const QString& typed);
inline constexpr int kSupplierChoicesShown = 100;

// A supplier's account, newest first: VID, Dated, Details (an invoice's entry followed by
// "   Inv#: " and its number), AmtDue, AmtPaid, Balance, LOC.
Statement SupplierAccountLines(qint64 supplierId);

// The number the next new entry is likely to get: the highest VID + 1, 1 when there is none.
qint64 NextSupplierEntryNumber(Database& db);

// The form of one entry, as typed.
struct SupplierEntryInput {
    qint64 supplier = 0;  // SID; 0 when none is chosen
    qint64 entry = 0;     // VID of the entry being edited; ignored for a new one
    bool isNew = true;
    QDateTime date;  // the moment of a new entry; an edited entry keeps its own
    QString details;
    QString amountPaid;
    QString amountDue;
};

// Previous Balance - Amount Paid + Amount Due, each amount the whole part of its leading number
// ("1500abc" is 1500, "abc" is 0; one larger than a box takes counts as 0).
Money SupplierNetBalance(Money previous, const QString& amountPaid, const QString& amountDue);

// No supplier chosen ("Select a supplier please."), an amount larger than a box takes or below 0,
// both amounts 0 or blank ("Enter transaction amount please."); an edited entry that is gone or was
// not entered on this screen is refused too, so that no path rewrites an invoice's entry.
std::optional<Refusal> ValidateSupplierEntry(Database& db, const SupplierEntryInput& input);

// One transaction: validates again (throws DbError with the refusal's text when it fails), inserts
// a new entry (InvNo 0, LOC 1, its VID taken inside the transaction) or updates the edited one
// (keeping its date, InvNo and LOC), blank details stored as "...", the signed-in user as UID, then
// recomputes the supplier's balances (and the former supplier's, should an edited entry move).
// Returns the entry's VID.
qint64 SaveSupplierEntry(Database& db, const Session& session, const SupplierEntryInput& input);

// An entry loaded for editing, with the balance before it.
struct SupplierEntry {
    qint64 entry = 0;
    qint64 supplier = 0;
    QDateTime date;
    QString details;
    Money amountDue;
    Money amountPaid;
    Money balance;          // the running balance after the entry
    Money previousBalance;  // balance + paid - due
};
// Nothing for an entry that is not there or was not entered on this screen (LOC 0).
std::optional<SupplierEntry> LoadSupplierEntry(Database& db, qint64 entry);

}  // namespace vantora
