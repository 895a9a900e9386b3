#include "reports/ChartData.h"

#include <QDateTime>
#include <QMap>
#include <QSqlQuery>

#include "data/Database.h"
#include "data/Dialect.h"
#include "recovery/RecoverySplitSql.h"

namespace vantora {
namespace {

QString MonthKey(int year, int month) {
    return QStringLiteral("%1-%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

// " AND column >= ? AND column < ?" for the year, with its two bounds added to params; nothing
// for every year.
QString YearRange(const QString& column, int year, QVariantList& params) {
    if (year <= 0) return {};
    params << QDateTime(QDate(year, 1, 1), QTime(0, 0))
           << QDateTime(QDate(year + 1, 1, 1), QTime(0, 0));
    return QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(column);
}

}  // namespace

std::vector<ProfitMonth> ReadMonthlyProfit(Database& db, int year) {
    const Dialect& d = db.dialect();
    const QString money = d.CastType(ColType::Money);
    const QString yy = d.Year(QStringLiteral("P.VDate"));
    const QString mm = d.Month(QStringLiteral("P.VDate"));
    QVariantList params;
    // The profit stored with each recovery; for a recovery posted before it was stored, worked out
    // the same way.
    const QString stored = QStringLiteral(
                               "SELECT A.VDate, A.Profit FROM CustAcc A WHERE A.LOC = 2 "
                               "AND A.Profit IS NOT NULL") +
                           YearRange(QStringLiteral("A.VDate"), year, params);
    const QString missing = RecoverySplitSql(
        d,
        QStringLiteral(
            "SELECT A.VDate, A.AmtRec AS SplitReceived, D.FinAmt AS SplitFinanced, "
            "D.M_Inst AS SplitInstallment, D.Months AS SplitMonths FROM CustAcc A "
            "LEFT JOIN Deals D ON D.DLID = A.DLID WHERE A.LOC = 2 AND A.Profit IS NULL") +
            YearRange(QStringLiteral("A.VDate"), year, params),
        QStringLiteral("VDate, SplitProfit"));
    QMap<QString, ProfitMonth> months;
    QSqlQuery profit =
        db.Exec(QStringLiteral("SELECT %1, %2, CAST(SUM(COALESCE(P.Profit, 0)) AS %3) FROM "
                               "(%4 UNION ALL SELECT S.VDate, S.SplitProfit FROM (%5) S) P "
                               "GROUP BY %1, %2")
                    .arg(yy, mm, money, stored, missing),
                params);
    while (profit.next()) {
        const QString key = MonthKey(profit.value(0).toInt(), profit.value(1).toInt());
        months[key].key = key;
        months[key].grossProfit = Money::FromDb(profit.value(2));
    }
    QVariantList expenseParams;
    QSqlQuery expenses =
        db.Exec(QStringLiteral("SELECT %1, %2, CAST(SUM(E.Amount) AS %3) FROM QExpenses E WHERE 1 "
                               "= 1%4 GROUP BY %1, %2")
                    .arg(d.Year(QStringLiteral("E.dat")), d.Month(QStringLiteral("E.dat")), money,
                         YearRange(QStringLiteral("E.dat"), year, expenseParams)),
                expenseParams);
    while (expenses.next()) {
        const QString key = MonthKey(expenses.value(0).toInt(), expenses.value(1).toInt());
        months[key].key = key;
        months[key].expenses = Money::FromDb(expenses.value(2));
    }
    // A QMap keeps its keys in ascending order, which for "yyyy-mm" is the order of time.
    return std::vector<ProfitMonth>(months.begin(), months.end());
}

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

std::array<qint64, 12> ReadMonthlyDeals(Database& db, int year) {
    const Dialect& d = db.dialect();
    QVariantList params;
    const QString range = YearRange(QStringLiteral("DlDate"), year, params);
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT %1, COUNT(DLID) FROM Deals WHERE 1 = 1%2 GROUP BY %1")
                    .arg(d.Month(QStringLiteral("DlDate")), range),
                params);
    std::array<qint64, 12> counts{};
    while (q.next()) {
        const int month = q.value(0).toInt();
        if (month >= 1 && month <= 12)
            counts[static_cast<size_t>(month - 1)] = q.value(1).toLongLong();
    }
    return counts;
}

}  // namespace vantora
