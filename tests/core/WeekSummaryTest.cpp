/*
 * Tests FillWeekAttendance, which fills the WeekSummary table for a date range, and the
 * rptWKSummary report built on that table. The WorkersTest fixture's helpers add the workers,
 * attendance and payments. SetUp adds two active workers and one inactive one, so each filled
 * summary holds two lines.
 */
#include <QSqlRecord>

#include "core/WorkersFixture.h"
#include "workers/WeekSummary.h"
#include "workers/WorkerBalances.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class WeekSummaryRules : public WorkersTest {
  protected:
    void SetUp() override {
        WorkersTest::SetUp();
        // Akram and Bilal are active with daily rates 500 and 300; Gone is inactive and must never
        // get a summary line.
        AddWorker(1, QStringLiteral("Akram"), "500");
        AddWorker(2, QStringLiteral("Bilal"), "300");
        AddWorker(3, QStringLiteral("Gone"), "400", false);
    }
    // A worker's summary line: the named columns, money and numbers exactly.
    QStringList Line(qint64 wid, const char* columns) {
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT %1 FROM WeekSummary WHERE WID=?").arg(QLatin1String(columns)),
            {wid});
        QStringList line;
        if (!q.next()) return line;
        // Values come back as the stored text, so money columns show their raw integer form rather
        // than a formatted amount.
        for (int c = 0; c < q.record().count(); ++c) line << q.value(c).toString();
        return line;
    }
};

// Seven days counted inclusively is the longest accepted range; eight days and an end before the
// start are refused, and a single day is accepted.
TEST_F(WeekSummaryRules, PeriodLimits) {
    const struct {
        int from, to;
        const char* text;
    } cases[] = {
        {1, 7, ""}, {1, 8, "Maximum period is 7 days."}, {5, 4, "Invalid Date Range."}, {4, 4, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto refusal = FillWeekAttendance(db(), Day(c.from), Day(c.to));
        // TextOf gives an empty text when there is no refusal, which the accepted cases expect.
        EXPECT_EQ(TextOf(refusal), QLatin1String(c.text));
        if (refusal) EXPECT_EQ(refusal->icon, Icon::Warning);
    }
    // A refusal leaves the summary of the last good period.
    EXPECT_EQ(Count("WeekSummary"), 2);
}

TEST_F(WeekSummaryRules, DaysWagesPaymentsAndBalances) {
    // Over 8 to 10 March: Akram present on the 8th and 10th, absent on the 9th; a day before the
    // period and one after it do not count. Paid 1000 and returned 100 in the period.
    today_ = Day(11);
    Attend(1, Day(8), "500");
    Attend(1, Day(9), "500", QStringLiteral("Absent"));
    Attend(1, Day(10), "500");
    Attend(1, Day(11), "500");
    // Worker 1 gets a day before the period, and worker 2 a contract day on the 9th with 50
    // overtime.
    db().Exec(
        QStringLiteral(
            "INSERT INTO Attendance (WID, WorkDate, Status, Wages, OverTime, Remarks, \"CTID\") "
            "VALUES (1, ?, 'Present', ?, 0, 'old', 0), (2, ?, 'Contract', ?, ?, 'c', 0)"),
        {Day(7), M("500").ToDb(), Day(9), M("300").ToDb(), M("50").ToDb()});
    Save(Pay(1, Day(8), "1000"));
    Save(Pay(1, Day(10), "0", "100"));
    Save(Pay(1, Day(11), "400"));
    // Four present days (7th, 8th, 10th and 11th) at 500 make 2000, the 100 returned is added, and
    // the 1000 + 400 paid is taken off.
    RecomputeWorkerBalances(db());
    EXPECT_EQ(WBal(1), M("2000") + M("100") - M("1400"));  // 700

    ASSERT_FALSE(FillWeekAttendance(db(), Day(8), Day(10)));
    EXPECT_EQ(Count("WeekSummary"), 2);  // the inactive worker has no line
    // D1 to D7 flag each day of the period in turn; a three-day period fills D1 to D3 and leaves
    // D4 to D7 at 0.
    EXPECT_EQ(Line(1, "D1, D2, D3, D4, D5, D6, D7"),
              (QStringList{"1", "0", "1", "0", "0", "0", "0"}));
    const auto money = [&](qint64 wid, const char* column) {
        return Money::FromDb(db().Scalar(
            QStringLiteral("SELECT %1 FROM WeekSummary WHERE WID=?").arg(QLatin1String(column)),
            {wid}));
    };
    const auto number = [&](qint64 wid, const char* column) {
        return db()
            .Scalar(
                QStringLiteral("SELECT %1 FROM WeekSummary WHERE WID=?").arg(QLatin1String(column)),
                {wid})
            .toDouble();
    };
    // Traced for Akram: 2 days × 500 = 1000 of wages; 1000 paid − 100 returned = 900 in PRec; 1000
    // − 900 = 100 in WKBal; TWgBal is the current WBal of 700, and PWBal = 700 − 100 = 600.
    EXPECT_EQ(number(1, "PDays"), 2);
    EXPECT_EQ(money(1, "TWages"), M("1000"));
    EXPECT_EQ(money(1, "WKTotal"), M("1000"));
    EXPECT_EQ(money(1, "PRec"), M("900"));
    EXPECT_EQ(money(1, "WKBal"), M("100"));
    EXPECT_EQ(money(1, "PWBal"), M("600"));
    EXPECT_EQ(money(1, "TWgBal"), M("700"));
    EXPECT_EQ(money(1, "Wages"), M("500"));

    // A contract day is marked and counts its overtime.
    EXPECT_EQ(Line(2, "D2").value(0), QStringLiteral("1"));
    EXPECT_EQ(number(2, "PDays"), 1);
    EXPECT_EQ(number(2, "OTDays"), 1);
    EXPECT_EQ(money(2, "OTAmount"), M("50"));
    // The 300 day plus the 50 overtime make 350, which is also worker 2's whole balance.
    EXPECT_EQ(money(2, "WKTotal"), M("350"));
    EXPECT_EQ(money(2, "TWgBal"), M("350"));
}

TEST_F(WeekSummaryRules, TheExampleOfTheWeek) {
    // Wages 1500 in the period, paid 1000 and returned 100: PRec 900, WKBal 600; with a WBal of
    // 800, 200 was brought forward and 800 is owed.
    today_ = Day(7);
    // Three days at 500 make 1500 of wages.
    for (int day = 5; day <= 7; ++day) Attend(1, Day(day), "500");
    Save(Pay(1, Day(5), "1000"));
    Save(Pay(1, Day(6), "0", "100"));
    db().Exec(QStringLiteral("UPDATE Workers SET WBal=? WHERE WID=1"), {M("800").ToDb()});
    ASSERT_FALSE(FillWeekAttendance(db(), Day(1), Day(7)));
    // PWBal = TWgBal − WKBal = 800 − 600 = 200, in raw stored form.
    EXPECT_EQ(Line(1, "PRec, WKBal, PWBal, TWgBal"),
              (QStringList{QString::number(M("900").raw()), QString::number(M("600").raw()),
                           QString::number(M("200").raw()), QString::number(M("800").raw())}));
    const Report report = rptWKSummary(db(), session_, DataDir(), today_, Day(1), Day(7));
    EXPECT_EQ(report.title, QStringLiteral("Week Summary"));
    // Day(1) prints as 01-Mar-2025, so Day numbers days of March 2025.
    EXPECT_EQ(report.headingLines.value(0),
              QStringLiteral("From Date: 01-Mar-2025 To Date: 07-Mar-2025"));
    EXPECT_EQ(report.rows.size(), 2);
    // The footer total is 800, which means worker 2 adds nothing to it.
    EXPECT_TRUE(report.footerLines.contains(QStringLiteral("Total Wages Balance : 800")));
}

}  // namespace
