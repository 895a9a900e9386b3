#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"

namespace vantora {

class Database;
struct Session;

// Payments to the workers and money received back from them. A payment pays out cash and may
// deduct an installment of the worker's open advance; both together are what he was paid
// (AmtPaid), and that is booked as an expense under the reserved head 0 with the payment's number.

// What the entry line shows for a worker.
struct WorkerPayFigures {
    Money paidLast7Days;       // AmtPaid of his payments dated from 6 days before today to today
    Money netBalance;          // WBal
    Money advanceBalance;      // AdvBal
    qint64 openAdvance = 0;    // his open advance (the oldest, should there be more); 0 when none
    Money openAdvanceBalance;  // what that advance still has to recover
    Money installment;         // its installment, lowered to what it still has to recover
};
WorkerPayFigures LoadWorkerPayFigures(Database& db, qint64 worker, const QDate& today);
// The installment box is offered while the advance balance is above 0.
bool InstallmentOffered(const WorkerPayFigures& figures);

struct PaymentInput {
    qint64 number = 0;  // PayID of a payment loaded for correction
    bool isNew = true;
    qint64 worker = 0;
    QDate date;           // the payment's date; a stored payment keeps the date of its first save
    QString paid;         // "Amount Paid:" the cash part
    QString received;     // "Amount received:"
    bool deduct = false;  // "Received Advance Installment"
    QString installment;  // the installment deducted, read while deduct is set
    QString remarks;      // "General Trasaction" when left empty
};

qint64 NextPaymentNumber(Database& db);

// The checks of a save, in order: a worker of the register ("Worker name not found."); for a new
// payment no payment of the worker dated after its date ("New Entry in not allowed before a
// previous entry.", title "Old Date?") and a date not more than 5 days before today ("Days
// difference should not be greater than 5 days.", title "Old Date?"), a stored payment's own date
// checked against the same 5 days; amounts a box takes; not all three amounts 0 ("Enter amount to
// pay or receve.", title "Amount"); an installment not above what the advance still has to recover,
// this payment's own deduction given back first ("Advance received amount should not be greater
// than Advance Balance.", title "Advance"); remarks the column holds.
std::optional<Refusal> ValidatePayment(Database& db, const PaymentInput& input, const QDate& today);
// "Do you want to save this record?" titled "Save".
Refusal SavePaymentQuestion();

// One transaction: takes the worker's turn, checks again (WorkerRefused), writes the payment (a
// stored one keeps its date; a new one takes the next number), books its expense under head 0
// (HID 0, RefNo = the payment's number, the payment's date, AmtPaid, the remarks and the user),
// recomputes the worker balances and closes or reopens the advances by their balances. Returns the
// payment's number.
qint64 SavePayment(Database& db, const Session& session, const PaymentInput& input,
                   const QDate& today);

// A stored payment as the entry line shows it: the cash part in paid, the deduction in
// installment (deduct set when there is one).
std::optional<PaymentInput> LoadPayment(Database& db, qint64 number);
// The worker's figures as they stood before the loaded payment: its AmtPaid out of the last 7
// days when it is dated in them, its AmtPaid given back and its AmtRec taken out of the net
// balance, its deduction given back to the advance balance (and to its advance).
WorkerPayFigures FiguresBefore(Database& db, const WorkerPayFigures& figures, qint64 payment,
                               const QDate& today);

bool PaymentExists(Database& db, qint64 number);
// "Do you want to delete this transaction?" titled "Delete".
Refusal DeletePaymentQuestion();
// One transaction: deletes the payment and its expense, recomputes the worker balances and
// closes or reopens the advances.
void DeletePayment(Database& db, qint64 number);

}  // namespace vantora
