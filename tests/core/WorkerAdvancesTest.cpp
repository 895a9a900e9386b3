/*
 * Tests the rules for worker advances against a database set up by the workers fixture, with today
 * fixed at 10 March 2025. The rules covered are the checks on amount and installment, one open
 * advance per worker, the four-day correction window, the advance lists and recovery report, and
 * how the closing statement sets each advance's state from its deductions. Each check goes through
 * ValidateAdvance, which returns an optional refusal, and SaveAdvance, which throws WorkerRefused
 * for the same input and writes nothing. Input builds the screen's text input, and Rows reads a
 * list statement back as text.
 */
#include "core/WorkersFixture.h"
#include "reports/Report.h"
#include "workers/WorkerBalances.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Two workers with known wages, shared by every advance test below.
class AdvanceRules : public WorkersTest {
  protected:
    // The base SetUp runs first so the database and today_ exist before workers 1 (wage 750) and 2
    // (wage 600) are added.
    void SetUp() override {
        WorkersTest::SetUp();
        AddWorker(1, QStringLiteral("Akram"), "750");
        AddWorker(2, QStringLiteral("Bilal"), "600");
    }
    // Builds an advance input from text as the screen's boxes hold it; remarks and the advance
    // number stay at their defaults, so the result is a new advance.
    static AdvanceInput Input(qint64 wid, const char* amount, const char* installment) {
        AdvanceInput in;
        in.worker = wid;
        in.amount = QLatin1String(amount);
        in.installment = QLatin1String(installment);
        return in;
    }
    // The rows of a statement, each cell as text.
    QList<QStringList> Rows(const Statement& s) {
        QSqlQuery q = db().Exec(s.sql, s.params);
        QList<QStringList> rows;
        while (q.next()) {
            QStringList row;
            // Each cell is formatted by the statement's own kind for that column, so dates and
            // amounts compare as the screen shows them; the number of kinds sets how many columns
            // are read.
            for (int c = 0; c < s.kinds.size(); ++c) row << ColumnText(q.value(c), s.kinds[c]);
            rows << row;
        }
        return rows;
    }
};

// An empty or zero amount and an empty installment are each refused, an installment of 1001 over
// an amount of 1000 is refused, and an installment equal to the amount passes with no refusal.
TEST_F(AdvanceRules, AmountsAndInstallments) {
    const struct {
        const char* amount;
        const char* installment;
        const char* text;
        const char* title;
    } cases[] = {
        {"", "100", "The advance amount must be enetered.", "Advance"},
        {"0", "100", "The advance amount must be enetered.", "Advance"},
        {"1000", "", "The advance monthly recovery must be enetered.", "Installment"},
        {"1000", "1001", "Monthly Installment must not be greater that Total Amount.",
         "Installment"},
        {"1000", "1000", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto refusal = ValidateAdvance(db(), Input(1, c.amount, c.installment), today_);
        EXPECT_EQ(TextOf(refusal), QLatin1String(c.text));
        // The title is checked only when there is a refusal; the accepted case is checked through
        // TextOf's empty text.
        if (refusal) EXPECT_EQ(refusal->title, QLatin1String(c.title));
    }
    // The save runs the same check, so the over-large installment throws and leaves the table
    // empty.
    EXPECT_THROW(SaveAdvance(db(), Input(1, "1000", "1001"), today_), WorkerRefused);
    EXPECT_EQ(Count("Advances"), 0);
    // Saved with no remarks, the advance takes the remarks "Advance amount paid", and worker 1's
    // advance balance rises by the full 1000.
    const qint64 id = SaveAdvance(db(), Input(1, "1000", "1000"), today_);
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT Remarks FROM Advances WHERE AdvID=?"), {id}).toString(),
        QStringLiteral("Advance amount paid"));
    EXPECT_EQ(AdvBal(1), M("1000"));
}

TEST_F(AdvanceRules, OneOpenAdvanceAtATime) {
    const qint64 first = Advance(1, "1000", "500");
    // Worker 1 still owes the whole 1000 of his first advance, so a second one is refused as an
    // error.
    const auto refusal = ValidateAdvance(db(), Input(1, "200", "100"), today_);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->icon, Icon::Error);
    EXPECT_EQ(refusal->title, QStringLiteral("Running Advance"));
    EXPECT_EQ(refusal->text,
              QStringLiteral(
                  "The selected worker has already a running advance. Can not save another one."));
    EXPECT_THROW(SaveAdvance(db(), Input(1, "200", "100"), today_), WorkerRefused);
    // Another worker may have his own; the open advance itself may be corrected.
    EXPECT_FALSE(ValidateAdvance(db(), Input(2, "200", "100"), today_));
    // The loaded input carries the advance's own number, so its own open state is not counted
    // against it.
    AdvanceInput corrected = LoadAdvance(db(), first)->input;
    corrected.amount = QStringLiteral("1200");
    EXPECT_FALSE(ValidateAdvance(db(), corrected, today_));

    // Once fully deducted and closed, a new one is taken.
    Save(Pay(1, Day(9), "0", "0", "500"));
    Save(Pay(1, today_, "0", "0", "500"));
    EXPECT_TRUE(Closed(first));
    // Corrected once settled, it stays closed and keeps its date.
    AdvanceInput settled = LoadAdvance(db(), first)->input;
    settled.remarks = QStringLiteral("Settled in two");
    SaveAdvance(db(), settled, today_);
    EXPECT_TRUE(Closed(first));
    EXPECT_EQ(LoadAdvance(db(), first)->date, today_);
    // The first advance adds nothing to the balance (1000 - 500 - 500), so the balance is the new
    // 300 alone.
    const qint64 second = Advance(1, "300", "100");
    EXPECT_NE(second, first);
    EXPECT_EQ(AdvBal(1), M("300"));
    EXPECT_EQ(LoadWorkerPayFigures(db(), 1, today_).openAdvance, second);
}

TEST_F(AdvanceRules, CorrectionsKeepDateAndStateWithinFourDays) {
    today_ = Day(5);
    // Dated the 5th, with one installment of 250 paid the same day.
    const qint64 id = Advance(1, "1000", "250");
    Save(Pay(1, Day(5), "0", "0", "250"));

    AdvanceInput corrected = LoadAdvance(db(), id)->input;
    corrected.installment = QStringLiteral("200");
    corrected.remarks = QStringLiteral("For Ali's fees");
    today_ = Day(9);  // four days on: still open for correction
    EXPECT_EQ(SaveAdvance(db(), corrected, today_), id);
    const auto loaded = LoadAdvance(db(), id);
    EXPECT_EQ(loaded->date, Day(5));
    EXPECT_EQ(loaded->input.installment, QStringLiteral("200"));
    EXPECT_EQ(loaded->input.remarks, QStringLiteral("For Ali's fees"));
    EXPECT_FALSE(Closed(id));
    // The correction changes the installment, not the amount, so the balance stays 1000 - 250 =
    // 750.
    EXPECT_EQ(AdvBal(1), M("750"));

    // Five days on it is closed for correction, also when it is given to another worker.
    today_ = Day(10);
    // The age check is refused for worker 2 as well, so moving the advance to another worker does
    // not get round it.
    for (qint64 worker : {1, 2}) {
        corrected.worker = worker;
        const auto refusal = ValidateAdvance(db(), corrected, today_);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->icon, Icon::Error);
        EXPECT_EQ(refusal->title, QStringLiteral("Old Advance"));
        EXPECT_EQ(refusal->text, QStringLiteral("Advances older than 4 days cannot be changed."));
    }
    EXPECT_THROW(SaveAdvance(db(), corrected, today_), WorkerRefused);
    // Nothing moved on the refused save: worker 1 keeps 750 and worker 2 has no advance balance.
    EXPECT_EQ(AdvBal(1), M("750"));
    EXPECT_EQ(AdvBal(2), Money());
}

TEST_F(AdvanceRules, ListsBalancesAndTheRecoveryReport) {
    // One advance settled on the 9th; one of 900 with an installment of 300; one for worker 2 with
    // no deduction. Today's payment deducts 300, leaving 900 - 300 = 600 on the open one.
    const qint64 settled = Advance(1, "400", "400");
    Save(Pay(1, Day(9), "0", "0", "400"));
    const qint64 open = Advance(1, "900", "300");
    const qint64 untouched = Advance(2, "500", "100");
    Save(Pay(1, today_, "50", "0", "300"));

    // Columns are number, date, amount, installment, state, balance and remarks. Both advances are
    // dated today, and the open one, with the higher number, comes first.
    EXPECT_EQ(Rows(WorkerAdvances(1)),
              (QList<QStringList>{{QString::number(open), "10-Mar-2025", "900", "300", "Active",
                                   "600", "Advance amount paid"},
                                  {QString::number(settled), "10-Mar-2025", "400", "400", "Closed",
                                   "0", "Advance amount paid"}}));
    // Columns 4 and 5 are the state and the balance; with no deduction the balance is the whole
    // 500.
    EXPECT_EQ(Rows(WorkerAdvances(2)).value(0).mid(4, 2), (QStringList{"Active", "500"}));
    const QList<QStringList> openList = Rows(OpenAdvances());
    ASSERT_EQ(openList.size(), 2);
    // The open list holds worker 1's and worker 2's open advances, with worker 1 first.
    EXPECT_EQ(openList[0].mid(0, 3), (QStringList{"1", "Akram", QString::number(open)}));
    EXPECT_EQ(Rows(AdvanceRecoveries(settled)).size(), 1);

    // The recovery report for the open advance shows net balance 900 - 300 = 600 and sums its one
    // deduction in column 2; an unknown advance number gives no report.
    const auto report = rptAdvRec(db(), session_, DataDir(), today_, open);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title, QStringLiteral("Recovery in Advance"));
    EXPECT_TRUE(report->headingLines.contains(QStringLiteral("Net Balance : 600")));
    EXPECT_TRUE(report->headingLines.contains(QStringLiteral(" Total Amount : 900")));
    ASSERT_EQ(report->rows.size(), 1);
    EXPECT_EQ(ColumnTotalText(*report, 2), QStringLiteral("300"));
    EXPECT_FALSE(rptAdvRec(db(), session_, DataDir(), today_, 99));
    (void)untouched;
}

TEST_F(AdvanceRules, ClosingFollowsEachAdvancesOwnBalance) {
    // Rows written by another program or by hand: the closing statement sets every advance's state
    // from its own deductions, both ways.
    db().Exec(QStringLiteral(
                  "INSERT INTO Advances (AdvID, AdDate, WID, AdvAmount, InstAmount, Remarks, Clos) "
                  "VALUES "
                  "(1, ?, 1, ?, ?, 'a', 0), (2, ?, 1, ?, ?, 'b', -1), (3, ?, 2, ?, ?, 'c', 0)"),
              {Day(1), M("500").ToDb(), M("100").ToDb(), Day(2), M("800").ToDb(), M("100").ToDb(),
               Day(3), M("300").ToDb(), M("100").ToDb()});
    // Deductions are 500 of 500 for advance 1, 100 of 800 for advance 2 (700 left), and 400 of 300
    // for advance 3.
    db().Exec(
        QStringLiteral(
            "INSERT INTO Payments (PayDate, WID, AmtPaid, AmtRec, AdvID, AdvDed, Remarks) VALUES "
            "(?, 1, ?, 0, 1, ?, 'x'), (?, 1, ?, 0, 2, ?, 'y'), (?, 2, ?, 0, 3, ?, 'z')"),
        {Day(4), M("500").ToDb(), M("500").ToDb(), Day(4), M("100").ToDb(), M("100").ToDb(), Day(4),
         M("400").ToDb(), M("400").ToDb()});
    CloseSettledAdvances(db());
    EXPECT_TRUE(Closed(1));   // exactly settled
    EXPECT_FALSE(Closed(2));  // closed by mistake with 700 still to recover: open again
    EXPECT_TRUE(Closed(3));   // over-deducted
}

}  // namespace
