#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"

namespace vantora {

class Database;

// Deposits into and withdrawals from the banks. A transaction's number (NBR) runs over all banks:
// a new one takes the largest number in the whole table + 1 at the moment of saving.

enum class BankEntryKind { Deposit, Withdrawal };

struct BankEntryInput {
    BankEntryKind kind = BankEntryKind::Deposit;
    QString number;     // the TSNO box: the predicted number of a new entry, or a loaded entry's
    bool isNew = true;  // false for an entry loaded from the grid (or just saved)
    qint64 bank = 0;    // 0: none chosen
    QDate date;         // the date of a new entry; an edited entry keeps its own
    QString detail;
    QString amount;  // as typed
};

qint64 NextBankTransactionNumber(Database& db);
// The amount of an entry: the leading whole number of what was typed ("700abc" is 700, "abc" and
// "12.5" read as 0 and 12); nothing when it is larger than an entry box takes.
std::optional<Money> BankEntryAmount(const QString& typed);
// In the order of the form: a blank number ("Fill the box Please", "SNO"), blank details
// ("Fill the box Please", "Details"), an amount that is 0 or no number ("Enter the Amount, please",
// "Null Value") or too large, no bank chosen or the bank gone ("Bank does not exist. Enter the Bank
// Name, please", "Bank ?"), then details longer than the column holds. A withdrawal above the
// bank's balance is taken: a bank's balance may go below 0.
std::optional<Refusal> ValidateBankEntry(Database& db, const BankEntryInput& input);
// One transaction, validated again (throws DbError with the refusal's text). A loaded entry of the
// bank that is still there takes the new details and amount (its date stays) and every balance is
// recomputed. Otherwise a new entry is added under the next free number with the bank's last
// balance plus (or, for a withdrawal, less) the amount, which also becomes the bank's Balance.
// Returns the entry's number.
qint64 SaveBankEntry(Database& db, const BankEntryInput& input);
// Deletes the bank's entry of that number (nothing when it has none) and recomputes every balance,
// in one transaction. True when an entry was deleted.
bool DeleteBankEntry(Database& db, qint64 bank, qint64 number);

// An entry loaded for editing: its details and amount (the date is not loaded).
struct BankEntry {
    qint64 number = 0;
    qint64 bank = 0;
    QString detail;
    Money amount;  // the deposit or the withdrawal, by its kind
};
std::optional<BankEntry> LoadBankEntry(Database& db, BankEntryKind kind, qint64 bank,
                                       qint64 number);

}  // namespace vantora
