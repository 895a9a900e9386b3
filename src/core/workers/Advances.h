#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// Advances given to the workers, recovered by installments deducted from their later payments. A
// worker has at most one open advance; an advance may be corrected while it is at most 4 days old.

struct AdvanceInput {
    qint64 number = 0;  // AdvID of an advance loaded for correction
    bool isNew = true;
    qint64 worker = 0;
    QString amount;       // whole units as typed
    QString installment;  // "Monthly Installment:"
    QString remarks;      // "Advance amount paid" when left empty
};

qint64 NextAdvanceNumber(Database& db);

// The checks of a save, in order: a worker of the register ("Worker name not found."), no other
// open advance of his (error "The selected worker has already a running advance. Can not save
// another one.", title "Running Advance"), an amount above 0 ("The advance amount must be
// enetered.", title "Advance"), an installment above 0 ("The advance monthly recovery must be
// enetered.", title "Installment") and not above the amount ("Monthly Installment must not be
// greater that Total Amount.", title "Installment"), amounts a box takes, a stored advance at most
// 4 days away from today (error "Advances older than 4 days cannot be changed.", title "Old
// Advance"), and remarks the column holds.
std::optional<Refusal> ValidateAdvance(Database& db, const AdvanceInput& input, const QDate& today);
// "Do you want to save this record?" titled "Advances", No the default.
Refusal SaveAdvanceQuestion();
// One transaction: takes the worker's turn, checks again (WorkerRefused), writes the advance (a
// new one dated today and open; a stored one keeps its date and its open or closed state) and
// recomputes the worker balances. Returns the advance's number.
qint64 SaveAdvance(Database& db, const AdvanceInput& input, const QDate& today);

struct LoadedAdvance {
    AdvanceInput input;
    QDate date;
};
std::optional<LoadedAdvance> LoadAdvance(Database& db, qint64 number);

// The open advances: WID, WName, AdvID, Dated, AdvAmount, InstAmount, Remarks, by name.
Statement OpenAdvances();
// A worker's advances, newest first: AdvID, Dated, Amount, Inst, Status ("Active"/"Closed"),
// AdvBal (the full amount while nothing was deducted), Remarks.
Statement WorkerAdvances(qint64 worker);
// The installments recovered for an advance: PayID, Rec_Date, Received, Remarks, newest first.
Statement AdvanceRecoveries(qint64 advance);

// rptAdvRec, "Recovery in Advance": the advance's figures and its recoveries oldest first with
// their total. Nothing when there is no such advance.
std::optional<Report> rptAdvRec(Database& db, const Session& session, const QString& dataDir,
                                const QDate& today, qint64 advance);

}  // namespace vantora
