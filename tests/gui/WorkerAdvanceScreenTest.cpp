/*
 * Tests the worker advance screen with two workers. The first test covers the checks made before
 * saving, correcting a saved advance, refusing a second running advance and loading one back from
 * its list. The second builds one settled and one running advance for the same worker and checks
 * the recovery tab's list, its colouring, the installments shown for the chosen advance and its
 * report. Each message box is recorded in boxes_ and checked or cleared after the click that
 * raised it.
 */
#include "gui/WorkerScreensFixture.h"
#include "workers/frmAdv.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class AdvanceScreen : public WorkerScreenTest {
  protected:
    void SetUp() override {
        WorkerScreenTest::SetUp();
        AddWorker(1, QStringLiteral("Akram"), "750");
        AddWorker(2, QStringLiteral("Bilal"), "600");
    }
};

TEST_F(AdvanceScreen, AnAdvanceGivenCorrectedAndRecovered) {
    QWidget* w = Open<frmAdv>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Advance Payments"));
    // A new advance shows the next number, 1, with the amount field focused.
    EXPECT_EQ(Child<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
    auto* amount = Child<QLineEdit>(w, "Text2");
    auto* installment = Child<QLineEdit>(w, "Text3");
    auto* save = Child<QPushButton>(w, "cmdSave");
    EXPECT_EQ(w->focusWidget(), amount);
    Click(save);
    ExpectBox("The advance amount must be enetered.", "Advance");
    Type(amount, QStringLiteral("1000"));
    Click(save);
    ExpectBox("The advance monthly recovery must be enetered.", "Installment");
    Type(installment, QStringLiteral("1200"));
    Click(save);
    // An installment of 1200 against a total of 1000 is refused; 1000, equal to the total, passes.
    ExpectBox("Monthly Installment must not be greater that Total Amount.", "Installment");
    Retype(installment, QStringLiteral("1000"));
    answers_ = {Answer::No};
    // The save question is answered No, so nothing is stored, and that question's default button
    // is No.
    Click(save);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Advances"));
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    boxes_.clear();
    EXPECT_EQ(Count("Advances"), 0);
    // Clicked again, the save goes through and the remark is the fixed text "Advance amount paid".
    Click(save);
    boxes_.clear();
    ASSERT_EQ(Count("Advances"), 1);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Remarks FROM Advances")).toString(),
              QStringLiteral("Advance amount paid"));
    auto* open = Child<Grid>(w, "MsAdv");
    ASSERT_EQ(open->model()->rowCount(), 1);
    EXPECT_EQ(open->Cell(0, 2), QStringLiteral("Akram"));

    // Saved again, the same advance is corrected.
    Retype(installment, QStringLiteral("400"));
    // The row count stays 1 and only the installment changes, to 400.
    Click(save);
    boxes_.clear();
    EXPECT_EQ(Count("Advances"), 1);
    EXPECT_EQ(Amount("SELECT InstAmount FROM Advances"), M("400"));
    // A second one for him while it runs is refused.
    Click(Child<QPushButton>(w, "cmdClear"));
    // Clearing moves the number on to 2 while Akram stays chosen, so the new advance would be his
    // second.
    EXPECT_EQ(Child<QLineEdit>(w, "Text1")->text(), QStringLiteral("2"));
    Type(amount, QStringLiteral("500"));
    Type(installment, QStringLiteral("100"));
    Click(save);
    ExpectBox("The selected worker has already a running advance. Can not save another one.",
              "Running Advance", Icon::Error);

    // Loaded from the list: its date is fixed.
    ClickCell(open, 0, 2, true);
    EXPECT_EQ(Child<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
    EXPECT_EQ(amount->text(), QStringLiteral("1000"));
    EXPECT_EQ(installment->text(), QStringLiteral("400"));
    EXPECT_FALSE(Child<QDateEdit>(w, "DTP")->isEnabled());
}

TEST_F(AdvanceScreen, RecoveryTabPaintsSettledAdvancesAndListsTheirInstallments) {
    // Pay(1, "0", "400") recovers the whole 400, leaving a balance of 0 as row 1 of MSAL shows;
    // the running advance of 900 has 300 recovered, so its balance reads 600.
    const qint64 settled = Advance(1, "400", "400");
    Pay(1, "0", "400");
    const qint64 running = Advance(1, "900", "300");
    Pay(1, "50", "300");
    // A settled advance still marked open is closed as the screen opens.
    db().Exec(QStringLiteral("UPDATE Advances SET Clos=0 WHERE AdvID=?"), {settled});
    QWidget* w = Open<frmAdv>();
    EXPECT_NE(
        db().Scalar(QStringLiteral("SELECT Clos FROM Advances WHERE AdvID=?"), {settled}).toInt(),
        0);
    ShowTab("Advance Recovery");
    EXPECT_EQ(Child<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("Akram      1"));
    auto* advances = Child<Grid>(w, "MSAL");
    ASSERT_EQ(advances->model()->rowCount(), 2);
    // The running advance is listed first, then the settled one.
    EXPECT_EQ(advances->Cell(0, 1), QString::number(running));
    EXPECT_EQ(advances->Cell(0, 5), QStringLiteral("Active"));
    EXPECT_EQ(advances->Cell(0, 6), QStringLiteral("600"));
    EXPECT_EQ(advances->Cell(1, 5), QStringLiteral("Closed"));
    EXPECT_EQ(advances->Cell(1, 6), QStringLiteral("0"));
    // The settled row is green behind white text; the running one is not.
    QApplication::processEvents();
    const QImage shot = advances->viewport()->grab().toImage();
    const auto background = [&](int row) {
        const QRect cell = advances->visualRect(advances->model()->index(row, 5));
        return QColor(shot.pixel(cell.right() - 3, cell.center().y()));
    };
    EXPECT_EQ(background(1), QColor(0, 128, 0));
    EXPECT_NE(background(0), QColor(0, 128, 0));

    auto* recoveries = Child<Grid>(w, "MSAR");
    ASSERT_EQ(recoveries->model()->rowCount(), 1);  // of the running advance, the current row
    EXPECT_EQ(recoveries->Cell(0, 3), QStringLiteral("300"));
    // Choosing the settled row switches the installments list to its single 400 recovery.
    ClickCell(advances, 1, 2);
    ASSERT_EQ(recoveries->model()->rowCount(), 1);
    EXPECT_EQ(recoveries->Cell(0, 3), QStringLiteral("400"));
    Click(Child<QPushButton>(w, "cmdReport"));
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Recovery in Advance"));
    // The report of the settled advance shows a net balance of 0.
    EXPECT_TRUE(preview->report().headingLines.contains(QStringLiteral("Net Balance : 0")));
    preview->close();

    // Bilal has none.
    Choose(Child<QComboBox>(w, "Combo2"), QStringLiteral("Bilal      2"));
    EXPECT_EQ(advances->model()->rowCount(), 0);
    EXPECT_EQ(recoveries->model()->rowCount(), 0);
}

}  // namespace
