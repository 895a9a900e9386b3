/*
 * Tests the rules for daily attendance through ValidateAttendance, SaveAttendance, LoadAttendance,
 * CheckAttendanceDeletable and DeleteAttendance. The rules covered are the three-day window for
 * entry, correction and deletion, the worker and wage checks, Absent rows storing no wage, and one
 * row per worker and day. Refusals come back as an optional value, and the matching save or delete
 * throws WorkerRefused and writes nothing. The daily and edit forms word the duplicate refusal
 * differently, so the form is passed on every check. The last test covers history totals, wage
 * sums by criteria and the worker lists offered to the screens.
 */
#include "core/WorkersFixture.h"
#include "fixtures/DbFixture.h"
#include "workers/AttendanceLists.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Worker 1 earns 500; worker 2 has a zero wage so the zero-wage refusal can be reached from the
// stored wage.
class WorkerAttendance : public WorkersTest {
  protected:
    void SetUp() override {
        WorkersTest::SetUp();
        AddWorker(1, QStringLiteral("Akram"), "500");
        AddWorker(2, QStringLiteral("Bilal"), "0");
    }
    // Status defaults to Present; remarks and the row number stay at their defaults, so the input
    // is a new row.
    AttendanceInput Input(qint64 wid, const QDate& date, const char* wage,
                          const char* status = "Present") {
        AttendanceInput in;
        in.worker = wid;
        in.date = date;
        in.wages = QLatin1String(wage);
        in.status = QLatin1String(status);
        return in;
    }
};

TEST_F(WorkerAttendance, DaysOlderThanThreeDaysAreClosedForEntryCorrectionAndDeletion) {
    // Today is 10 March: the 7th is the oldest open day; later days are open too.
    const struct {
        int day;
        bool open;
    } cases[] = {{10, true}, {7, true}, {6, false}, {1, false}, {15, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const auto refusal =
            ValidateAttendance(db(), Input(1, Day(c.day), "500"), today_, AttendanceForm::Daily);
        EXPECT_EQ(TextOf(refusal),
                  c.open ? QString() : QStringLiteral("Previous attendance can't be changed."));
        // Only refused days are also saved, to check that the save throws; open days are only
        // validated.
        if (refusal) {
            EXPECT_EQ(refusal->title, QStringLiteral("Old Attendance"));
            EXPECT_THROW(
                SaveAttendance(db(), Input(1, Day(c.day), "500"), today_, AttendanceForm::Daily),
                WorkerRefused);
        }
    }
    // No case wrote a row: open days were never saved and closed days threw.
    EXPECT_EQ(Count("Attendance"), 0);

    // A day recorded on the 8th: on the 12th it is closed, also for moving it to an open day and
    // for deleting it; the worker's balance is left as it was.
    const qint64 row = Attend(1, Day(8), "500");
    const QDate later = Day(12);
    AttendanceInput moved = *LoadAttendance(db(), row);
    // The stored date, the 8th, is four days before the 12th, so moving the row to the open 11th
    // is still refused.
    moved.date = Day(11);
    EXPECT_EQ(TextOf(ValidateAttendance(db(), moved, later, AttendanceForm::Edit)),
              QStringLiteral("Previous attendance can't be changed."));
    EXPECT_THROW(SaveAttendance(db(), moved, later, AttendanceForm::Edit), WorkerRefused);
    const AttendanceDeletion deletion = CheckAttendanceDeletable(db(), row, later);
    EXPECT_TRUE(deletion.exists);
    EXPECT_EQ(TextOf(deletion.refusal), QStringLiteral("Previous attendance can't be changed."));
    EXPECT_THROW(DeleteAttendance(db(), row, later), WorkerRefused);
    EXPECT_EQ(Count("Attendance"), 1);
    // The one present day of 500 is still counted in the balance.
    EXPECT_EQ(WBal(1), M("500"));

    // On the 11th it may still be deleted, and the balance follows.
    DeleteAttendance(db(), row, Day(11));
    EXPECT_EQ(Count("Attendance"), 0);
    EXPECT_EQ(WBal(1), Money());
    EXPECT_FALSE(CheckAttendanceDeletable(db(), row, Day(11)).exists);
}

TEST_F(WorkerAttendance, WagesStatusRemarksAndTheWorker) {
    struct Case {
        qint64 worker;
        const char* wage;
        const char* status;
        const char* text;
        const char* title;
    };
    // A worker of 0 and an unknown worker 9 are both not found. A zero wage, an empty wage with an
    // empty status, and worker 2's zero wage are each refused, all with a warning icon.
    const Case refused[] = {
        {0, "500", "Present", "Worker name not found.", "Worker"},
        {9, "500", "Present", "Worker name not found.", "Worker"},
        {1, "0", "Present",
         "Worker wages can not be zero. Adjust wages first and then try to save.", "Wages"},
        {1, "", "", "Worker wages can not be zero. Adjust wages first and then try to save.",
         "Wages"},
        {2, "0", "Present",
         "Worker wages can not be zero. Adjust wages first and then try to save.", "Wages"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.text);
        const auto refusal = ValidateAttendance(db(), Input(c.worker, today_, c.wage, c.status),
                                                today_, AttendanceForm::Daily);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QLatin1String(c.text));
        EXPECT_EQ(refusal->title, QLatin1String(c.title));
        EXPECT_EQ(refusal->icon, Icon::Warning);
    }

    // Absent stores no wage, whatever the box held, and passes the zero-wage check.
    AttendanceInput absent = Input(2, today_, "0", "Absent");
    const qint64 a = SaveAttendance(db(), absent, today_, AttendanceForm::Daily);
    // The 500 typed for an Absent day is stored as a zero wage, and the remarks are stored trimmed
    // of leading and trailing spaces.
    absent = Input(1, today_, "500", "Absent");
    absent.remarks = QStringLiteral("  Went to O'Hara's wedding ");
    const qint64 b = SaveAttendance(db(), absent, today_, AttendanceForm::Daily);
    // The column name is spliced into the SQL text, so only the literal names below are passed.
    const auto row = [&](qint64 id, const char* column) {
        return db().Scalar(
            QStringLiteral("SELECT %1 FROM Attendance WHERE AttID=?").arg(QLatin1String(column)),
            {id});
    };
    EXPECT_EQ(Money::FromDb(row(b, "Wages")), Money());
    EXPECT_EQ(row(b, "Status").toString(), QStringLiteral("Absent"));
    EXPECT_EQ(row(b, "Remarks").toString(), QStringLiteral("Went to O'Hara's wedding"));
    // The row saved without remarks stores "...", with zero overtime and a zero CTID.
    EXPECT_EQ(row(a, "Remarks").toString(), QStringLiteral("..."));
    EXPECT_EQ(row(a, "OverTime").toLongLong(), 0);
    EXPECT_EQ(row(a, "CTID").toLongLong(), 0);

    // Corrected to present on the edit form: the same row, now with the wage.
    AttendanceInput present = *LoadAttendance(db(), b);
    present.status = QStringLiteral("Present");
    present.wages = QStringLiteral("500");
    // The edit form updates the loaded row in place: the same number comes back, and the count
    // stays at 2.
    EXPECT_EQ(SaveAttendance(db(), present, today_, AttendanceForm::Edit), b);
    EXPECT_EQ(Count("Attendance"), 2);
    EXPECT_EQ(Money::FromDb(row(b, "Wages")), M("500"));
    EXPECT_EQ(WBal(1), M("500"));
}

TEST_F(WorkerAttendance, OneRowPerWorkerAndDay) {
    const qint64 first = Attend(1, Day(9), "500");
    Attend(1, Day(10), "500");
    // Worker 2's Absent row on the 9th adds no wage; worker 1 has 500 on each of two days.
    Attend(2, Day(9), "0", QStringLiteral("Absent"));

    // The same worker and day again from the daily line: refused whole, nothing written.
    const auto daily =
        ValidateAttendance(db(), Input(1, Day(9), "500"), today_, AttendanceForm::Daily);
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->icon, Icon::Error);
    EXPECT_EQ(daily->title, QStringLiteral("Duplicate"));
    EXPECT_EQ(daily->text,
              QStringLiteral("Attendance of this worker is already saved for the date."));
    EXPECT_THROW(SaveAttendance(db(), Input(1, Day(9), "500"), today_, AttendanceForm::Daily),
                 WorkerRefused);
    // The refused duplicate left the three rows and worker 1's 1000 untouched.
    EXPECT_EQ(Count("Attendance"), 3);
    EXPECT_EQ(WBal(1), M("1000"));

    // Moving the 9th onto the 10th, where he has another row, is the edit form's duplicate.
    AttendanceInput moved = *LoadAttendance(db(), first);
    moved.date = Day(10);
    EXPECT_EQ(TextOf(ValidateAttendance(db(), moved, today_, AttendanceForm::Edit)),
              QStringLiteral("Another record is already saved for the this worker for the date."));
    // Saving it on its own day is no duplicate of itself.
    moved.date = Day(9);
    moved.remarks = QStringLiteral("corrected");
    EXPECT_FALSE(ValidateAttendance(db(), moved, today_, AttendanceForm::Edit));
    // A row deleted meanwhile cannot be edited.
    AttendanceInput gone = moved;
    // Number 99 matches no row, so the edit form refuses it as missing.
    gone.number = 99;
    EXPECT_EQ(TextOf(ValidateAttendance(db(), gone, today_, AttendanceForm::Edit)),
              QStringLiteral("No record found to edit"));
}

TEST_F(WorkerAttendance, HistoryTotalsTodaysListAndWorkerLists) {
    Attend(1, Day(9), "500");
    Attend(1, Day(10), "500");
    db().Exec(QStringLiteral(
                  "INSERT INTO Payments (PayDate, WID, AmtPaid, AmtRec, AdvID, AdvDed, Remarks) "
                  "VALUES (?, 1, ?, ?, 0, 0, 'x')"),
              {Day(10), M("800").ToDb(), M("100").ToDb()});
    // Wages 1000 plus received 100 give a total of 1100; less the 800 paid, the balance is 300.
    const HistoryTotals t = WorkerHistoryTotals(db(), 1);
    EXPECT_EQ(t.wages, M("1000"));
    EXPECT_EQ(t.received, M("100"));
    EXPECT_EQ(t.total, M("1100"));
    EXPECT_EQ(t.paid, M("800"));
    EXPECT_EQ(t.balance, M("300"));
    // Only the row dated today counts: 500.
    EXPECT_EQ(DailyWages(db(), today_), M("500"));

    AttendanceCriteria byDate;
    byDate.from = Day(9);
    byDate.to = Day(9);
    // The date range is inclusive at both ends, so the 9th to the 9th sums the one 500 row.
    EXPECT_EQ(AttendanceWages(db(), byDate), M("500"));
    AttendanceCriteria byWorker;
    byWorker.byWorker = true;
    byWorker.worker = 1;
    EXPECT_EQ(AttendanceWages(db(), byWorker), M("1000"));

    // A contract worker and an inactive one are not offered for daily attendance; the ledger's list
    // has the contract worker.
    AddWorker(3, QStringLiteral("Contractor"), "900", true, 1);
    AddWorker(4, QStringLiteral("Retired"), "900", false);
    // The default list puts the number, six spaces, then the name; it leaves out the inactive
    // worker and keeps the contract worker.
    EXPECT_EQ(WorkerItems(db(), {}),
              (QStringList{QStringLiteral("1      Akram"), QStringLiteral("2      Bilal"),
                           QStringLiteral("3      Contractor")}));
    WorkerList daily;
    daily.dailyOnly = true;
    // The daily list drops the contract worker, leaving workers 1 and 2.
    EXPECT_EQ(WorkerItems(db(), daily).size(), 2);
    WorkerList ledger;
    ledger.idFirst = false;
    EXPECT_TRUE(WorkerItems(db(), ledger).contains(QStringLiteral("Contractor      3")));
    // The lower-case prefix "b" still matches Bilal, so the prefix is matched without regard to
    // case.
    daily.namePrefix = QStringLiteral("b");
    EXPECT_EQ(WorkerItems(db(), daily), QStringList{QStringLiteral("2      Bilal")});
    // With false, the number is read from the end of a name-first item.
    EXPECT_EQ(WorkerOfItem(QStringLiteral("Contractor      3"), false), 3);
}

}  // namespace
