/*
 * Tests the payments and recovery screen. It covers paying a worker with an installment taken from
 * his advance, correcting and deleting that payment, the rules on dates and on the last
 * installment, and the search and reporting tabs with their totals. Each test stores attendance,
 * advances or payments through the fixture, opens the screen, and checks the balance labels, the
 * grids and the stored Payments, Expenses and Advances rows. Figure reads a named label's text.
 */
#include "gui/WorkerScreensFixture.h"
#include "workers/frmPay.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class PayScreen : public WorkerScreenTest {
  protected:
    void SetUp() override {
        WorkerScreenTest::SetUp();
        AddWorker(1, QStringLiteral("Akram"), "750");
        AddWorker(2, QStringLiteral("Bilal"), "600");
        // The worker added with false is left out of the default list, is the only one under
        // Option2 and is counted under Option3.
        AddWorker(3, QStringLiteral("Retired"), "400", false);
    }
    QString Figure(QWidget* w, const char* name) { return Child<QLabel>(w, name)->text(); }
};

TEST_F(PayScreen, APaymentWithAnInstallmentCorrectedAndDeleted) {
    // Four days at 750, from today back three days, earn 3000.
    for (int d = 0; d < 4; ++d) Attend(1, today_.addDays(-d), "750");  // 3000 earned
    const qint64 advance = Advance(1, "1500", "500");
    QWidget* w = Open<frmPay>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Payments & Recovery"));
    auto* worker = Child<QComboBox>(w, "Combo1");
    EXPECT_EQ(worker->count(), 2);  // active workers
    EXPECT_EQ(worker->currentText(), QStringLiteral("1      Akram"));
    EXPECT_EQ(Figure(w, "LbNetB"), QStringLiteral("3000"));
    EXPECT_EQ(Figure(w, "LbAdvBal"), QStringLiteral("1500"));
    // Lb7D starts at 0 and holds the 2500 once the payment is saved.
    EXPECT_EQ(Figure(w, "Lb7D"), QStringLiteral("0"));
    EXPECT_EQ(Child<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
    auto* deduct = Child<QCheckBox>(w, "Check1");
    auto* installment = Child<QLineEdit>(w, "Text3");
    ASSERT_TRUE(deduct->isEnabled());
    // The installment stays read-only until the deduct box is ticked, which fills in the advance's
    // 500.
    EXPECT_TRUE(installment->isReadOnly());
    Click(deduct);
    EXPECT_FALSE(installment->isReadOnly());
    EXPECT_EQ(installment->text(), QStringLiteral("500"));

    // Nothing to pay or receive, then more than the advance holds.
    Click(deduct);
    // Unticking puts the installment back to 0, so with no cash either there is nothing to save.
    EXPECT_EQ(installment->text(), QStringLiteral("0"));
    auto* save = Child<QPushButton>(w, "cmdSave");
    Click(save);
    ExpectBox("Enter amount to pay or receve.", "Amount");
    Click(deduct);
    Retype(installment, QStringLiteral("1600"));
    Click(save);
    // 1600 is more than the 1500 advance balance.
    ExpectBox("Advance received amount should not be greater than Advance Balance.", "Advance");
    Retype(installment, QStringLiteral("500"));
    Type(Child<QLineEdit>(w, "Text2"), QStringLiteral("2000abc"));  // only digits are taken
    EXPECT_EQ(Child<QLineEdit>(w, "Text2")->text(), QStringLiteral("2000"));
    Type(Child<QLineEdit>(w, "Text5"), QStringLiteral("200"));
    answers_ = {Answer::No};
    Click(save);
    // Answered No, the save question stores nothing; the second click saves.
    ExpectBox("Do you want to save this record?", "Save", Icon::Question);
    EXPECT_EQ(Count("Payments"), 0);
    Click(save);
    boxes_.clear();
    ASSERT_EQ(Count("Payments"), 1);
    // Paid is cash plus installment, 2000 + 500 = 2500, and the same 2500 goes to Expenses under
    // HID 0 with RefNo 1, the payment's number.
    EXPECT_EQ(Amount("SELECT AmtPaid FROM Payments"), M("2500"));
    EXPECT_EQ(Amount("SELECT Amount FROM Expenses WHERE HID=0 AND RefNo=1"), M("2500"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Details FROM Expenses")).toString(),
              QStringLiteral("General Trasaction"));
    // The net balance is 3000 - 2500 + the 200 received = 700, and the advance drops to 1500 - 500
    // = 1000.
    EXPECT_EQ(Figure(w, "LbNetB"), QStringLiteral("700"));
    EXPECT_EQ(Figure(w, "LbAdvBal"), QStringLiteral("1000"));
    EXPECT_EQ(Figure(w, "Lb7D"), QStringLiteral("2500"));
    auto* today = Child<Grid>(w, "MSPay1");
    ASSERT_EQ(today->model()->rowCount(), 1);
    EXPECT_EQ(today->Cell(0, 2), QStringLiteral("Akram"));
    EXPECT_EQ(today->Cell(0, 5), QStringLiteral("500"));
    EXPECT_EQ(today->Cell(0, 6), QStringLiteral("2500"));

    // Loaded again from today's list: the cash part and the figures as they were before it.
    Click(Child<QPushButton>(w, "cmdClear"));
    EXPECT_EQ(Child<QLineEdit>(w, "Text1")->text(), QStringLiteral("2"));
    // Clearing moved the number on to 2; loading the row brings back payment 1 with its cash, its
    // receipt and its ticked installment.
    ClickCell(today, 0, 2, true);
    EXPECT_EQ(Child<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QLineEdit>(w, "Text2")->text(), QStringLiteral("2000"));
    EXPECT_EQ(Child<QLineEdit>(w, "Text5")->text(), QStringLiteral("200"));
    EXPECT_TRUE(deduct->isChecked());
    EXPECT_EQ(installment->text(), QStringLiteral("500"));
    EXPECT_EQ(Figure(w, "LbNetB"), QStringLiteral("3000"));
    EXPECT_EQ(Figure(w, "LbAdvBal"), QStringLiteral("1500"));
    EXPECT_FALSE(Child<QDateEdit>(w, "DTP")->isEnabled());
    Retype(Child<QLineEdit>(w, "Text2"), QStringLiteral("1500"));
    Click(save);
    boxes_.clear();
    // The correction updates in place: one payment and one expense, now 1500 + 500 = 2000, and a
    // net balance of 3000 - 2000 + 200 = 1200.
    EXPECT_EQ(Count("Payments"), 1);
    EXPECT_EQ(Count("Expenses"), 1);
    EXPECT_EQ(Amount("SELECT Amount FROM Expenses WHERE RefNo=1"), M("2000"));
    EXPECT_EQ(Figure(w, "LbNetB"), QStringLiteral("1200"));

    // Deleted: the payment, its expense and its deduction are gone.
    answers_ = {Answer::No};
    Click(Child<QPushButton>(w, "cmdDel"));
    ExpectBox("Do you want to delete this transaction?", "Delete", Icon::Question);
    EXPECT_EQ(Count("Payments"), 1);
    Click(Child<QPushButton>(w, "cmdDel"));
    boxes_.clear();
    EXPECT_EQ(Count("Payments"), 0);
    EXPECT_EQ(Count("Expenses"), 0);
    EXPECT_EQ(today->model()->rowCount(), 0);
    EXPECT_EQ(Figure(w, "LbNetB"), QStringLiteral("3000"));
    EXPECT_EQ(Figure(w, "LbAdvBal"), QStringLiteral("1500"));
    // Once its installment is deleted, the advance is open again.
    EXPECT_FALSE(
        db().Scalar(QStringLiteral("SELECT Clos FROM Advances WHERE AdvID=?"), {advance}).toInt());
}

TEST_F(PayScreen, DatesWorkersAndTheLastInstallment) {
    Advance(2, "300", "300");
    QWidget* w = Open<frmPay>();
    auto* worker = Child<QComboBox>(w, "Combo1");
    auto* deduct = Child<QCheckBox>(w, "Check1");
    EXPECT_FALSE(deduct->isEnabled());  // Akram has no advance
    Choose(worker, QStringLiteral("2      Bilal"));
    ASSERT_TRUE(deduct->isEnabled());

    auto* date = Child<QDateEdit>(w, "DTP");
    date->setDate(today_.addDays(-6));
    Type(Child<QLineEdit>(w, "Text2"), QStringLiteral("100"));
    auto* save = Child<QPushButton>(w, "cmdSave");
    Click(save);
    // Six days back is refused, and five days back is accepted below.
    ExpectBox("Days difference should not be greater than 5 days.", "Old Date?");
    date->setDate(today_.addDays(-5));
    // With the 300 installment ticked, the save recovers the whole of Bilal's advance.
    Click(deduct);
    Click(save);
    boxes_.clear();
    ASSERT_EQ(Count("Payments"), 1);
    // The last installment closed the advance: no more deductions are offered.
    EXPECT_EQ(Figure(w, "LbAdvBal"), QStringLiteral("0"));
    EXPECT_TRUE(db().Scalar(QStringLiteral("SELECT Clos FROM Advances")).toInt() != 0);
    Click(Child<QPushButton>(w, "cmdClear"));
    Choose(worker, QStringLiteral("2      Bilal"));
    EXPECT_FALSE(deduct->isEnabled());
    // Bilal has earned nothing, so paying 100 cash and the 300 installment leaves a net balance of
    // -400.
    EXPECT_EQ(Figure(w, "LbNetB"), QStringLiteral("-400"));

    // A receipt four days ago; after it, nothing may be dated five days ago.
    date->setDate(today_.addDays(-4));
    Type(Child<QLineEdit>(w, "Text5"), QStringLiteral("50"));
    // The receipt of 50 saves at four days back, one day after the payment dated five days back.
    Click(save);
    boxes_.clear();
    ASSERT_EQ(Count("Payments"), 2);
    Click(Child<QPushButton>(w, "cmdClear"));
    Choose(worker, QStringLiteral("2      Bilal"));
    date->setDate(today_.addDays(-5));
    Type(Child<QLineEdit>(w, "Text5"), QStringLiteral("50"));
    Click(save);
    // Five days back is within the limit but earlier than his receipt four days back, so it is
    // refused and the date edit gets the focus.
    ExpectBox("New Entry in not allowed before a previous entry.", "Old Date?");
    EXPECT_EQ(w->focusWidget(), date);

    // The options and the search choose whose list it is.
    Click(Child<QRadioButton>(w, "Option2"));
    EXPECT_EQ(worker->count(), 1);
    EXPECT_EQ(worker->currentText(), QStringLiteral("3      Retired"));
    Click(Child<QRadioButton>(w, "Option3"));
    EXPECT_EQ(worker->count(), 3);
    Type(Child<QLineEdit>(w, "Text6"), QStringLiteral("ak"));
    EXPECT_EQ(worker->count(), 1);
    // The search "ak" narrows the all-workers list to Akram.
    EXPECT_EQ(worker->currentText(), QStringLiteral("1      Akram"));
}

TEST_F(PayScreen, SearchAndReportingListTheirPaymentsWithTotals) {
    Advance(2, "1000", "100");
    Pay(1, "500");
    Pay(2, "300", "100");
    // Akram's payment is moved to yesterday, so today's list holds only Bilal's.
    db().Exec(QStringLiteral("UPDATE Payments SET PayDate=? WHERE WID=1"), {today_.addDays(-1)});
    QWidget* w = Open<frmPay>();
    ShowTab("Search Payments");
    auto* list = Child<Grid>(w, "MSpay2");
    EXPECT_EQ(list->model()->rowCount(), 1);  // today's
    EXPECT_EQ(Child<QLabel>(w, "Label8")->text(), QStringLiteral("400"));
    // Label8 totals today's payments, 300 + 100 = 400, and Label11 shows the 100 deducted.
    EXPECT_EQ(Child<QLabel>(w, "Label11")->text(), QStringLiteral("100"));
    Click(Child<QPushButton>(w, "WB2"));  // a day back
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->Cell(0, 2), QStringLiteral("Akram"));
    Click(Child<QRadioButton>(w, "Option7"));  // money taken back only
    // Akram's day has no money taken back, so the list and its total are empty.
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(Child<QLabel>(w, "Label8")->text(), QStringLiteral("0"));
    Click(Child<QPushButton>(w, "WB1"));
    EXPECT_EQ(list->model()->rowCount(), 1);
    Click(Child<QRadioButton>(w, "Option4"));
    Choose(Child<QComboBox>(w, "Combo3"), QStringLiteral("Bilal      2"));
    EXPECT_EQ(list->model()->rowCount(), 1);
    Click(Child<QPushButton>(w, "cmdRep1"));
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Payments Report"));
    EXPECT_EQ(preview->report().headingLines,
              (QStringList{QStringLiteral("Worker : Bilal      2"),
                           QStringLiteral("Transaction Type : Amount Recived")}));
    preview->close();

    ShowTab("Reporting");
    auto* period = Child<Grid>(w, "MSRP");
    // Both payments fall in the last 7 days; choosing Akram leaves his, and starting the period
    // today drops his row from yesterday.
    EXPECT_EQ(period->model()->rowCount(), 2);  // every worker, the last 7 days
    Choose(Child<QComboBox>(w, "Combo2"), QStringLiteral("Akram      1"));
    EXPECT_EQ(period->model()->rowCount(), 1);
    Child<QDateEdit>(w, "DTP1")->setDate(today_);
    EXPECT_EQ(period->model()->rowCount(), 0);
}

}  // namespace
