/*
 * Builds, as SQL text plus bound values, a small table with one row per calendar month between two
 * dates. It also gives the suffix that keeps a subquery from being merged into the query around
 * it. Each month adds one SELECT of four placeholders, and the SELECTs are joined by UNION ALL.
 * Only the first SELECT names its columns, because a UNION takes its column names from its first
 * branch.
 */
#include "reports/CalendarMonths.h"

#include <QDateTime>
#include <QStringList>

#include "data/Dialect.h"

namespace vantora {

CalendarMonths CalendarMonthsTable(const Dialect& d, const QDate& first, const QDate& last) {
    CalendarMonths months;
    const QString number = d.CastType(ColType::Int);
    const QString moment = d.CastType(ColType::DateTime);
    QStringList rows;
    // An invalid date at either end gives no months. Otherwise the loop starts at the first of
    // first's month, so 15 January to 3 March gives three rows: January, February and March.
    const bool span = first.isValid() && last.isValid();
    for (QDate m(first.year(), first.month(), 1); span && m <= last; m = m.addMonths(1)) {
        rows << (rows.isEmpty()
                     ? QStringLiteral(
                           "SELECT CAST(? AS %1) AS YY, CAST(? AS %1) AS MM, CAST(? AS %2) AS "
                           "MonthStart, CAST(? AS %2) AS MonthEnd")
                     : QStringLiteral(
                           "SELECT CAST(? AS %1), CAST(? AS %1), CAST(? AS %2), CAST(? AS %2)"))
                    .arg(number, moment);
        months.params << m.year() << m.month() << QDateTime(m, QTime(0, 0))
                      << QDateTime(m.addMonths(1), QTime(0, 0));
        ++months.count;
    }
    // No month at all still gives a table, an empty one.
    if (rows.isEmpty())
        rows << QStringLiteral(
                    "SELECT CAST(NULL AS %1) AS YY, CAST(NULL AS %1) AS MM, CAST(NULL AS %2) AS "
                    "MonthStart, "
                    "CAST(NULL AS %2) AS MonthEnd WHERE 1 = 0")
                    .arg(number, moment);
    months.sql = rows.join(QStringLiteral(" UNION ALL "));
    return months;
}

QString KeptApart(const Dialect& d) {
    // SQLite allows OFFSET only after a LIMIT, and LIMIT -1 there means no limit. Other engines
    // take a bare OFFSET 0.
    return d.IsSqlite() ? QStringLiteral(" LIMIT -1 OFFSET 0") : QStringLiteral(" OFFSET 0");
}

}  // namespace vantora
