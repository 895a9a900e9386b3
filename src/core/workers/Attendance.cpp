/*
 * Validates, saves, loads and deletes attendance rows for two forms, the daily entry and the edit
 * form. The two share one set of checks and differ only in the control names and duplicate message
 * they report. Check runs from ValidateAttendance for display, and again from SaveAttendance
 * inside a transaction after HoldWorker; DeleteAttendance likewise holds the worker and re-checks
 * before deleting. Each write recomputes the worker balances before committing. Once a day is
 * closed by kClosedAfterDays, no attendance can be saved into it, changed on it or deleted from
 * it.
 */
#include "workers/Attendance.h"

#include <QSqlQuery>

#include "common/DateFormats.h"
#include "common/TypedAmounts.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/TextLengths.h"
#include "workers/WorkerBalances.h"
#include "workers/WorkerCommon.h"

namespace vantora {

// The two status texts written to the Status column; any other typed status saves as Present.
const QString kPresent = QStringLiteral("Present");
const QString kAbsent = QStringLiteral("Absent");

namespace {

// Days older than this many days before today are closed.
constexpr qint64 kClosedAfterDays = 4;

// The control names each form reports in a refusal, and its message for a duplicate day.
struct FormNames {
    const char* worker;
    const char* date;
    const char* wages;
    const char* remarks;
    const char* duplicate;
};

FormNames NamesOf(AttendanceForm form) {
    // Any form other than Daily gets the edit form's names.
    if (form == AttendanceForm::Daily)
        return {"Combo2", "DTP", "Text3", "Text5",
                "Attendance of this worker is already saved for the date."};
    return {"Combo5", "DTPE", "Text2", "Text6",
            "Another record is already saved for the this worker for the date."};
}

bool Closed(const QDate& date, const QDate& today) {
    // Example: a DaysBefore of 4 is closed and one of 3 is still open. Unlike advances, no abs is
    // taken.
    return DaysBefore(date, today) >= kClosedAfterDays;
}

Refusal OldAttendance(const char* focus) {
    return Refusal{Icon::Warning, QStringLiteral("Old Attendance"),
                   QStringLiteral("Previous attendance can't be changed."), QLatin1String(focus)};
}

bool IsAbsent(const QString& status) {
    // Case and surrounding blanks are ignored, so " absent " counts as absent; anything else
    // counts as present.
    return status.trimmed().compare(kAbsent, Qt::CaseInsensitive) == 0;
}

QString RemarksOf(const AttendanceInput& in) {
    const QString t = in.remarks.trimmed();
    // Blank remarks are both length-checked and stored as "...".
    return t.isEmpty() ? QStringLiteral("...") : t;
}

struct StoredDay {
    bool exists = false;
    QDate date;
};

StoredDay ReadStored(Database& db, qint64 number) {
    StoredDay stored;
    // Numbers of 0 or below are not looked up and read as no stored row.
    if (number <= 0) return stored;
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT WorkDate FROM Attendance WHERE AttID=?"), {number});
    if (q.next()) {
        stored.exists = true;
        stored.date = DateFromDb(q.value(0));
    }
    q.finish();
    return stored;
}

// The checks; the wage to store when they pass.
std::optional<Refusal> Check(Database& db, const AttendanceInput& in, const QDate& today,
                             AttendanceForm form, Money& wage) {
    const FormNames names = NamesOf(form);
    if (in.worker <= 0 || !WorkerDailyWage(db, in.worker))
        return WorkerNotFound(QLatin1String(names.worker));
    const StoredDay stored = in.isNew ? StoredDay{} : ReadStored(db, in.number);
    // Both the new date and, for a stored row, its old date must be open, so a row can be moved
    // neither into a closed day nor out of one.
    if (!in.date.isValid() || Closed(in.date, today) ||
        (stored.exists && Closed(stored.date, today)))
        return OldAttendance(names.date);
    // An absent day stores a zero wage, and the typed wages are not read.
    if (IsAbsent(in.status)) {
        wage = Money();
    } else {
        const std::optional<Money> typed = TypedAmount(in.wages.trimmed());
        if (!typed) return AmountTooLarge(QStringLiteral("Wages"), QLatin1String(names.wages));
        if (*typed <= Money())
            return Refusal{
                Icon::Warning, QStringLiteral("Wages"),
                QStringLiteral(
                    "Worker wages can not be zero. Adjust wages first and then try to save."),
                QLatin1String(names.wages)};
        wage = *typed;
    }
    // Only the edit form needs an existing row; the daily form saves a row that has gone as a new
    // one.
    if (form == AttendanceForm::Edit && !stored.exists)
        return Refusal{Icon::Warning,
                       QStringLiteral("No Record"),
                       QStringLiteral("No record found to edit"),
                       {}};
    const qint64 self = stored.exists ? in.number : 0;
    // The date is matched as the range from its start to the next day's start, so any time on that
    // day matches. The row itself is excluded only when it is stored; otherwise 0 is bound.
    const bool others =
        db.Scalar(QStringLiteral("SELECT 1 FROM Attendance WHERE WID=? AND WorkDate>=? "
                                 "AND WorkDate<? AND AttID<>?"),
                  {in.worker, in.date, in.date.addDays(1), self})
            .isValid();
    if (others)
        return Refusal{Icon::Error, QStringLiteral("Duplicate"), QLatin1String(names.duplicate),
                       QLatin1String(names.date)};
    return CheckTextLengths({{RemarksOf(in), "Attendance", "Remarks", "Remarks", names.remarks}});
}

}  // namespace

qint64 NextAttendanceNumber(Database& db) {
    return NextNumber(db, QStringLiteral("Attendance"), QStringLiteral("AttID"));
}

std::optional<Refusal> ValidateAttendance(Database& db, const AttendanceInput& input,
                                          const QDate& today, AttendanceForm form) {
    Money wage;
    return Check(db, input, today, form, wage);
}

qint64 SaveAttendance(Database& db, const AttendanceInput& in, const QDate& today,
                      AttendanceForm form) {
    Transaction tx(db);
    HoldWorker(db, in.worker);
    Money wage;
    if (auto refusal = Check(db, in, today, form, wage)) throw WorkerRefused(*refusal);
    // Status is normalised to one of the two texts before it is stored.
    const QString status = IsAbsent(in.status) ? kAbsent : kPresent;
    qint64 number = in.number;
    // The stored row is read again because Check does not return it. A loaded row that has gone is
    // inserted under a new number.
    if (!in.isNew && ReadStored(db, in.number).exists) {
        // An update resets OverTime and CTID to 0 as well as writing the checked wage.
        db.Exec(QStringLiteral("UPDATE Attendance SET WID=?, WorkDate=?, Wages=?, Status=?, "
                               "OverTime=0, Remarks=?, "
                               "\"CTID\"=0 WHERE AttID=?"),
                {in.worker, in.date, wage.ToDb(), status, RemarksOf(in), in.number});
    } else {
        number = InsertNumbered(
            db, QStringLiteral("Attendance"), QStringLiteral("AttID"),
            {QStringLiteral("WID"), QStringLiteral("WorkDate"), QStringLiteral("Wages"),
             QStringLiteral("Status"), QStringLiteral("OverTime"), QStringLiteral("Remarks"),
             QStringLiteral("\"CTID\"")},
            {in.worker, in.date, wage.ToDb(), status, Money().ToDb(), RemarksOf(in), 0});
    }
    // Recomputed inside the transaction, so the balances commit together with the attendance.
    RecomputeWorkerBalances(db);
    tx.Commit();
    return number;
}

std::optional<AttendanceInput> LoadAttendance(Database& db, qint64 number) {
    QSqlQuery q = db.Exec(
        QStringLiteral(
            "SELECT AttID, WID, WorkDate, Status, Wages, Remarks FROM Attendance WHERE AttID=?"),
        {number});
    if (!q.next()) return std::nullopt;
    AttendanceInput in;
    in.number = q.value(0).toLongLong();
    in.isNew = false;
    in.worker = q.value(1).toLongLong();
    in.date = DateFromDb(q.value(2));
    // The status is normalised and the wages formatted plain, so the loaded input passes back
    // through the same checks.
    in.status = IsAbsent(q.value(3).toString()) ? kAbsent : kPresent;
    in.wages = Money::FromDb(q.value(4)).FormatPlain();
    in.remarks = q.value(5).toString();
    q.finish();
    return in;
}

AttendanceDeletion CheckAttendanceDeletable(Database& db, qint64 number, const QDate& today) {
    AttendanceDeletion deletion;
    // A missing row gives exists false and no refusal; a closed one gives the Old Attendance
    // refusal, focused on the edit form's date control.
    const StoredDay stored = ReadStored(db, number);
    deletion.exists = stored.exists;
    if (stored.exists && Closed(stored.date, today)) deletion.refusal = OldAttendance("DTPE");
    return deletion;
}

Refusal DeleteAttendanceQuestion() {
    return Refusal{Icon::Question,
                   QStringLiteral("Delete"),
                   QStringLiteral("Do you want to delete this record?"),
                   {}};
}

void DeleteAttendance(Database& db, qint64 number, const QDate& today) {
    Transaction tx(db);
    // The worker is read first so his turn can be taken before the re-check.
    const QVariant worker =
        db.Scalar(QStringLiteral("SELECT WID FROM Attendance WHERE AttID=?"), {number});
    HoldWorker(db, worker.toLongLong());
    const AttendanceDeletion deletion = CheckAttendanceDeletable(db, number, today);
    if (deletion.refusal) throw WorkerRefused(*deletion.refusal);
    // A row that has gone is left alone: nothing is deleted and the balances are not recomputed.
    if (!deletion.exists) return;
    db.Exec(QStringLiteral("DELETE FROM Attendance WHERE AttID=?"), {number});
    RecomputeWorkerBalances(db);
    tx.Commit();
}

}  // namespace vantora
