#pragma once

#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Statement.h"

namespace vantora {

class Database;
class Dialect;

// Capital deposits and withdrawals of the share holders.

enum class CapitalKind { None, Deposit, Withdrawal };

struct CapitalInput {
    qint64 shareHolder = 0;  // 0: none chosen
    CapitalKind kind = CapitalKind::None;
    QString deposit;     // New Investment as typed
    QString withdrawal;  // New Withdrawal as typed
};

// The share holder's current capital (CurrentCapital of QCapitalLog); nothing when he has no row.
std::optional<Money> PresentCapital(Database& db, qint64 shareHolder);
// Present Capital + New Investment - New Withdrawal, each box read by its leading number (a
// non-number counting as 0) once any "," groups are taken out. Save is offered while it is not
// below 0.
Money NetCapital(const QString& present, const QString& deposit, const QString& withdrawal);

// The predicted number of the next capital entry.
qint64 NextCapitalNumber(Database& db);
// An entry holds the amount of its kind only: a deposit, or a withdrawal (the kind None counts as
// a withdrawal, as the screen has always taken it); the other box is not read.
// "Select a share holder , please." (also for a number no share holder has), then the amount of
// the kind: larger than a box takes, or blank, 0 or less ("Enter the capital amount to be added."
// / "Enter the capital amount to be withdrawan.", title "Amount"), then a withdrawal above the
// share holder's present capital as the database holds it now ("The amount to be withdrawn is
// more than the present capital.", title "Amount"), so that no path can overdraw.
std::optional<Refusal> ValidateCapital(Database& db, const CapitalInput& input);
// One transaction: holds the share holder's row against other workstations' entries, validates
// again (throws DbError with the refusal's text when it fails), writes the entry with TrDate now
// and its number taken inside the transaction, and rebalances the investors' percentages; any
// error leaves nothing written. Returns the entry's number.
qint64 SaveCapital(Database& db, const CapitalInput& input);

enum class CapitalFilter { All, Deposits, Withdrawals };
// The capital entries grid (SHID, SHName, TrNo, Dated, Deposit, Withdrawal), newest first; the
// name from its start, any case, literal "%" "_" and quotes.
Statement CapitalTransactions(const Dialect& dialect, const QString& nameText,
                              CapitalFilter filter);

}  // namespace vantora
