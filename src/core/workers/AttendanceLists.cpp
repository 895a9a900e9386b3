/*
 * Builds the SQL statements, wage totals and printable reports behind the attendance and
 * worker-ledger screens. Each list function fills a Statement with its SQL text, the bound values
 * in placeholder order and one column kind per selected column. The report functions pass such a
 * Statement to ReportFromStatement, then add the header, title, reporting date and criteria lines.
 * Condition and LedgerCondition return a WHERE fragment and append its values to the list the
 * statement binds, so the text and the values stay in step. A period's upper bound is the day
 * after its last day, so the last day counts whole.
 */
#include "workers/AttendanceLists.h"

#include <QSqlQuery>

#include "common/DateFormats.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "workers/WorkerCommon.h"

namespace vantora {
namespace {

using K = ColumnKind;

// The rows of the period, both days whole, or of the worker; after "WHERE".
QString Condition(const AttendanceCriteria& c, QVariantList& params) {
    // By worker, the dates are ignored and every day of the worker is listed.
    if (c.byWorker) {
        params << c.worker;
        return QStringLiteral("WID=?");
    }
    // The bound is half-open: from 1 March to 3 March binds 1 March and 4 March, so a row stamped
    // late on 3 March still passes WorkDate<4 March.
    params << c.from << c.to.addDays(1);
    return QStringLiteral("WorkDate>=? AND WorkDate<?");
}

QString LedgerCondition(const LedgerCriteria& c, QVariantList& params) {
    // The values are appended in placeholder order: worker first, then the two period bounds.
    params << c.worker << c.from << c.to.addDays(1);
    return QStringLiteral("WID=? AND Dated>=? AND Dated<?");
}

Report AttendanceReport(Database& db, const Session& session, const QString& dataDir,
                        const QDate& today, const Statement& rows) {
    // The headings label the statement's columns in order; Wages alone carries the trailing true
    // flag.
    Report r = ReportFromStatement(
        db, rows,
        {{QStringLiteral("ID"), CellFormat::Integer},
         {QStringLiteral("Name")},
         {QStringLiteral("Date"), CellFormat::Date},
         {QStringLiteral("Status")},
         {QStringLiteral("Wages"), CellFormat::MoneyWhole, CellAlign::Auto, true}});
    SetReportHeader(r, session, dataDir, false);
    r.title = QStringLiteral("Attendance Report");
    r.fields << ReportingDate(today);
    return r;
}

}  // namespace

// The payments reports use this function as well, so a change here alters both kinds of report.
ReportField ReportingDate(const QDate& today) {
    return {QStringLiteral("Reporting Date :"), FormatDate(today)};
}

// Today runs from today's midnight up to, but not including, tomorrow's.
Statement TodaysAttendance(const QDate& today) {
    Statement s;
    s.sql = QStringLiteral(
        "SELECT AttID, WID, WName AS \"Worker Name\", WorkDate AS Dated, Status, Wages, Remarks "
        "FROM QAttendance "
        "WHERE WorkDate>=? AND WorkDate<? ORDER BY AttID");
    s.params = {today, today.addDays(1)};
    // There is one kind per selected column, in SELECT order, so a column added to the query needs
    // a kind here too.
    s.kinds = {K::Count, K::Count, K::Text, K::Date, K::Text, K::Money, K::Text};
    s.pageable = true;
    return s;
}

// The sum reads the Attendance table over the same one-day range as TodaysAttendance.
Money DailyWages(Database& db, const QDate& today) {
    return SumColumn(
        db, QStringLiteral("SELECT SUM(Wages) FROM Attendance WHERE WorkDate>=? AND WorkDate<?"),
        {today, today.addDays(1)});
}

Report rptDailyAtt(Database& db, const Session& session, const QString& dataDir,
                   const QDate& today) {
    Statement s;
    s.sql = QStringLiteral(
        "SELECT WID, WName, WorkDate AS Dated, Status, Wages, OverTime FROM QAttendance "
        "WHERE WorkDate>=? AND WorkDate<? ORDER BY AttID");
    s.params = {today, today.addDays(1)};
    s.kinds = {K::Count, K::Text, K::Date, K::Text, K::Money, K::Money};
    return AttendanceReport(db, session, dataDir, today, s);
}

// There is no date bound, so the worker's whole history is listed.
Statement WorkerHistory(qint64 worker) {
    Statement s;
    s.sql = QStringLiteral(
        "SELECT Dated AS TDate, Wages, Paid, Rec, AdvDed FROM QWLedger WHERE WID=? ORDER BY Dated "
        "DESC");
    s.params = {worker};
    s.kinds = {K::Date, K::Money, K::Money, K::Money, K::Money};
    return s;
}

// The three sums come from one aggregate row over the worker's ledger view.
HistoryTotals WorkerHistoryTotals(Database& db, qint64 worker) {
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT SUM(Wages), SUM(Rec), SUM(Paid) FROM QWLedger WHERE WID=?"),
                {worker});
    HistoryTotals t;
    if (q.next()) {
        t.wages = Money::FromDb(q.value(0));
        t.received = Money::FromDb(q.value(1));
        t.paid = Money::FromDb(q.value(2));
    }
    // finish releases the result set before the derived figures are worked out.
    q.finish();
    // For example, wages 5000, received 1000 and paid 4500 give a total of 6000 and a balance of
    // 1500.
    t.total = t.wages + t.received;
    t.balance = t.total - t.paid;
    return t;
}

// Condition writes its values into s.params while the text for %1 is built, so the placeholders
// and their values match.
Statement AttendanceList(const AttendanceCriteria& criteria) {
    Statement s;
    s.sql = QStringLiteral(
                "SELECT AttID, WID, WName AS \"Worker Name\", WorkDate AS Dated, Status, Wages, "
                "Remarks "
                "FROM QAttendance WHERE %1 ORDER BY AttID")
                .arg(Condition(criteria, s.params));
    s.kinds = {K::Count, K::Count, K::Text, K::Date, K::Text, K::Money, K::Text};
    s.pageable = true;
    return s;
}

// This uses the same Condition as AttendanceList, so the total covers exactly the listed rows,
// read from the Attendance table.
Money AttendanceWages(Database& db, const AttendanceCriteria& criteria) {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT SUM(Wages) FROM Attendance WHERE %1")
                            .arg(Condition(criteria, params));
    return SumColumn(db, sql, params);
}

// This overload takes its rows from the criteria instead of today, and adds a line naming them.
Report rptDailyAtt(Database& db, const Session& session, const QString& dataDir, const QDate& today,
                   const AttendanceCriteria& criteria) {
    Statement s;
    s.sql = QStringLiteral(
                "SELECT WID, WName, WorkDate AS Dated, Status, Wages FROM QAttendance WHERE %1 "
                "ORDER BY AttID")
                .arg(Condition(criteria, s.params));
    s.kinds = {K::Count, K::Text, K::Date, K::Text, K::Money};
    Report r = AttendanceReport(db, session, dataDir, today, s);
    // By worker, the line names the chosen list entry. Otherwise it shows both ends of the period
    // as chosen, not the day-after bound.
    r.headingLines << (criteria.byWorker
                           ? QStringLiteral("Worker : ") + criteria.workerItem
                           : QStringLiteral("From Date : ") + FormatDate(criteria.from) +
                                 QStringLiteral(" To : ") + FormatDate(criteria.to));
    return r;
}

// Rows come newest first; the period uses LedgerCondition's half-open range.
Statement WorkerLedger(const LedgerCriteria& criteria) {
    Statement s;
    s.sql = QStringLiteral(
                "SELECT Status, Dated AS TDate, Wages, Paid, Rec AS Received, AdvDed AS \"Advance "
                "Ded\" "
                "FROM QWLedger WHERE %1 ORDER BY Dated DESC")
                .arg(LedgerCondition(criteria, s.params));
    s.kinds = {K::Text, K::Date, K::Money, K::Money, K::Money, K::Money};
    return s;
}

// Unlike WorkerLedger, the rows run oldest first so the printed totals follow the ledger's order.
Report rptWRLedger(Database& db, const Session& session, const QString& dataDir, const QDate& today,
                   const LedgerCriteria& criteria) {
    Statement s;
    s.sql = QStringLiteral(
                "SELECT Dated, Wages, Paid, Rec, AdvDed FROM QWLedger WHERE %1 ORDER BY Dated")
                .arg(LedgerCondition(criteria, s.params));
    s.kinds = {K::Date, K::Money, K::Money, K::Money, K::Money};
    const CellFormat money = CellFormat::MoneyWhole;
    Report r = ReportFromStatement(db, s,
                                   {{QStringLiteral("Date"), CellFormat::Date},
                                    {QStringLiteral("Wages"), money, CellAlign::Auto, true},
                                    {QStringLiteral("Paid"), money, CellAlign::Auto, true},
                                    {QStringLiteral("Rec"), money, CellAlign::Auto, true},
                                    {QStringLiteral("Adv Ded"), money, CellAlign::Auto, true}});
    SetReportHeader(r, session, dataDir, false);
    r.title = QStringLiteral("Worker Ledger");
    r.totalsLabel = QStringLiteral("TOTAL:");
    r.fields << ReportingDate(today);
    r.headingLines << QStringLiteral("Worker : ") + criteria.workerItem
                   << QStringLiteral("From Date : ") + FormatDate(criteria.from) +
                          QStringLiteral(" To Date : ") + FormatDate(criteria.to);
    // The footer balances are the worker's stored totals, not limited to the chosen period.
    const WorkerBalanceFigures balances = StoredWorkerBalances(db, criteria.worker);
    r.footerLines << QStringLiteral("Total Wages Balance : ") + balances.wages.FormatWhole()
                  << QStringLiteral("Total Balance in Advance: ") + balances.advance.FormatWhole();
    return r;
}

}  // namespace vantora
