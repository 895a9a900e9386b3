/*
 * Works out the headline figures of the business summary from the database as of a given day, and
 * turns them into the captioned, formatted rows the summary screen shows. MonthOf and YearOf give
 * half-open day ranges, and every "this month" and "this year" query binds them as its two bounds,
 * so a line dated on the first of the next month falls outside. ComputeBusinessSummary runs one
 * query per figure or group of figures and fills a BusinessSummary. SummaryFigures only formats a
 * summary that is already filled, so it needs no database.
 */
#include "reports/BusinessSummary.h"

#include <QSqlQuery>

#include "data/Database.h"

namespace vantora {
namespace {

// Runs a one-value query and reads it as Money. The SUM of no rows comes back as SQL NULL, and how
// that reads is left to Money::FromDb.
Money Sum(Database& db, const QString& sql, const QVariantList& params = {}) {
    return Money::FromDb(db.Scalar(sql, params));
}

}  // namespace

// Example: 17 March 2025 gives 1 March 2025 to 1 April 2025. addMonths carries December over to 1
// January of the next year.
DayRange MonthOf(const QDate& day) {
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1)};
}

// Example: any day of 2025 gives 1 January 2025 up to, but not including, 1 January 2026.
DayRange YearOf(const QDate& day) {
    return {QDate(day.year(), 1, 1), QDate(day.year() + 1, 1, 1)};
}

qint64 CountCompletedDealsThisMonth(Database& db, const QDate& today) {
    // A deal's latest line lies in the month when it has a line in the month and none on or after
    // the first of the next: the month's lines are found by their date, and each deal's later
    // lines among its own few.
    const DayRange month = MonthOf(today);
    // Status 2 is the code that the status switch below files under completed deals. The three
    // bound values follow the placeholders in order: the month's first day, then the next month's
    // first day twice.
    return db
        .Scalar(
            QStringLiteral(
                "SELECT COUNT(*) FROM Deals D WHERE D.Status = 2 "
                "AND EXISTS (SELECT 1 FROM DealBalance B WHERE B.DLID = D.DLID AND B.Balance = 0) "
                "AND D.DLID IN (SELECT A.DLID FROM CustAcc A WHERE A.VDate >= ? AND A.VDate < ?) "
                "AND NOT EXISTS (SELECT 1 FROM CustAcc L WHERE L.DLID = D.DLID AND L.VDate >= ?)"),
            {month.first, month.next, month.next})
        .toLongLong();
}

BusinessSummary ComputeBusinessSummary(Database& db, const QDate& today) {
    const DayRange month = MonthOf(today);
    const DayRange year = YearOf(today);
    BusinessSummary s;
    // Both capital sums come from one row over the QCapitalLog rows with Status = 1. An aggregate
    // without GROUP BY gives one row even when nothing matches, and the next() check leaves both
    // fields at their defaults if no row comes back.
    QSqlQuery capital = db.Exec(QStringLiteral(
        "SELECT SUM(CurrentCapital), SUM(InvestedInDeals) FROM QCapitalLog WHERE Status = 1"));
    if (capital.next()) {
        s.currentNetCapital = Money::FromDb(capital.value(0));
        s.investedInDeals = Money::FromDb(capital.value(1));
    }
    s.amountRecoverable = Sum(db, QStringLiteral("SELECT SUM(Balance) FROM Customers"));
    s.amountPayable = Sum(db, QStringLiteral("SELECT SUM(Balance) FROM Suppliers"));
    // One query text is bound twice, once with the month's range and once with the year's, so the
    // two figures differ only in their bounds.
    const QString recovered =
        QStringLiteral("SELECT SUM(AmtRec) FROM CustAcc WHERE VDate >= ? AND VDate < ?");
    s.recoveredThisMonth = Sum(db, recovered, {month.first, month.next});
    s.recoveredThisYear = Sum(db, recovered, {year.first, year.next});
    const QString profit =
        QStringLiteral("SELECT SUM(Profit) FROM QDealProfit WHERE TrDate >= ? AND TrDate < ?");
    s.profitThisMonth = Sum(db, profit, {month.first, month.next});
    s.profitThisYear = Sum(db, profit, {year.first, year.next});

    // Counts the deals of every status in one pass. A status without deals gives no row and leaves
    // its count at 0, and a status outside 0 to 3 is read and ignored.
    QSqlQuery byStatus =
        db.Exec(QStringLiteral("SELECT Status, COUNT(*) FROM Deals GROUP BY Status"));
    while (byStatus.next()) {
        const qint64 count = byStatus.value(1).toLongLong();
        switch (byStatus.value(0).toInt()) {
            case 0:
                s.cancelledDeals = count;
                break;
            case 1:
                s.activeDeals = count;
                break;
            case 2:
                s.completedDeals = count;
                break;
            case 3:
                s.defaultedDeals = count;
                break;
            default:
                break;
        }
    }
    // Deals saved this month are counted by their deal date alone, whatever their status, unlike
    // the completed count on the next statement.
    s.dealsSavedThisMonth =
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Deals WHERE DlDate >= ? AND DlDate < ?"),
                  {month.first, month.next})
            .toLongLong();
    s.dealsCompletedThisMonth = CountCompletedDealsThisMonth(db, today);
    return s;
}

// The order of this list is the order the screen shows. Amounts go through FormatWhole and counts
// are plain numbers. Captions are kept exactly as written, leading and trailing spaces included.
QList<SummaryFigure> SummaryFigures(const BusinessSummary& s) {
    auto amount = [](const char* caption, Money value, const char* name) {
        return SummaryFigure{QLatin1String(caption), value.FormatWhole(), QLatin1String(name)};
    };
    auto count = [](const char* caption, qint64 value, const char* name) {
        return SummaryFigure{QLatin1String(caption), QString::number(value), QLatin1String(name)};
    };
    return {amount("  CURRENT NET CAPITAL", s.currentNetCapital, "txtNetCapital"),
            amount("  INVESTED IN DEALS", s.investedInDeals, "txtInvested"),
            amount("  AMOUNT RECOVERABLE ", s.amountRecoverable, "txtRecoverable"),
            amount("  AMOUNT PAYABLE ", s.amountPayable, "txtPayable"),
            amount("  RECOVERED THIS MONTH ", s.recoveredThisMonth, "txtRecMonth"),
            amount("  RECOVERED THIS YEAR", s.recoveredThisYear, "txtRecYear"),
            amount("  PROFIT THIS MONTH ", s.profitThisMonth, "txtProfitMonth"),
            amount("  PROFIT THIS YEAR", s.profitThisYear, "txtProfitYear"),
            count("  Total Active Deals", s.activeDeals, "txtActive"),
            count("  Total Completed Deals", s.completedDeals, "txtCompleted"),
            count("  Total Cancelled Deals", s.cancelledDeals, "txtCancelled"),
            count("  Total Defaulted Deals", s.defaultedDeals, "txtDefaulted"),
            count("  Deals Saved This Month", s.dealsSavedThisMonth, "txtSavedMonth"),
            count("  Deals Completed This Month", s.dealsCompletedThisMonth, "txtCompletedMonth")};
}

}  // namespace vantora
