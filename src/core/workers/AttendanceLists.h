#pragma once

#include <QDate>
#include <QString>

#include "common/Money.h"
#include "data/Statement.h"
#include "reports/Report.h"

namespace vantora {

class Database;
struct Session;

// The lists, totals and reports of the attendance screen. Days are compared whole.

// Today's attendance: AttID, WID, Worker Name, Dated, Status, Wages, Remarks, by AttID.
Statement TodaysAttendance(const QDate& today);
// "Daily Wages": the wages of today's rows.
Money DailyWages(Database& db, const QDate& today);
// "Attendance Report" for today: rptDailyAtt with ID, Name, Date, Status, Wages and their total.
Report rptDailyAtt(Database& db, const Session& session, const QString& dataDir,
                   const QDate& today);

// A worker's running account, newest first: TDate, Wages, Paid, Rec, AdvDed.
Statement WorkerHistory(qint64 worker);
struct HistoryTotals {
    Money wages, received, total, paid,
        balance;  // total = wages + received; balance = total - paid
};
HistoryTotals WorkerHistoryTotals(Database& db, qint64 worker);

// The "Attendance Report" tab: by period (both days whole) or by worker.
struct AttendanceCriteria {
    bool byWorker = false;
    QDate from, to;
    qint64 worker = 0;
    QString workerItem;  // the chosen list entry, for the report's criteria line
};
// AttID, WID, Worker Name, Dated, Status, Wages, Remarks, by AttID.
Statement AttendanceList(const AttendanceCriteria& criteria);
// "Total Wages Today": the wages over the same rows.
Money AttendanceWages(Database& db, const AttendanceCriteria& criteria);
// rptDailyAtt for the criteria, with its criteria line and the total of wages.
Report rptDailyAtt(Database& db, const Session& session, const QString& dataDir, const QDate& today,
                   const AttendanceCriteria& criteria);

// The "Worker Ledger" tab: a worker's wages, payments and deductions over a period.
struct LedgerCriteria {
    qint64 worker = 0;
    QString workerItem;
    QDate from, to;
};
// Status, TDate, Wages, Paid, Received, Advance Ded; newest first. Payments show the status "...".
Statement WorkerLedger(const LedgerCriteria& criteria);
// rptWRLedger: Date, Wages, Paid, Rec, Adv Ded oldest first with a "TOTAL:" line, the worker, the
// period and his two stored balances.
Report rptWRLedger(Database& db, const Session& session, const QString& dataDir, const QDate& today,
                   const LedgerCriteria& criteria);

// "Reporting Date :" and the day, the field most worker reports carry.
ReportField ReportingDate(const QDate& today);

}  // namespace vantora
