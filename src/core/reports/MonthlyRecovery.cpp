#include "reports/MonthlyRecovery.h"

#include <QDateTime>
#include <QSqlQuery>

#include "data/Database.h"
#include "data/Dialect.h"

namespace vantora {

namespace {

// "Mar-2025" of a year and a month column.
QString MonthText(const Dialect& d, const QString& year, const QString& month) {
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
    const QString year = d.Year(QStringLiteral("A.VDate"));
    const QString month = d.Month(QStringLiteral("A.VDate"));
    // The range runs from the first moment of `from` to the last of `to`; the counts take the whole
    // months the range touches.
    const QDateTime start(from, QTime(0, 0));
    const QDateTime end(to.addDays(1), QTime(0, 0));
    const QDateTime monthsStart(QDate(from.year(), from.month(), 1), QTime(0, 0));
    const QDateTime monthsEnd(QDate(to.year(), to.month(), 1).addMonths(1), QTime(0, 0));
    Statement s;
    s.sql =
        QStringLiteral(
            "SELECT ROW_NUMBER() OVER (ORDER BY R.YY, R.MM) AS \"SN\", %1 AS \"Month\", "
            "COALESCE(N.Deals, 0) AS \"Deals\", COALESCE(N.Customers, 0) AS \"Customers\", "
            "R.Recovery AS \"Recovery\", R.CashAdj AS \"Adjustment\", R.Recovery - R.CashAdj AS "
            "\"Net\" "
            "FROM (SELECT %2 AS YY, %3 AS MM, "
            "CAST(COALESCE(SUM(CASE WHEN A.LOC = 2 THEN A.AmtRec END), 0) AS %4) AS Recovery, "
            "CAST(COALESCE(SUM(CASE WHEN A.LOC = 3 THEN A.AmtDue END), 0) AS %4) AS CashAdj "
            "FROM CustAcc A INNER JOIN Deals D ON D.DLID = A.DLID "
            "WHERE D.Status <> 0 AND A.VDate >= ? AND A.VDate < ? GROUP BY %2, %3) R "
            "LEFT JOIN (SELECT %2 AS YY, %3 AS MM, COUNT(DISTINCT A.DLID) AS Deals, "
            "COUNT(DISTINCT A.CID) AS Customers FROM CustAcc A "
            "WHERE A.LOC = 2 AND A.VDate >= ? AND A.VDate < ? GROUP BY %2, %3) N "
            "ON N.YY = R.YY AND N.MM = R.MM ORDER BY R.YY, R.MM")
            .arg(MonthText(d, QStringLiteral("R.YY"), QStringLiteral("R.MM")), year, month, money);
    s.params = {start, end, monthsStart, monthsEnd};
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
        totals.recovery += RoundHalfAwayFromZero(row.recovery);
        totals.cashAdj += RoundHalfAwayFromZero(row.cashAdj);
        totals.netRecovery += RoundHalfAwayFromZero(row.netRecovery);
    }
    return totals;
}

int MonthsBetween(const QDate& from, const QDate& to) {
    return (to.year() - from.year()) * 12 + (to.month() - from.month());
}

}  // namespace vantora
