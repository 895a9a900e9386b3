#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Statement.h"

namespace vantora {

class Database;
struct Session;

// The business's running expenses, each under an expense head. Payments to workers are booked as
// expenses too, under the reserved head 0 with the payment's number in RefNo; they are listed with
// the others but changed only where the payment is.

inline constexpr qint64 kWorkerPaymentsHead = 0;

// The number the next new expense is likely to get: the highest TRNO + 1, 1 when there is none.
qint64 NextExpenseNumber(Database& db);

// The expense form, as typed.
struct ExpenseInput {
    qint64 number = 0;  // TRNO of the expense being edited; ignored for a new one
    bool isNew = true;
    QDate date;
    QString headItem;  // the head list's entry: "HID      HName"
    QString details;
    QString amount;  // whole units; its leading number is read
};

// The head number an entry of a head list names (its leading number; 0 when none).
qint64 HeadOfItem(const QString& item);

// No head chosen, or one that is not an expense head ("Enter expense head Please"), blank details
// ("Enter Details Please"), a blank amount ("Enter Amount Please"; 0 is taken), an amount larger
// than a box takes or below 0, text longer than its column, and an edited expense that is a
// worker's payment ("Workers payments can't be editted here.").
std::optional<Refusal> ValidateExpense(Database& db, const ExpenseInput& input);
// One transaction: validates again (throws DbError with the refusal's text when it fails), then
// updates the edited expense, or inserts a new one with its TRNO taken inside the transaction (also
// when the edited one is gone); RefNo 0, the signed-in user as UID. Returns the TRNO.
qint64 SaveExpense(Database& db, const Session& session, const ExpenseInput& input);

// An expense loaded for editing, or why it cannot be.
struct ExpenseEdit {
    std::optional<ExpenseInput> expense;  // headItem as the head lists show it
    std::optional<Refusal> refusal;       // a worker's payment
};
// Neither is set when there is no such expense.
ExpenseEdit LoadExpenseForEdit(Database& db, qint64 number);

bool ExpenseExists(Database& db, qint64 number);
// A worker's payment is deleted with its payment only.
std::optional<Refusal> CheckExpenseDeletable(Database& db, qint64 number);
void DeleteExpense(Database& db, qint64 number);

// The entry tab's list: every expense dated on or after the day, worker payments included
// (TRNO, Dated, HD, Name, Details, Amount, RefNo), in TRNO order; and the total of its amounts.
Statement ExpensesSince(const QDate& from);
Money ExpensesSinceTotal(Database& db, const QDate& from);

}  // namespace vantora
