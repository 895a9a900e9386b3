/*
 * Builds and shows the weekly settlement table WeekSummary. FillWeekAttendance checks the period,
 * has FillSql compose a single INSERT ... SELECT for all active workers along with its bound
 * dates, and replaces the table's rows inside one transaction. WeekSummaryGrid and rptWKSummary
 * only read WeekSummary, so they show whatever the last fill left there. The report's from and to
 * dates appear only in its heading line, so a caller fills the table for that period first.
 */
#include "workers/WeekSummary.h"

#include <QSqlQuery>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "workers/AttendanceLists.h"

namespace vantora {
namespace {

using K = ColumnKind;

// The table has seven day columns, D1 to D7, and a period is limited to this many days; the days
// past a shorter period are still written, as '0'.
constexpr int kDays = 7;

// Every refusal of this file is a warning under this one title, focusing DTPS.
Refusal Warn(const char* text) {
    return Refusal{Icon::Warning, QStringLiteral("Workers Summary"), QLatin1String(text),
                   QStringLiteral("DTPS")};
}

// The statement that fills WeekSummary for a period of n days from `from`, with its values.
QString FillSql(const Dialect& d, const QDate& from, int n, QVariantList& params) {
    // Only attendance rows with one of these two statuses mark a day or add wages and overtime;
    // OTDays below counts overtime days from any row.
    const QString counted = QStringLiteral("Status IN ('Present', 'Contract')");
    QString dayFlags, markers, pdays;
    for (int i = 1; i <= kDays; ++i) {
        const QString name = QStringLiteral("D%1").arg(i);
        // Each day of the period gives a flag column in the attendance subquery, a '1' or '0'
        // marker and a term of the PDays sum. For example, n = 3 gives PDays = COALESCE(A.D1, 0) +
        // COALESCE(A.D2, 0) + COALESCE(A.D3, 0) + 0, with the final 0 written after %2, and D4 to
        // D7 fixed at '0'.
        if (i <= n) {
            // MAX over the worker's rows gives 1 when any counted row falls on the day. The day is
            // the half-open range [from + i - 1, from + i), so a WorkDate carrying a time of day
            // still lands on its day.
            dayFlags +=
                QStringLiteral(
                    "MAX(CASE WHEN WorkDate>=? AND WorkDate<? AND %1 THEN 1 ELSE 0 END) AS %2, ")
                    .arg(counted, name);
            // Values are pushed in the order their placeholders appear in the final statement.
            // These day pairs come first because dayFlags sits in the attendance subquery's select
            // list, ahead of its WHERE.
            params << from.addDays(i - 1) << from.addDays(i);
            markers +=
                QStringLiteral("CASE WHEN COALESCE(A.%1, 0)>0 THEN '1' ELSE '0' END, ").arg(name);
            pdays += QStringLiteral("COALESCE(A.%1, 0) + ").arg(name);
        } else {
            markers += QStringLiteral("'0', ");
        }
    }
    // Then come the attendance range and the payments range, both [from, from + n).
    params << from << from.addDays(n) << from << from.addDays(n);
    const QString earned = QStringLiteral("(COALESCE(A.TWages, 0) + COALESCE(A.OTAmount, 0))");
    const QString periodBalance = QStringLiteral("(%1 - COALESCE(P.PRec, 0))").arg(earned);
    const QString broughtForward =
        QStringLiteral("(CASE WHEN W.WBal IS NULL THEN 0 ELSE W.WBal - %1 END)").arg(periodBalance);
    // One arg call with all eight texts fills %1 to %8 in a single pass, so a substituted text is
    // not searched again for markers.
    return QStringLiteral(
               "INSERT INTO WeekSummary (WID, WName, Wages, AdvBal, D1, D2, D3, D4, D5, D6, D7, "
               "PDays, OTDays, "
               "TWages, OTAmount, WKTotal, PRec, WKBal, PWBal, TWgBal) "
               "SELECT W.WID, W.WName, W.Wages, W.AdvBal, %1%2 0, COALESCE(A.OTDays, 0), "
               "COALESCE(A.TWages, 0), "
               "COALESCE(A.OTAmount, 0), %3, COALESCE(P.PRec, 0), %4, %5, %4 + %5 "
               "FROM (QWorkers W LEFT JOIN (SELECT WID, %6"
               "COUNT(DISTINCT CASE WHEN OverTime>0 THEN %7 END) AS OTDays, "
               "SUM(CASE WHEN %8 THEN COALESCE(Wages, 0) ELSE 0 END) AS TWages, "
               "SUM(CASE WHEN %8 THEN COALESCE(OverTime, 0) ELSE 0 END) AS OTAmount "
               "FROM Attendance WHERE WorkDate>=? AND WorkDate<? GROUP BY WID) A ON A.WID = W.WID) "
               "LEFT JOIN (SELECT WID, SUM(COALESCE(AmtPaid, 0)) - SUM(COALESCE(AmtRec, 0)) AS "
               "PRec FROM Payments "
               "WHERE PayDate>=? AND PayDate<? GROUP BY WID) P ON P.WID = W.WID "
               "WHERE W.Act<>0")
        .arg(markers, pdays, earned, periodBalance, broughtForward, dayFlags,
             d.DateOnly(QStringLiteral("WorkDate")), counted);
}

}  // namespace

std::optional<Refusal> FillWeekAttendance(Database& db, const QDate& from, const QDate& to) {
    // An invalid date is refused with the same text as a reversed range.
    if (!from.isValid() || !to.isValid() || from > to) return Warn("Invalid Date Range.");
    // Both ends count. A Monday to the next Sunday gives 6 + 1 = 7 days and is accepted; to the
    // Monday after gives 8 and is refused.
    const qint64 n = from.daysTo(to) + 1;
    if (n > kDays) return Warn("Maximum period is 7 days.");
    QVariantList params;
    // The statement is composed before the transaction starts; the delete and the fill then commit
    // together.
    const QString fill = FillSql(db.dialect(), from, static_cast<int>(n), params);
    Transaction tx(db);
    db.Exec(QStringLiteral("DELETE FROM WeekSummary"));
    db.Exec(fill, params);
    tx.Commit();
    return std::nullopt;
}

// Each entry of kinds belongs to the select column at the same position, 21 of each. Adding or
// moving a column means changing both lists and WeekSummaryWidths together.
Statement WeekSummaryGrid() {
    Statement s;
    s.sql = QStringLiteral(
        "SELECT WID, WName, WType, Wages, AdvBal, D1, D2, D3, D4, D5, D6, D7, PDays, OTDays, "
        "OTAmount, TWages, "
        "WKTotal, PRec, WKBal, PWBal, TWgBal FROM WeekSummary ORDER BY WName, WID");
    s.kinds = {K::Count, K::Text,  K::Text,  K::Money, K::Money, K::Text,   K::Text,
               K::Text,  K::Text,  K::Text,  K::Text,  K::Text,  K::Number, K::Number,
               K::Money, K::Money, K::Money, K::Money, K::Money, K::Money,  K::Money};
    return s;
}

QList<int> WeekSummaryWidths() {
    // S.NO, WID, WName, WType (never filled), Wages, AdvBal, the seven days, PDays, the overtime
    // days and amount (no overtime is entered), TWages, WKTotal, PRec, WKBal, PWBal, TWgBal.
    return {555, 540, 1500, 0, 1215, 825, 440, 440, 440, 440, 440,
            440, 440, 735,  0, 0,    765, 780, 795, 720, 765, 825};
}

Report rptWKSummary(Database& db, const Session& session, const QString& dataDir,
                    const QDate& today, const QDate& from, const QDate& to) {
    Statement s;
    // PDays is cast to the dialect's long type so the Integer "Days" column gets a whole number.
    // The 17 kinds and 17 report columns follow the select's order, with TWages printed as "Wages"
    // and TWgBal as "WNBal".
    s.sql = QStringLiteral(
                "SELECT WID, WType, WName, D1, D2, D3, D4, D5, D6, D7, CAST(PDays AS %1) AS PDays, "
                "TWages, WKTotal, PRec, PWBal, TWgBal, AdvBal FROM WeekSummary ORDER BY WName, WID")
                .arg(db.dialect().CastType(ColType::Long));
    s.kinds = {K::Count, K::Text,  K::Text,  K::Text,  K::Text,  K::Text,
               K::Text,  K::Text,  K::Text,  K::Text,  K::Count, K::Money,
               K::Money, K::Money, K::Money, K::Money, K::Money};
    const CellFormat money = CellFormat::MoneyWhole;
    QList<ReportColumn> columns = {{QStringLiteral("WID"), CellFormat::Integer},
                                   {QStringLiteral("Type")},
                                   {QStringLiteral("Name")}};
    for (int i = 1; i <= kDays; ++i)
        columns << ReportColumn{QStringLiteral("D%1").arg(i), CellFormat::Text, CellAlign::Center};
    columns << ReportColumn{QStringLiteral("Days"), CellFormat::Integer}
            << ReportColumn{QStringLiteral("Wages"), money}
            << ReportColumn{QStringLiteral("Total"), money}
            << ReportColumn{QStringLiteral("Recvd"), money}
            << ReportColumn{QStringLiteral("Pr.Bal"), money}
            << ReportColumn{QStringLiteral("WNBal"), money}
            << ReportColumn{QStringLiteral("AdvBal"), money};
    Report r = ReportFromStatement(db, s, columns);
    SetReportHeader(r, session, dataDir, false);
    r.title = QStringLiteral("Week Summary");
    r.landscape = true;
    r.fields << ReportingDate(today);
    r.headingLines << QStringLiteral("From Date:") + QLatin1Char(' ') + FormatDate(from) +
                          QLatin1Char(' ') + QStringLiteral("To Date:") + QLatin1Char(' ') +
                          FormatDate(to);
    // The footer totals come from a separate sum over the whole table; when no row is returned,
    // both stay at Money's default.
    QSqlQuery q = db.Exec(QStringLiteral("SELECT SUM(TWgBal), SUM(AdvBal) FROM WeekSummary"));
    Money wages, advances;
    if (q.next()) {
        wages = Money::FromDb(q.value(0));
        advances = Money::FromDb(q.value(1));
    }
    q.finish();
    r.footerLines << QStringLiteral("Total Wages Balance : ") + wages.FormatWhole()
                  << QStringLiteral("Total Advances Balance : ") + advances.FormatWhole();
    return r;
}

}  // namespace vantora
