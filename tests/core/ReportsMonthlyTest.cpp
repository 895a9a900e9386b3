// The monthly recovery list: installments and cash adjustments of the range by calendar month,
// with the deals and customers that paid in each whole month, and its printed report.
#include "app/Session.h"
#include "common/DateFormats.h"
#include "fixtures/DbFixture.h"
#include "reports/DueAndRecoveryReports.h"
#include "reports/MonthlyRecovery.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Adds two helpers to DbTest: a line writer taking plain text and a QDateTime, and a one-line text
// form of a result row, so whole rows compare at once.
class MonthlyRecovery : public DbTest {
  protected:
    // Passes loc through unchanged. In these tests 2 is an installment, 3 a cash adjustment and 0
    // a deal line. The time goes through ToSqlDateTime, so the range edges below test the stored
    // text.
    void Line(qint64 dlid, qint64 cid, int loc, const char* due, const char* received,
              const QDateTime& when) {
        AddLine(dlid, cid, loc, M(due), M(received), ToSqlDateTime(when));
    }
    static QString Describe(const MonthlyRecoveryRow& r) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(r.sn)
            .arg(r.month)
            .arg(r.deals)
            .arg(r.customers)
            .arg(r.recovery.FormatPlain(), r.cashAdj.FormatPlain(), r.netRecovery.FormatPlain());
    }
};

// Sums take only lines inside the range, but the deal and customer counts cover each whole
// calendar month. In March, deal 1 paid on the 2nd, before the range, yet March still counts 3
// deals; April counts deal 2, whose 800 falls on the 11th.
TEST_F(MonthlyRecovery, SumsTheRangeByMonthAndCountsWholeMonths) {
    for (int c = 1; c <= 3; ++c) AddCustomer(c);
    AddDeal(1, 1, 1);
    AddDeal(2, 2, 1);
    AddDeal(3, 3, 0);  // cancelled: its lines stay out of the sums, not out of the counts
    const QTime noon(12, 0);
    Line(1, 1, 2, "0", "1000", QDateTime(QDate(2025, 3, 2), noon));  // March, before the range
    Line(2, 2, 2, "0", "700",
         QDateTime(QDate(2025, 3, 15), QTime(0, 0)));  // the range's first moment
    Line(3, 3, 2, "0", "900", QDateTime(QDate(2025, 3, 20), noon));
    Line(1, 1, 3, "250.5", "0", QDateTime(QDate(2025, 3, 28), noon));  // a cash adjustment
    Line(1, 1, 2, "0", "1000",
         QDateTime(QDate(2025, 4, 10), QTime(23, 59, 59)));                 // the last second
    Line(2, 2, 2, "0", "800", QDateTime(QDate(2025, 4, 11), QTime(0, 0)));  // after the range
    Line(2, 2, 0, "5000", "0", QDateTime(QDate(2025, 5, 3), noon));  // a month of a deal line alone
    Line(1, 1, 2, "0", "333", QDateTime(QDate(2024, 12, 31), QTime(23, 0)));

    QStringList got;
    for (const MonthlyRecoveryRow& r :
         BuildMonthlyRecovery(db(), QDate(2025, 3, 15), QDate(2025, 4, 10)))
        got << Describe(r);
    // March is 700 received less the 250.5 adjustment, 449.5 net. April has only the 1000 at
    // 23:59:59 on the 10th.
    EXPECT_EQ(got, QStringList({QStringLiteral("1 Mar-2025 3 3 700 250.5 449.5"),
                                QStringLiteral("2 Apr-2025 2 2 1000 0 1000")}));

    got.clear();
    for (const MonthlyRecoveryRow& r :
         BuildMonthlyRecovery(db(), QDate(2024, 12, 1), QDate(2025, 5, 31)))
        got << Describe(r);
    // January and February have no lines and get no row. May's only line is a deal line, so May
    // gets a row of zeros and counts no deal.
    EXPECT_EQ(got, QStringList({QStringLiteral("1 Dec-2024 1 1 333 0 333"),
                                QStringLiteral("2 Mar-2025 3 3 1700 250.5 1449.5"),
                                QStringLiteral("3 Apr-2025 2 2 1800 0 1800"),
                                QStringLiteral("4 May-2025 0 0 0 0 0")}));
    EXPECT_TRUE(BuildMonthlyRecovery(db(), QDate(2025, 6, 1), QDate(2025, 6, 30)).empty());

    const std::vector<MonthlyRecoveryRow> rows =
        BuildMonthlyRecovery(db(), QDate(2024, 12, 1), QDate(2025, 5, 31));
    const MonthlyRecoveryTotals totals = TotalsOf(rows);
    EXPECT_EQ(totals.recovery, M("3833"));
    EXPECT_EQ(totals.cashAdj, M("251"));       // 250.5 rounds up before it is added
    // Each row's net is rounded before it is added: 1449.5 becomes 1450. So the net total is 3583,
    // although 3833 less 251 would be 3582.
    EXPECT_EQ(totals.netRecovery, M("3583"));  // 333 + 1450 + 1800 + 0
}

TEST_F(MonthlyRecovery, ReportNeedsAMonthBoundaryAndShowsItsHeadings) {
    // Counts calendar-month boundaries crossed, not elapsed time: all of March is 0, March 31 to
    // April 1 is 1, and November 15 to February 10 is 3.
    EXPECT_EQ(MonthsBetween(QDate(2025, 3, 1), QDate(2025, 3, 31)), 0);
    EXPECT_EQ(MonthsBetween(QDate(2025, 3, 31), QDate(2025, 4, 1)), 1);
    EXPECT_EQ(MonthsBetween(QDate(2024, 11, 15), QDate(2025, 2, 10)), 3);

    AddCustomer(1);
    AddDeal(1, 1, 1);
    AddLine(1, 1, 2, Money(), M("1234.5"), QStringLiteral("2025-02-10 10:00:00"));
    Session session;
    const Report report =
        rptMonthly_Rec(db(), session, DataDir(), QDate(2025, 1, 1), QDate(2025, 3, 31));
    EXPECT_EQ(report.title, QStringLiteral("Monyhly Recovery Summary"));
    QStringList headings;
    for (const ReportColumn& c : report.columns) headings << c.heading;
    EXPECT_EQ(headings, QStringList({"S.No", "Months", "Deals", "Customers", "Recovery",
                                     "Adjustments", "Net"}));
    ASSERT_EQ(report.rows.size(), 1);
    EXPECT_EQ(FormatCell(report.rows[0][1], report.columns[1].format), QStringLiteral("Feb-2025"));
    // Money cells are rounded to whole units with grouped thousands: 1234.5 shows as 1,235.
    EXPECT_EQ(FormatCell(report.rows[0][4], report.columns[4].format), QStringLiteral("1,235"));
    EXPECT_EQ(report.totalsLabel, QStringLiteral("Total :"));
}

}  // namespace
