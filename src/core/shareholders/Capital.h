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
// non-number counting as 0).
Money NetCapital(const QString& present, const QString& deposit, const QString& withdrawal);

// The predicted number of the next capital entry.
qint64 NextCapitalNumber(Database& db);
// "Select a share holder , please.", then the amount of the chosen kind ("Enter the capital
// amount to be added." / "Enter the capital amount to be withdrawan."), then a withdrawal above
// the share holder's present capital plus the deposit (checked against the database, so no path
// can overdraw).
std::optional<Refusal> ValidateCapital(Database& db, const CapitalInput& input);
// One transaction: validates again (throws DbError with the refusal's text when it fails), writes
// the entry with TrDate now and its number taken inside the transaction, and rebalances the
// investors' percentages. Returns the entry's number.
qint64 SaveCapital(Database& db, const CapitalInput& input);

enum class CapitalFilter { All, Deposits, Withdrawals };
// The capital entries grid (SHID, SHName, TrNo, Dated, Deposit, Withdrawal), newest first; the
// name from its start, any case, literal "%" "_" and quotes.
Statement CapitalTransactions(const Dialect& dialect, const QString& nameText, CapitalFilter filter);

}  // namespace vantora
