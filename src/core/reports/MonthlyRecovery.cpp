/*
 * Builds and reads the monthly recovery summary. A single statement joins a table of the calendar
 * months the range touches with the customer account lines, groups them by month and adds up
 * installments received and cash adjustments. The reader turns each result row into a
 * MonthlyRecoveryRow by column position, TotalsOf adds the rounded amounts for the totals line,
 * and MonthsBetween counts month boundaries.
 */
#include "reports/MonthlyRecovery.h"

#include <QDateTime>
#include <QSqlQuery>

#include "data/Database.h"
#include "data/Dialect.h"
#include "reports/CalendarMonths.h"

namespace vantora {

namespace {

// "Mar-2025" of a year and a month column.
QString MonthText(const Dialect& d, const QString& year, const QString& month) {
    // Month 3 with year 2025 gives CASE … WHEN 3 THEN 'Mar' … END, joined to '-' and the year as
    // text: "Mar-2025".
    QString names = QStringLiteral("CASE %1").arg(month);
    const char* const abbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        names +=
            QStringLiteral(" WHEN %1 THEN '%2'").arg(m + 1).arg(QLatin1String(abbreviations[m]));
    names += QStringLiteral(" END");
    return QStringLiteral("(%1 || '-' || %2)").arg(names, d.ToText(year));
}

}  // namespace

Statement MonthlyRecoveryStatement(const Dialect& d, const QDate& from, const QDate& to) {
    const QString money = d.CastType(ColType::Money);
    // One pass over the lines of the whole months the range touches. A line counts towards the
    // amounts when it lies between the first moment of `from` and the last of `to` and its deal is
    // not cancelled; the deals and customers that paid count over the whole month.
    const QString kept = QStringLiteral(
        "A.VDate >= ? AND A.VDate < ? AND A.DLID NOT IN (SELECT DLID FROM Deals WHERE Status = 0 "
        "OR Status IS NULL)");
    // The upper bound is midnight after `to`, compared with <, so for 2025-03-10 to 2025-03-20 a
    // line at 23:59 on the 20th still counts.
    const QVariantList range = {QDateTime(from, QTime(0, 0)),
                                QDateTime(to.addDays(1), QTime(0, 0))};
    const CalendarMonths months = CalendarMonthsTable(d, from, to);
    Statement s;
    // The inner join drops months with no lines, and T.Kept > 0 drops months whose lines all lie
    // outside the range or belong to cancelled deals.
    s.sql =
        QStringLiteral(
            "SELECT ROW_NUMBER() OVER (ORDER BY T.YY, T.MM) AS \"SN\", %1 AS \"Month\", T.Deals AS "
            "\"Deals\", "
            "T.Customers AS \"Customers\", T.Recovery AS \"Recovery\", T.CashAdj AS "
            "\"Adjustment\", "
            "T.Recovery - T.CashAdj AS \"Net\" "
            "FROM (SELECT M.YY, M.MM, COUNT(DISTINCT CASE WHEN A.LOC = 2 THEN A.DLID END) AS "
            "Deals, "
            "COUNT(DISTINCT CASE WHEN A.LOC = 2 THEN A.CID END) AS Customers, "
            "CAST(COALESCE(SUM(CASE WHEN A.LOC = 2 AND %2 THEN A.AmtRec END), 0) AS %3) AS "
            "Recovery, "
            "CAST(COALESCE(SUM(CASE WHEN A.LOC = 3 AND %2 THEN A.AmtDue END), 0) AS %3) AS "
            "CashAdj, "
            "SUM(CASE WHEN %2 THEN 1 ELSE 0 END) AS Kept "
            "FROM (%4) M INNER JOIN CustAcc A ON A.VDate >= M.MonthStart AND A.VDate < M.MonthEnd "
            "GROUP BY M.YY, M.MM) T WHERE T.Kept > 0 ORDER BY T.YY, T.MM")
            .arg(MonthText(d, QStringLiteral("T.YY"), QStringLiteral("T.MM")), kept, money,
                 months.sql);
    // Placeholders bind in text order: the kept condition appears three times, each with the two
    // range bounds, before the months table, whose parameters come last.
    s.params = range + range + range + months.params;
    using K = ColumnKind;
    s.kinds = {K::Count, K::Text, K::Count, K::Count, K::Money, K::Money, K::Money};
    return s;
}

std::vector<MonthlyRecoveryRow> BuildMonthlyRecovery(Database& db, const QDate& from,
                                                     const QDate& to) {
    const Statement s = MonthlyRecoveryStatement(db.dialect(), from, to);
    QSqlQuery q = db.Exec(s.sql, s.params);
    std::vector<MonthlyRecoveryRow> rows;
    while (q.next()) {
        MonthlyRecoveryRow row;
        // The values are read by position, so they must stay in the SELECT's order.
        row.sn = q.value(0).toLongLong();
        row.month = q.value(1).toString();
        row.deals = q.value(2).toLongLong();
        row.customers = q.value(3).toLongLong();
        row.recovery = Money::FromDb(q.value(4));
        row.cashAdj = Money::FromDb(q.value(5));
        row.netRecovery = Money::FromDb(q.value(6));
        rows.push_back(std::move(row));
    }
    return rows;
}

MonthlyRecoveryTotals TotalsOf(const std::vector<MonthlyRecoveryRow>& rows) {
    MonthlyRecoveryTotals totals;
    for (const MonthlyRecoveryRow& row : rows) {
        // Each amount is rounded before it is added, so 100.5 and 100.5 total 202, not 201.
        totals.recovery += RoundHalfAwayFromZero(row.recovery);
        totals.cashAdj += RoundHalfAwayFromZero(row.cashAdj);
        totals.netRecovery += RoundHalfAwayFromZero(row.netRecovery);
    }
    return totals;
}

int MonthsBetween(const QDate& from, const QDate& to) {
    // Days are ignored: 2024-12-15 to 2025-01-14 gives 12 + (1 - 12) = 1. A `to` in an earlier
    // month gives a negative count.
    return (to.year() - from.year()) * 12 + (to.month() - from.month());
}

}  // namespace vantora
