/*
 * Checks, saves, loads and deletes worker payments and works out the pay figures shown beside
 * them. Check validates an input, reading the stored row when it is a correction, and fills an
 * Amounts record; ValidatePayment runs it for the screen alone. SavePayment holds the worker and
 * runs Check again in a transaction. It then writes the Payments row and one matching Expenses row
 * under kWorkerPaymentsHead, whose RefNo is the PayID, and then recomputes balances and closes
 * settled advances. AmtPaid stores cash plus installment, which LoadPayment splits back into two
 * boxes. FiguresBefore undoes one stored payment's effect on the figures.
 */
#include "workers/Payments.h"

#include <QSqlQuery>

#include "accounts/Expenses.h"  // kWorkerPaymentsHead
#include "app/Session.h"
#include "common/DateFormats.h"
#include "common/TypedAmounts.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/TextLengths.h"
#include "workers/WorkerBalances.h"
#include "workers/WorkerCommon.h"

namespace vantora {
namespace {

// A payment may be dated at most this many days before today.
constexpr qint64 kOldestPaymentDays = 5;

// The focus argument names the screen control that takes focus after the warning.
Refusal Warn(const char* title, const char* text, const char* focus) {
    return Refusal{Icon::Warning, QLatin1String(title), QLatin1String(text), QLatin1String(focus)};
}

// An empty or blank remark becomes the fixed default text, which also goes to the expense's
// Details.
QString RemarksOf(const PaymentInput& in) {
    const QString t = in.remarks.trimmed();
    return t.isEmpty() ? QStringLiteral("General Trasaction") : t;
}

struct StoredPayment {
    bool exists = false;
    QDate date;
    qint64 worker = 0;
    qint64 advance = 0;
    Money paid, received, deducted;
};

// A number of 0 or below is returned as not existing, without a query.
StoredPayment ReadPayment(Database& db, qint64 number) {
    StoredPayment p;
    if (number <= 0) return p;
    QSqlQuery q = db.Exec(
        QStringLiteral(
            "SELECT PayDate, AdvID, AmtPaid, AmtRec, AdvDed, WID FROM Payments WHERE PayID=?"),
        {number});
    if (q.next()) {
        p.exists = true;
        p.date = DateFromDb(q.value(0));
        p.advance = q.value(1).toLongLong();
        p.paid = Money::FromDb(q.value(2));
        p.received = Money::FromDb(q.value(3));
        p.deducted = Money::FromDb(q.value(4));
        p.worker = q.value(5).toLongLong();
    }
    q.finish();
    return p;
}

// What the advance still has to recover, by its own deductions.
Money AdvanceRemaining(Database& db, qint64 advance) {
    return Money::FromDb(
        db.Scalar(QStringLiteral("SELECT AdvBal FROM QADvanceSumm WHERE AdvID=?"), {advance}));
}

// The worker's open advance: the oldest, should there be more than one.
qint64 OpenAdvance(Database& db, qint64 worker) {
    // MIN gives NULL when no advance is open, and NULL reads as 0, which callers take as no
    // advance.
    return db
        .Scalar(
            QStringLiteral("SELECT MIN(AdvID) FROM Advances WHERE WID=? AND COALESCE(Clos, 0)=0"),
            {worker})
        .toLongLong();
}

// The amounts of a payment, once checked.
struct Amounts {
    Money cash, received, installment;
    // 0 means no advance is tied to the payment.
    qint64 advance = 0;
    // For a stored row this is its saved date, so a correction never moves a payment to another
    // day.
    QDate date;
    bool stored = false;
};

// The checks run in order: worker, date, amounts, advance balance, remarks length. The first
// failure is returned, and a may hold partial values by then.
std::optional<Refusal> Check(Database& db, const PaymentInput& in, const QDate& today, Amounts& a) {
    // A worker whose daily wage cannot be read is treated as not found.
    if (in.worker <= 0 || !WorkerDailyWage(db, in.worker))
        return WorkerNotFound(QStringLiteral("Combo1"));
    // A new entry never reads a stored row, even when a number is set.
    const StoredPayment stored = in.isNew ? StoredPayment{} : ReadPayment(db, in.number);
    a.stored = stored.exists;
    a.date = stored.exists ? stored.date : in.date;
    // An invalid date gives the same message as a date that is too old.
    if (!a.date.isValid())
        return Warn("Old Date?", "Days difference should not be greater than 5 days.", "DTP");
    // This applies to new entries only: a payment of the worker on any later day blocks the entry.
    // For 10 May, one on 11 May blocks it and one on 10 May does not.
    if (!stored.exists) {
        const bool later =
            db.Scalar(QStringLiteral("SELECT 1 FROM Payments WHERE WID=? AND PayDate>=?"),
                      {in.worker, a.date.addDays(1)})
                .isValid();
        if (later)
            return Warn("Old Date?", "New Entry in not allowed before a previous entry.", "DTP");
    }
    if (DaysBefore(a.date, today) > kOldestPaymentDays)
        return Warn("Old Date?", "Days difference should not be greater than 5 days.", "DTP");
    // Each box is paired with the control that takes focus when its amount is refused.
    const std::pair<const QString*, const char*> boxes[] = {
        {&in.paid, "Text2"}, {&in.received, "Text5"}, {&in.installment, "Text3"}};
    Money* targets[] = {&a.cash, &a.received, &a.installment};
    for (int i = 0; i < 3; ++i) {
        // The installment box is read only when deduct is ticked; otherwise the installment stays
        // zero.
        if (i == 2 && !in.deduct) break;
        // TypedAmount returns nothing for text it refuses, and the refusal names the box that held
        // it.
        const std::optional<Money> amount = TypedAmount(boxes[i].first->trimmed());
        if (!amount)
            return AmountTooLarge(QStringLiteral("Amount"), QLatin1String(boxes[i].second));
        *targets[i] = *amount;
    }
    if (a.cash.IsZero() && a.received.IsZero() && a.installment.IsZero())
        return Warn("Amount", "Enter amount to pay or receve.", "Text2");
    // The advance checks run only for a positive installment.
    if (a.installment > Money()) {
        // A stored deduction stays with its advance, even one that it closed.
        const bool ownAdvance = stored.exists && stored.advance > 0 && stored.worker == in.worker;
        a.advance = ownAdvance ? stored.advance : OpenAdvance(db, in.worker);
        Money remaining = a.advance > 0 ? AdvanceRemaining(db, a.advance) : Money();
        // The advance's balance already has this row's old deduction taken off, so it is added
        // back. A balance of 300 after a stored 200 lets a corrected deduction go up to 500.
        if (stored.exists && stored.advance == a.advance) remaining += stored.deducted;
        if (a.installment > remaining)
            return Warn("Advance",
                        "Advance received amount should not be greater than Advance Balance.",
                        "Text3");
    }
    // The length check runs on the remark as it will be saved, after the default is put in.
    return CheckTextLengths({{RemarksOf(in), "Payments", "Remarks", "Remarks", "Text4"}});
}

}  // namespace

// A worker of 0 or below gets all-default figures.
WorkerPayFigures LoadWorkerPayFigures(Database& db, qint64 worker, const QDate& today) {
    WorkerPayFigures f;
    if (worker <= 0) return f;
    // The window is seven whole days: for today 20 May it runs from 14 May through 20 May.
    f.paidLast7Days =
        SumColumn(db,
                  QStringLiteral("SELECT SUM(AmtPaid) FROM Payments WHERE WID=? AND PayDate>=? "
                                 "AND PayDate<?"),
                  {worker, today.addDays(-6), today.addDays(1)});
    const WorkerBalanceFigures balances = StoredWorkerBalances(db, worker);
    f.netBalance = balances.wages;
    f.advanceBalance = balances.advance;
    f.openAdvance = OpenAdvance(db, worker);
    if (f.openAdvance > 0) {
        f.openAdvanceBalance = AdvanceRemaining(db, f.openAdvance);
        const Money installment = Money::FromDb(db.Scalar(
            QStringLiteral("SELECT InstAmount FROM Advances WHERE AdvID=?"), {f.openAdvance}));
        // The offered installment is capped at what is left: InstAmount 500 with 300 remaining
        // offers 300.
        f.installment = std::min(installment, f.openAdvanceBalance);
    }
    return f;
}

// The installment is offered on the worker's stored advance balance, not on the open advance's.
bool InstallmentOffered(const WorkerPayFigures& figures) {
    return figures.advanceBalance > Money();
}

qint64 NextPaymentNumber(Database& db) {
    return NextNumber(db, QStringLiteral("Payments"), QStringLiteral("PayID"));
}

std::optional<Refusal> ValidatePayment(Database& db, const PaymentInput& input,
                                       const QDate& today) {
    Amounts a;
    return Check(db, input, today, a);
}

Refusal SavePaymentQuestion() {
    return Refusal{Icon::Question,
                   QStringLiteral("Save"),
                   QStringLiteral("Do you want to save this record?"),
                   {}};
}

// Check runs again after HoldWorker, so its checks see the worker's rows under the hold; a refusal
// throws before anything is written.
qint64 SavePayment(Database& db, const Session& session, const PaymentInput& in,
                   const QDate& today) {
    Transaction tx(db);
    HoldWorker(db, in.worker);
    Amounts a;
    if (auto refusal = Check(db, in, today, a)) throw WorkerRefused(*refusal);
    // AmtPaid holds cash plus installment: cash 1000 with installment 200 stores 1200 paid and 200
    // in AdvDed.
    const Money paid = a.cash + a.installment;
    const QString remarks = RemarksOf(in);
    qint64 number = in.number;
    // The update leaves PayDate as stored, matching the date Check kept.
    if (a.stored) {
        db.Exec(QStringLiteral(
                    "UPDATE Payments SET WID=?, AmtPaid=?, AmtRec=?, AdvID=?, AdvDed=?, Remarks=? "
                    "WHERE PayID=?"),
                {in.worker, paid.ToDb(), a.received.ToDb(), a.advance, a.installment.ToDb(),
                 remarks, number});
    } else {
        number = InsertNumbered(
            db, QStringLiteral("Payments"), QStringLiteral("PayID"),
            {QStringLiteral("PayDate"), QStringLiteral("WID"), QStringLiteral("AmtPaid"),
             QStringLiteral("AmtRec"), QStringLiteral("AdvID"), QStringLiteral("AdvDed"),
             QStringLiteral("Remarks")},
            {a.date, in.worker, paid.ToDb(), a.received.ToDb(), a.advance, a.installment.ToDb(),
             remarks});
    }
    // The payment's expense under the reserved head: one row per payment, found by its number.
    const QVariant expense =
        db.Scalar(QStringLiteral("SELECT MIN(TRNO) FROM Expenses WHERE HID=? AND RefNo=?"),
                  {kWorkerPaymentsHead, number});
    // MIN gives NULL when the payment has no expense yet; then a new expense row is inserted and
    // linked by RefNo.
    if (!expense.isNull()) {
        db.Exec(
            QStringLiteral("UPDATE Expenses SET dat=?, Details=?, Amount=?, UID=? WHERE TRNO=?"),
            {a.date, remarks, paid.ToDb(), session.currentUserId, expense});
    } else {
        InsertNumbered(
            db, QStringLiteral("Expenses"), QStringLiteral("TRNO"),
            {QStringLiteral("dat"), QStringLiteral("HID"), QStringLiteral("Details"),
             QStringLiteral("Amount"), QStringLiteral("UID"), QStringLiteral("RefNo")},
            {a.date, kWorkerPaymentsHead, remarks, paid.ToDb(), session.currentUserId, number});
    }
    // The balances are recomputed after both writes so that advances the new deduction settles are
    // closed.
    RecomputeWorkerBalances(db);
    CloseSettledAdvances(db);
    tx.Commit();
    return number;
}

std::optional<PaymentInput> LoadPayment(Database& db, qint64 number) {
    QSqlQuery q = db.Exec(QStringLiteral("SELECT PayID, WID, PayDate, AmtPaid, AmtRec, AdvDed, "
                                         "Remarks FROM Payments WHERE PayID=?"),
                          {number});
    // A missing payment gives nothing instead of an input.
    if (!q.next()) return std::nullopt;
    PaymentInput in;
    in.number = q.value(0).toLongLong();
    in.isNew = false;
    in.worker = q.value(1).toLongLong();
    in.date = DateFromDb(q.value(2));
    const Money paid = Money::FromDb(q.value(3));
    const Money deducted = Money::FromDb(q.value(5));
    // The cash box gets AmtPaid minus AdvDed, undoing the sum SavePayment stored: 1200 paid with
    // 200 deducted shows 1000.
    in.paid = (paid - deducted).FormatPlain();
    in.received = Money::FromDb(q.value(4)).FormatPlain();
    // The deduct box is ticked only when the row holds a positive deduction.
    in.deduct = deducted > Money();
    in.installment = deducted.FormatPlain();
    in.remarks = q.value(6).toString();
    q.finish();
    return in;
}

// Works out the figures as they were before the given payment, starting from the current figures;
// a missing payment leaves them as they are.
WorkerPayFigures FiguresBefore(Database& db, const WorkerPayFigures& figures, qint64 payment,
                               const QDate& today) {
    const StoredPayment p = ReadPayment(db, payment);
    WorkerPayFigures before = figures;
    if (!p.exists) return before;
    // The paid amount is taken off only when the payment lies in the same seven-day window
    // LoadWorkerPayFigures sums.
    if (p.date >= today.addDays(-6) && p.date <= today) before.paidLast7Days -= p.paid;
    // The payment's effect on the net balance is undone by adding back what it paid and taking off
    // what it received.
    before.netBalance += p.paid - p.received;
    before.advanceBalance += p.deducted;
    if (p.advance > 0 && p.deducted > Money()) {
        // The deduction goes back to its own advance, even one that it closed.
        const QVariant installment =
            db.Scalar(QStringLiteral("SELECT InstAmount FROM Advances WHERE AdvID=?"), {p.advance});
        // The open-advance figures are replaced only while the advance row still exists.
        if (installment.isValid()) {
            before.openAdvance = p.advance;
            // The remaining balance gets the deduction added back, as in Check, before the
            // installment is capped at it.
            before.openAdvanceBalance = AdvanceRemaining(db, p.advance) + p.deducted;
            before.installment = std::min(Money::FromDb(installment), before.openAdvanceBalance);
        }
    }
    return before;
}

bool PaymentExists(Database& db, qint64 number) {
    return db.Scalar(QStringLiteral("SELECT 1 FROM Payments WHERE PayID=?"), {number}).isValid();
}

Refusal DeletePaymentQuestion() {
    return Refusal{Icon::Question,
                   QStringLiteral("Delete"),
                   QStringLiteral("Do you want to delete this transaction?"),
                   {}};
}

// The worker is looked up from the payment before the delete so the hold covers the right worker.
// The payment's expense row is deleted with it, matched by RefNo.
void DeletePayment(Database& db, qint64 number) {
    Transaction tx(db);
    HoldWorker(
        db,
        db.Scalar(QStringLiteral("SELECT WID FROM Payments WHERE PayID=?"), {number}).toLongLong());
    db.Exec(QStringLiteral("DELETE FROM Payments WHERE PayID=?"), {number});
    db.Exec(QStringLiteral("DELETE FROM Expenses WHERE HID=? AND RefNo=?"),
            {kWorkerPaymentsHead, number});
    // The order is the same as in SavePayment: recompute the balances, then close the advances
    // they show as settled.
    RecomputeWorkerBalances(db);
    CloseSettledAdvances(db);
    tx.Commit();
}

}  // namespace vantora
