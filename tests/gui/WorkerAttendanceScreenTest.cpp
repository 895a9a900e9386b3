/*
 * Tests the attendance screen with two workers paid by the day and one contract worker. It covers
 * marking a day, the report tab's listing, editing and deleting a day, the worker ledger, and how
 * user rights narrow what the screen allows. Each test stores its data through the fixture helpers
 * before opening the screen, then works the controls by object name and checks the grids, the
 * total labels and the stored rows. The entry tab lists workers as number then name, while the
 * report and ledger tabs list them as name then number.
 */
#include "gui/WorkerScreensFixture.h"
#include "workers/frmAtt.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class AttendanceScreen : public WorkerScreenTest {
  protected:
    void SetUp() override {
        WorkerScreenTest::SetUp();
        AddWorker(1, QStringLiteral("Akram"), "500");
        AddWorker(2, QStringLiteral("Bilal"), "650");
        // The contract worker, added with the extra arguments, is left out of the entry tab's list
        // but kept in the ledger's list.
        AddWorker(3, QStringLiteral("Contractor"), "900", true, 1);
    }
};

TEST_F(AttendanceScreen, ADayMarkedForEachWorkerWithTheRunningAccount) {
    QWidget* w = Open<frmAtt>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Attendance"));
    auto* worker = Child<QComboBox>(w, "Combo2");
    // Only workers paid by the day are offered.
    EXPECT_EQ(worker->count(), 2);
    EXPECT_EQ(worker->currentText(), QStringLiteral("1      Akram"));
    auto* wages = Child<QLineEdit>(w, "Text3");
    EXPECT_EQ(wages->text(), QStringLiteral("500"));
    auto* status = Child<QComboBox>(w, "Combo1");
    Choose(status, QStringLiteral("Absent"));
    // Absent sets the wage to 0 and Present brings back the worker's 500.
    EXPECT_EQ(wages->text(), QStringLiteral("0"));
    Choose(status, QStringLiteral("Present"));
    EXPECT_EQ(wages->text(), QStringLiteral("500"));
    Type(Child<QLineEdit>(w, "Text5"), QStringLiteral("Came at O'Clock 9"));

    auto* save = Child<QPushButton>(w, "CmdAdd");
    Click(save);
    EXPECT_TRUE(boxes_.empty());
    auto* today = Child<Grid>(w, "MSAT1");
    ASSERT_EQ(today->model()->rowCount(), 1);
    EXPECT_EQ(today->Cell(0, 3), QStringLiteral("Akram"));
    EXPECT_EQ(today->Cell(0, 5), QStringLiteral("Present"));
    EXPECT_EQ(today->Cell(0, 7), QStringLiteral("Came at O'Clock 9"));
    // After this one day, Label4, the history balance and the stored WBal all read 500.
    EXPECT_EQ(Child<QLabel>(w, "Label4")->text(), QStringLiteral("500"));
    // The worker stays chosen; the wage and remarks are emptied.
    EXPECT_EQ(worker->currentText(), QStringLiteral("1      Akram"));
    EXPECT_TRUE(wages->text().isEmpty());
    EXPECT_EQ(Child<Grid>(w, "MSHt")->model()->rowCount(), 1);
    EXPECT_EQ(Child<QLabel>(w, "LbHBalance")->text(), QStringLiteral("500"));
    EXPECT_EQ(Amount("SELECT WBal FROM Workers WHERE WID=1"), M("500"));

    // His day again: the wage is back once he is chosen, and the day is refused as a duplicate.
    Choose(worker, QStringLiteral("2      Bilal"));
    // Choosing another worker and back refills the wage that saving had emptied, so the refusal
    // comes from the date, not from a missing wage.
    Choose(worker, QStringLiteral("1      Akram"));
    Click(save);
    ExpectBox("Attendance of this worker is already saved for the date.", "Duplicate", Icon::Error);
    // A day four days back is closed.
    Child<QDateEdit>(w, "DTP")->setDate(today_.addDays(-4));
    Click(save);
    ExpectBox("Previous attendance can't be changed.", "Old Attendance");
    // Neither refused save stored anything.
    EXPECT_EQ(Count("Attendance"), 1);

    // The search narrows the list; Bilal, absent yesterday, is saved with no wage.
    Type(Child<QLineEdit>(w, "Text1"), QStringLiteral("bi"));
    // Typing "bi" leaves Bilal alone in the list and chooses him.
    EXPECT_EQ(worker->count(), 1);
    EXPECT_EQ(worker->currentText(), QStringLiteral("2      Bilal"));
    Child<QDateEdit>(w, "DTP")->setDate(today_.addDays(-1));
    Choose(status, QStringLiteral("Absent"));
    Click(save);
    EXPECT_TRUE(boxes_.empty());
    // An absent day stores a wage equal to an empty Money().
    EXPECT_EQ(Amount("SELECT Wages FROM Attendance WHERE WID=2"), Money());
    // After a save the date goes back to today.
    EXPECT_EQ(Child<QDateEdit>(w, "DTP")->date(), today_);

    // A row of today's list loaded into the line and corrected.
    ClickCell(today, 0, 3, true);
    EXPECT_EQ(worker->currentText(), QStringLiteral("1      Akram"));
    EXPECT_EQ(Child<QLineEdit>(w, "Text5")->text(), QStringLiteral("Came at O'Clock 9"));
    Retype(Child<QLineEdit>(w, "Text5"), QStringLiteral("Late"));
    Click(save);
    EXPECT_TRUE(boxes_.empty());
    // The loaded row is updated in place: there are still two rows, and Akram's remarks now read
    // Late.
    EXPECT_EQ(Count("Attendance"), 2);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Remarks FROM Attendance WHERE WID=1")).toString(),
              QStringLiteral("Late"));
}

TEST_F(AttendanceScreen, ReportListEditAndDeleteARecordedDay) {
    const qint64 yesterday = Attend(1, today_.addDays(-1), "500");
    Attend(1, today_, "500");
    Attend(2, today_, "650");
    QWidget* w = Open<frmAtt>();
    auto* tabs = Child<QTabWidget>(w, "SSTab1");
    ShowTab("Attendance Report");
    auto* list = Child<Grid>(w, "MSAt2");
    // On opening, the report lists today's two days, and Label9 totals their wages: 500 + 650 =
    // 1150.
    EXPECT_EQ(list->model()->rowCount(), 2);  // today's, by date
    EXPECT_EQ(Child<QLabel>(w, "Label9")->text(), QStringLiteral("1150"));
    Click(Child<QRadioButton>(w, "Option2"));
    Choose(Child<QComboBox>(w, "Combo3"), QStringLiteral("Akram      1"));
    ASSERT_EQ(list->model()->rowCount(), 2);
    // For Akram alone, yesterday and today: 500 + 500 = 1000.
    EXPECT_EQ(Child<QLabel>(w, "Label9")->text(), QStringLiteral("1000"));

    // Yesterday's row moved onto today, where he has a row: the edit form's duplicate.
    ClickCell(list, FindRow(list, 1, QString::number(yesterday)), 1, true);
    EXPECT_EQ(TabText(tabs), QStringLiteral("Edit Attendance"));
    EXPECT_EQ(Child<QComboBox>(w, "Combo5")->currentText(), QStringLiteral("1      Akram"));
    EXPECT_EQ(Child<QDateEdit>(w, "DTPE")->date(), today_.addDays(-1));
    EXPECT_EQ(Child<QLineEdit>(w, "Text2")->text(), QStringLiteral("500"));
    Child<QDateEdit>(w, "DTPE")->setDate(today_);
    Click(Child<QPushButton>(w, "cmdSave"));
    ExpectBox("Another record is already saved for the this worker for the date.", "Duplicate",
              Icon::Error);

    // Marked absent on its own day instead.
    Child<QDateEdit>(w, "DTPE")->setDate(today_.addDays(-1));
    Choose(Child<QComboBox>(w, "Combo4"), QStringLiteral("Absent"));
    EXPECT_EQ(Child<QLineEdit>(w, "Text2")->text(), QStringLiteral("0"));
    Choose(Child<QComboBox>(w, "Combo4"), QStringLiteral("Present"));
    // In the edit form too, Absent sets the wage to 0 and Present restores 500.
    EXPECT_EQ(Child<QLineEdit>(w, "Text2")->text(), QStringLiteral("500"));
    Choose(Child<QComboBox>(w, "Combo4"), QStringLiteral("Absent"));
    Click(Child<QPushButton>(w, "cmdSave"));
    EXPECT_TRUE(boxes_.empty());
    // Saving returns to the report tab, where the row now reads Absent with a wage of 0.
    EXPECT_EQ(TabText(tabs), QStringLiteral("Attendance Report"));
    const int row = FindRow(list, 1, QString::number(yesterday));
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->Cell(row, 5), QStringLiteral("Absent"));
    EXPECT_EQ(list->Cell(row, 6), QStringLiteral("0"));
    // His balance falls to 500, today's wage alone, since the absent day adds nothing.
    EXPECT_EQ(Amount("SELECT WBal FROM Workers WHERE WID=1"), M("500"));

    // Deleted, after its question; No keeps it.
    ClickCell(list, row, 1, true);
    answers_ = {Answer::No};
    Click(Child<QPushButton>(w, "cmdDel"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to delete this record?"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Delete"));
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    boxes_.clear();
    // Answered No, all three rows remain; the next click deletes the record.
    EXPECT_EQ(Count("Attendance"), 3);
    Click(Child<QPushButton>(w, "cmdDel"));
    EXPECT_EQ(Count("Attendance"), 2);
    EXPECT_EQ(TabText(tabs), QStringLiteral("Attendance Report"));
    EXPECT_EQ(FindRow(list, 1, QString::number(yesterday)), -1);

    // The report prints what is listed.
    Click(Child<QPushButton>(w, "cmdReport2"));
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Attendance Report"));
    // With yesterday's row gone, Akram's list, and so the report, holds only today's row.
    EXPECT_EQ(preview->report().rows.size(), 1);
    EXPECT_TRUE(preview->report().headingLines.contains(QStringLiteral("Worker : Akram      1")));
    preview->close();
}

TEST_F(AttendanceScreen, WorkerLedgerWithBalances) {
    Attend(1, today_.addDays(-2), "500");
    Attend(1, today_, "500");
    // The payment of 300 with a 200 deduction shows in the ledger as 500 paid and 200 deducted.
    Advance(1, "1000", "200");
    Pay(1, "300", "200");
    QWidget* w = Open<frmAtt>();
    ShowTab("Worker Ledger");
    auto* worker = Child<QComboBox>(w, "Combo6");
    // The ledger's list has every active worker, the contract worker too.
    EXPECT_GE(worker->findText(QStringLiteral("Contractor      3")), 0);
    EXPECT_EQ(worker->currentText(), QStringLiteral("Akram      1"));
    auto* ledger = Child<Grid>(w, "MSWL");
    ASSERT_EQ(ledger->model()->rowCount(), 3);
    EXPECT_EQ(Child<QLabel>(w, "Label17")->text(), QStringLiteral("500"));  // 1000 - 500
    // Label18 is the advance left: 1000 - 200 = 800.
    EXPECT_EQ(Child<QLabel>(w, "Label18")->text(), QStringLiteral("800"));
    // Newest first; the payment shows "..." and its deduction.
    QStringList statuses;
    for (int r = 0; r < 3; ++r) statuses << ledger->Cell(r, 1);
    EXPECT_TRUE(statuses.contains(QStringLiteral("...")));
    // The payment row is found by its "..." status wherever it falls, while the oldest day, two
    // days back, is expected as the last row.
    const int payment = FindRow(ledger, 1, QStringLiteral("..."));
    EXPECT_EQ(ledger->Cell(payment, 4), QStringLiteral("500"));
    EXPECT_EQ(ledger->Cell(payment, 6), QStringLiteral("200"));
    EXPECT_EQ(ledger->Cell(2, 1), QStringLiteral("Present"));

    // The period narrows it.
    Child<QDateEdit>(w, "DTP1")->setDate(today_.addDays(-1));
    // From yesterday on, the day two days back drops out, leaving today's day and the payment.
    EXPECT_EQ(ledger->model()->rowCount(), 2);
    Click(Child<QPushButton>(w, "cmdRep3"));
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Worker Ledger"));
    // The footer carries the 800 advance balance.
    EXPECT_TRUE(
        preview->report().footerLines.contains(QStringLiteral("Total Balance in Advance: 800")));
    preview->close();
}

TEST_F(AttendanceScreen, RightsGateSavingLoadingAndTheLists) {
    Attend(1, today_, "500");
    // Only the ACC_WR_D right is held, so of the controls checked here only delete stays enabled.
    session_.userRightsSet = {QStringLiteral("ACC_WR_D")};
    QWidget* w = Open<frmAtt>();
    EXPECT_FALSE(Child<QPushButton>(w, "CmdAdd")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "cmdReport")->isEnabled());
    EXPECT_EQ(Child<Grid>(w, "MSHt")->model()->rowCount(),
              0);  // the history needs the report right
    auto* today = Child<Grid>(w, "MSAT1");
    ASSERT_EQ(today->model()->rowCount(), 1);
    Choose(Child<QComboBox>(w, "Combo2"), QStringLiteral("2      Bilal"));
    ClickCell(today, 0, 3, true);  // loading needs the edit right
    // Bilal is still chosen, so the click loaded nothing.
    EXPECT_EQ(Child<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("2      Bilal"));
    ShowTab("Attendance Report");
    // The report tab's list is empty as well.
    EXPECT_EQ(Child<Grid>(w, "MSAt2")->model()->rowCount(), 0);
    ShowTab("Edit Attendance");
    EXPECT_FALSE(Child<QPushButton>(w, "cmdSave")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(w, "cmdDel")->isEnabled());
}

}  // namespace
