/*
 * Checks, saves, loads and deletes expenses, and lists them from a given day. Check is the one
 * validation path: ValidateExpense calls it, and SaveExpense calls it inside its transaction,
 * where it also hands back the parsed amount. PaymentOf reads RefNo to tell three cases apart: no
 * such expense, a plain expense (0), or a booked worker payment (above 0). Editing, loading and
 * deleting all refuse or skip a worker payment. Both save paths write RefNo 0 and the session's
 * user.
 */
#include "accounts/Expenses.h"

#include <QSqlQuery>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/TextNumbers.h"
#include "common/TypedAmounts.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/TextLengths.h"

namespace vantora {
namespace {

// Error-icon refusals titled "Expenses", each naming the box that should take the cursor.
Refusal Fault(const char* text, const char* focus) {
    return Refusal{Icon::Error, QStringLiteral("Expenses"), QLatin1String(text),
                   QLatin1String(focus)};
}

// The empty focus means no box takes the cursor for this refusal.
Refusal WorkerPaymentRefusal() {
    return Refusal{Icon::Warning, QStringLiteral("Workers Payments"),
                   QStringLiteral("Workers payments can't be editted here."), QString()};
}

// The worker payment an expense books; 0 for an expense entered on the expenses screen, nothing
// when there is no such expense.
std::optional<qint64> PaymentOf(Database& db, qint64 number) {
    // COALESCE turns a Null RefNo into 0, so only a missing row gives an invalid value. A Null
    // RefNo gives 0, RefNo 7 gives 7, and no row gives nothing.
    const QVariant ref =
        db.Scalar(QStringLiteral("SELECT COALESCE(RefNo, 0) FROM Expenses WHERE TRNO=?"), {number});
    if (!ref.isValid()) return std::nullopt;
    return ref.toLongLong();
}

std::optional<Refusal> Check(Database& db, const ExpenseInput& in, Money& amount) {
    const qint64 head = HeadOfItem(in.headItem);
    // Head 0 is ruled out before the query, so a new or edited expense cannot go under the
    // workers' payments head.
    const bool known =
        head > kWorkerPaymentsHead &&
        db.Scalar(QStringLiteral("SELECT 1 FROM ExpHD WHERE HID=?"), {head}).isValid();
    if (!known) return Fault("Enter expense head Please", "Text3");
    if (in.details.trimmed().isEmpty()) return Fault("Enter Details Please", "Text4");
    const QString typed = in.amount.trimmed();
    if (typed.isEmpty()) return Fault("Enter Amount Please", "Text5");
    const std::optional<Money> value = TypedWholeAmount(typed);
    if (!value) return AmountTooLarge(QStringLiteral("Expenses"), QStringLiteral("Text5"));
    // A negative amount gets the same text as a blank one; 0 is accepted.
    if (*value < Money()) return Fault("Enter Amount Please", "Text5");
    // With value_or(0), an edited expense that has since gone passes this check, and the save then
    // inserts it.
    if (!in.isNew && PaymentOf(db, in.number).value_or(0) > 0) return WorkerPaymentRefusal();
    amount = *value;
    // Only Details is length-checked; the head comes from a list entry.
    return CheckTextLengths({{in.details, "Expenses", "Details", "Details", "Text4"}});
}

// Rebuilds the head in the "HID      HName" shape of the head lists, so a loaded expense shows its
// head the way the lists do.
QString HeadItem(qint64 head, const QString& name) {
    return QString::number(head) + QStringLiteral("      ") + name;
}

}  // namespace

qint64 NextExpenseNumber(Database& db) {
    return NextNumber(db, QStringLiteral("Expenses"), QStringLiteral("TRNO"));
}

qint64 HeadOfItem(const QString& item) {
    return LeadingInt(item);
}

std::optional<Refusal> ValidateExpense(Database& db, const ExpenseInput& input) {
    Money amount;
    return Check(db, input, amount);
}

qint64 SaveExpense(Database& db, const Session& session, const ExpenseInput& in) {
    // The transaction opens before Check, so the head lookup and the payment check read within the
    // same transaction as the write.
    Transaction tx(db);
    Money amount;
    if (const auto refusal = Check(db, in, amount)) throw DbError(refusal->text);
    // An invalid date falls back to today.
    const QDate date = in.date.isValid() ? in.date : QDate::currentDate();
    const qint64 head = HeadOfItem(in.headItem);
    qint64 number = in.number;
    // The test is on presence only: a plain expense (RefNo 0) counts as there. Check has already
    // refused RefNo above 0, so only plain expenses are updated here.
    if (!in.isNew && PaymentOf(db, number)) {
        db.Exec(QStringLiteral("UPDATE Expenses SET dat=?, HID=?, Details=?, Amount=?, UID=?, "
                               "RefNo=0 WHERE TRNO=?"),
                {date, head, in.details, amount.ToDb(), session.currentUserId, number});
    } else {
        // InsertNumbered takes the next TRNO inside the transaction and returns it.
        number = InsertNumbered(
            db, QStringLiteral("Expenses"), QStringLiteral("TRNO"),
            {QStringLiteral("dat"), QStringLiteral("HID"), QStringLiteral("Details"),
             QStringLiteral("Amount"), QStringLiteral("UID"), QStringLiteral("RefNo")},
            {date, head, in.details, amount.ToDb(), session.currentUserId, 0});
    }
    tx.Commit();
    return number;
}

ExpenseEdit LoadExpenseForEdit(Database& db, qint64 number) {
    // Reads through QExpenses so that the head's name comes with the row.
    QSqlQuery q = db.Exec(QStringLiteral("SELECT TRNO, dat, HID, HName, Details, Amount, "
                                         "COALESCE(RefNo, 0) FROM QExpenses WHERE TRNO=?"),
                          {number});
    ExpenseEdit edit;
    // With no row, both expense and refusal stay empty.
    if (!q.next()) return edit;
    if (q.value(6).toLongLong() > 0) {
        edit.refusal = WorkerPaymentRefusal();
        return edit;
    }
    ExpenseInput e;
    e.number = q.value(0).toLongLong();
    e.isNew = false;
    e.date = DateFromDb(q.value(1));
    e.headItem = HeadItem(q.value(2).toLongLong(), q.value(3).toString());
    e.details = q.value(4).toString();
    // The amount goes back to the form as text through FormatPlain.
    e.amount = Money::FromDb(q.value(5)).FormatPlain();
    q.finish();
    edit.expense = e;
    return edit;
}

bool ExpenseExists(Database& db, qint64 number) {
    // A worker payment counts as existing too.
    return PaymentOf(db, number).has_value();
}

std::optional<Refusal> CheckExpenseDeletable(Database& db, qint64 number) {
    // A missing expense passes this check; DeleteExpense then removes nothing.
    if (PaymentOf(db, number).value_or(0) > 0) return WorkerPaymentRefusal();
    return std::nullopt;
}

void DeleteExpense(Database& db, qint64 number) {
    Transaction tx(db);
    // The RefNo condition repeats the guard in SQL, so a worker payment's row stays even when this
    // is called without CheckExpenseDeletable.
    db.Exec(QStringLiteral("DELETE FROM Expenses WHERE TRNO=? AND COALESCE(RefNo, 0) = 0"),
            {number});
    tx.Commit();
}

Statement ExpensesSince(const QDate& from) {
    // RefNo is selected as well, and it tells a worker payment (above 0) apart from the rest. The
    // trailing true marks the statement pageable.
    return {QStringLiteral("SELECT TRNO, dat AS Dated, HID AS HD, HName AS Name, Details, Amount, "
                           "RefNo FROM QExpenses "
                           "WHERE dat >= ? ORDER BY TRNO"),
            {from},
            {ColumnKind::Count, ColumnKind::Date, ColumnKind::Count, ColumnKind::Text,
             ColumnKind::Text, ColumnKind::Money, ColumnKind::Count},
            true};
}

Money ExpensesSinceTotal(Database& db, const QDate& from) {
    // The total covers the Expenses table from the same day on, worker payments included.
    return Money::FromDb(
        db.Scalar(QStringLiteral("SELECT SUM(Amount) FROM Expenses WHERE dat >= ?"), {from}));
}

}  // namespace vantora
