/*
 * Reads the figures behind the dashboard charts: monthly gross profit and expenses, each share
 * holder's current capital, and the deals made per month. The monthly readers join their tables to
 * a CalendarMonths table built by MonthsOf and group by its YY and MM. That table holds either the
 * twelve months of a year or every month between the earliest and latest date found in the named
 * columns. ReadMonthlyProfit gathers the partial sums of several queries into one map keyed
 * "yyyy-mm", so a month is present when any of them returns a row for it.
 */
#include "reports/ChartData.h"

#include <QDateTime>
#include <QMap>
#include <QSqlQuery>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "recovery/RecoverySplitSql.h"
#include "reports/CalendarMonths.h"

namespace vantora {
namespace {

// Zero-padded so that string order is time order: year 2025 and month 3 give "2025-03".
QString MonthKey(int year, int month) {
    return QStringLiteral("%1-%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

// The months of the year, or for every year (0 or less) those from the earliest to the latest
// moment of the given columns ("CustAcc.VDate").
CalendarMonths MonthsOf(Database& db, int year, const QStringList& columns) {
    // With a year given, the months from 1 January to 31 December of that year are bound and no
    // date is looked up.
    if (year > 0) return CalendarMonthsTable(db.dialect(), QDate(year, 1, 1), QDate(year, 12, 31));
    QDate first, last;
    for (const QString& column : columns) {
        // Each entry is split at its first dot into a table and a column, and both are put into
        // the SQL text as they stand.
        const QString table = column.section(QLatin1Char('.'), 0, 0);
        const QString name = column.section(QLatin1Char('.'), 1);
        QSqlQuery q = db.Exec(QStringLiteral("SELECT MIN(%1), MAX(%1) FROM %2").arg(name, table));
        // The isValid checks skip any bound that does not read as a date. If no column has a date,
        // first and last stay invalid and the months table comes out empty.
        if (!q.next()) continue;
        const QDate low = DateFromDb(q.value(0)), high = DateFromDb(q.value(1));
        if (low.isValid() && (!first.isValid() || low < first)) first = low;
        if (high.isValid() && (!last.isValid() || high > last)) last = high;
    }
    return CalendarMonthsTable(db.dialect(), first, last);
}

}  // namespace

std::vector<ProfitMonth> ReadMonthlyProfit(Database& db, int year) {
    const Dialect& d = db.dialect();
    const QString money = d.CastType(ColType::Money);
    const CalendarMonths months =
        MonthsOf(db, year, {QStringLiteral("CustAcc.VDate"), QStringLiteral("Expenses.dat")});
    QMap<QString, ProfitMonth> byMonth;
    // Adds an amount to one field of a month's entry, creating the entry on first use. The key is
    // set on every call, so a newly made entry always has it. Example: rows for 2025-03 of 100 and
    // then 40 leave its grossProfit at 140.
    const auto add = [&byMonth](int y, int m, Money ProfitMonth::*field, Money amount) {
        ProfitMonth& month = byMonth[MonthKey(y, m)];
        month.key = MonthKey(y, m);
        month.*field += amount;
    };
    // The profit stored with each recovery when it was posted, and how many recoveries of the
    // month have none stored yet.
    bool missing = false;
    // Per month, sums the Profit stored on the CustAcc lines with LOC = 2 and counts those lines
    // whose Profit is NULL. COALESCE turns a month whose lines all lack a profit into 0 rather
    // than NULL.
    QSqlQuery stored = db.Exec(
        QStringLiteral("SELECT M.YY, M.MM, CAST(COALESCE(SUM(A.Profit), 0) AS %1), "
                       "SUM(CASE WHEN A.Profit IS NULL THEN 1 ELSE 0 END) FROM (%2) M "
                       "INNER JOIN CustAcc A ON A.VDate >= M.MonthStart AND A.VDate < M.MonthEnd "
                       "WHERE A.LOC = 2 GROUP BY M.YY, M.MM")
            .arg(money, months.sql),
        months.params);
    while (stored.next()) {
        add(stored.value(0).toInt(), stored.value(1).toInt(), &ProfitMonth::grossProfit,
            Money::FromDb(stored.value(2)));
        // One line without a stored profit in any month is enough to run the second query, and
        // that query covers every month of the range.
        missing = missing || stored.value(3).toLongLong() > 0;
    }
    // Those are worked out the way posting works out the split.
    if (missing) {
        // Only lines whose Profit is NULL are selected, so no line is counted by both queries. The
        // LEFT JOIN keeps a line whose deal row is absent, with NULL deal figures.
        // RecoverySplitSql is asked for YY, MM and SplitProfit.
        const QString split = RecoverySplitSql(
            d,
            QStringLiteral(
                "SELECT M.YY, M.MM, A.AmtRec AS SplitReceived, D.FinAmt AS SplitFinanced, "
                "D.M_Inst AS SplitInstallment, D.Months AS SplitMonths FROM (%1) M "
                "INNER JOIN CustAcc A ON A.VDate >= M.MonthStart AND A.VDate < M.MonthEnd "
                "LEFT JOIN Deals D ON D.DLID = A.DLID WHERE A.LOC = 2 AND A.Profit IS NULL")
                .arg(months.sql),
            QStringLiteral("YY, MM, SplitProfit"));
        // The worked-out profits are summed per month and added into grossProfit, on top of the
        // stored ones for the same month.
        QSqlQuery worked =
            db.Exec(QStringLiteral("SELECT S.YY, S.MM, CAST(COALESCE(SUM(S.SplitProfit), 0) AS %1) "
                                   "FROM (%2) S GROUP BY S.YY, S.MM")
                        .arg(money, split),
                    months.params);
        while (worked.next())
            add(worked.value(0).toInt(), worked.value(1).toInt(), &ProfitMonth::grossProfit,
                Money::FromDb(worked.value(2)));
    }
    // Expenses are summed from QExpenses on its dat column, although the month range was taken
    // from Expenses.dat. A month with expenses and no recoveries still gets an entry, with
    // grossProfit left at its default.
    QSqlQuery expenses = db.Exec(
        QStringLiteral("SELECT M.YY, M.MM, CAST(SUM(E.Amount) AS %1) FROM (%2) M "
                       "INNER JOIN QExpenses E ON E.dat >= M.MonthStart AND E.dat < M.MonthEnd "
                       "GROUP BY M.YY, M.MM")
            .arg(money, months.sql),
        months.params);
    while (expenses.next())
        add(expenses.value(0).toInt(), expenses.value(1).toInt(), &ProfitMonth::expenses,
            Money::FromDb(expenses.value(2)));
    // A QMap keeps its keys in ascending order, which for "yyyy-mm" is the order of time.
    return std::vector<ProfitMonth>(byMonth.begin(), byMonth.end());
}

// The SQL already keeps only positive capital and orders it largest first, with ties broken by
// SHID. The check after reading repeats the positive filter on the Money value.
std::vector<CapitalSlice> ReadCapitalSlices(Database& db) {
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT SHName, CurrentCapital FROM QCapitalLog WHERE "
                               "CurrentCapital > 0 ORDER BY CurrentCapital DESC, SHID"));
    std::vector<CapitalSlice> slices;
    while (q.next()) {
        const Money capital = Money::FromDb(q.value(1));
        if (capital > Money()) slices.push_back({q.value(0).toString().trimmed(), capital});
    }
    return slices;
}

// With a year of 0 or less the months span every year, but the rows are grouped by month number
// only. Deals from the same month of different years therefore add up into one count.
std::array<qint64, 12> ReadMonthlyDeals(Database& db, int year) {
    const CalendarMonths months = MonthsOf(db, year, {QStringLiteral("Deals.DlDate")});
    QSqlQuery q = db.Exec(
        QStringLiteral("SELECT M.MM, COUNT(D.DLID) FROM (%1) M INNER JOIN Deals D "
                       "ON D.DlDate >= M.MonthStart AND D.DlDate < M.MonthEnd GROUP BY M.MM")
            .arg(months.sql),
        months.params);
    std::array<qint64, 12> counts{};
    while (q.next()) {
        const int month = q.value(0).toInt();
        // A month number outside 1 to 12, such as a NULL that reads as 0, is dropped rather than
        // used as an index into the array.
        if (month >= 1 && month <= 12)
            counts[static_cast<size_t>(month - 1)] = q.value(1).toLongLong();
    }
    return counts;
}

}  // namespace vantora
