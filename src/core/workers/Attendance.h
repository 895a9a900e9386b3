#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/Money.h"
#include "common/Refusal.h"

namespace vantora {

class Database;

// A worker's day: present with his wage, or absent with none. A worker has one row a day, and a
// day can be entered, changed or deleted only while it is less than 4 days before today (today
// and the three days before it, and any later day).

extern const QString kPresent;  // "Present"
extern const QString kAbsent;   // "Absent"

// The form the row comes from: the daily entry line, or the correction of a recorded day.
enum class AttendanceForm { Daily, Edit };

struct AttendanceInput {
    qint64 number = 0;  // AttID of a row loaded for correction
    bool isNew = true;  // a new row takes its number when saved
    qint64 worker = 0;
    QDate date;
    QString status;   // "Present" or "Absent"; nothing chosen counts as present
    QString wages;    // the wage box: the worker's daily wage when present
    QString remarks;  // "..." when left empty
};

qint64 NextAttendanceNumber(Database& db);

// The checks of a save, in order: a worker of the register ("Worker name not found."), a day
// inside the correction window for the row's new day and, for a stored row, its old day
// ("Previous attendance can't be changed.", title "Old Attendance"), a present day with a wage
// ("Worker wages can not be zero. Adjust wages first and then try to save.", title "Wages"), on the
// edit form a stored row ("No record found to edit", title "No Record"), then no other row of the
// worker on the day (error, title "Duplicate": "Attendance of this worker is already saved for the
// date." on the daily form, "Another record is already saved for the this worker for the date." on
// the edit form), and remarks the column holds.
std::optional<Refusal> ValidateAttendance(Database& db, const AttendanceInput& input,
                                          const QDate& today, AttendanceForm form);

// One transaction: takes the worker's turn, checks again (WorkerRefused), writes the row (a stored
// one is updated, else a new one takes the next number) with the wage of a present day or 0,
// OverTime 0 and CTID 0, and recomputes the worker balances. Returns the row's number.
qint64 SaveAttendance(Database& db, const AttendanceInput& input, const QDate& today,
                      AttendanceForm form);

std::optional<AttendanceInput> LoadAttendance(Database& db, qint64 number);

// A stored row whose day is inside the correction window may be deleted; nothing when there is
// no such row to delete (the screen then does nothing).
struct AttendanceDeletion {
    bool exists = false;
    std::optional<Refusal> refusal;
};
AttendanceDeletion CheckAttendanceDeletable(Database& db, qint64 number, const QDate& today);
// "Do you want to delete this record?" titled "Delete", with No the default.
Refusal DeleteAttendanceQuestion();
// One transaction: checks again (WorkerRefused), deletes the row and recomputes the worker
// balances.
void DeleteAttendance(Database& db, qint64 number, const QDate& today);

}  // namespace vantora
