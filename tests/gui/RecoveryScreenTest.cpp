/*
 * Tests the customer account screen: recovering instalments, deal history, the transaction report,
 * and the printed receipts, ledgers and schedules. The fixture grants DLS_REC and DLS_CL on top of
 * the deal fixture. Open creates the screen on a named tab, shows it and waits for it to become
 * active, so focus and key tests reach it. Message boxes are recorded in boxes_ and answered Yes
 * by default, with answers_ used to queue other replies. Deals are saved through the core as
 * 56,000 over 12 months. Vouchers written by Pay or SaveVoucher change the data behind an open
 * screen, and each print is read from its preview, which is then deleted.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <memory>

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/frmMD.h"
#include "common/DateFormats.h"
#include "core/DealFixture.h"
#include "deals/frmDeal.h"
#include "fixtures/UserActions.h"
#include "recovery/Vouchers.h"
#include "recovery/frmCustAcc.h"
#include "reports/QrCode.h"
#include "reports/ReportPreview.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class RecoveryScreen : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        // DLS_REC gates saving vouchers and DLS_CL gates the transaction list; later tests remove
        // each one to check this.
        session_.userRightsSet += {QStringLiteral("DLS_REC"), QStringLiteral("DLS_CL")};
        Business();
        // The context refers to session_, so the rights granted above are the ones the screens
        // read.
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
    }
    void TearDown() override {
        // The screen is destroyed before the message handler is cleared and the database fixture
        // tears down.
        screen_.reset();
        Messages::ClearHandler();
        DealTest::TearDown();
    }

    // The screen as the main window opens it, on the tab asked for, active and on screen.
    frmCustAcc* Open(const char* tab = "Installment Recovery") {
        screen_ = std::make_unique<frmCustAcc>(*ctx_);
        QTabWidget* tabs = screen_->tabs();
        // The tab is chosen by its text; when no tab matches, the screen stays on its default tab.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String(tab)) tabs->setCurrentIndex(i);
        screen_->resize(1500, 950);
        screen_->show();
        screen_->activateWindow();
        // Focus-dependent checks, such as the Enter walk and QApplication::focusWidget, need the
        // window to be active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        return screen_.get();
    }
    QString Text(const char* name) {
        // Reads whichever of a line edit, label or combo box the name refers to. Any other widget
        // type gives an empty string, and only a missing name records a failure.
        QWidget* w = screen_->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
        return QString();
    }
    // The usual deal (56000 to recover over 12 months), saved through the core on 5 March 2025.
    qint64 MakeDeal() { return SaveDeal(db(), session_, NewDeal(1, Invoice(1))); }
    // Chooses the deal in the recovery tab's list.
    void ChooseDeal(QWidget* w, qint64 deal) {
        // The deal is found by its number in column 1; the assertion requires ClickRow's result to
        // be non-negative before the test continues.
        ASSERT_GE(ClickRow(Child<Grid>(w, "MSDL1"), 1, QString::number(deal)), 0);
    }
    // The tests read 1 while the deal is running and 2 once it is completed.
    qint64 Status(qint64 deal) {
        return db()
            .Scalar(QStringLiteral("SELECT Status FROM Deals WHERE DLID=?"), {deal})
            .toLongLong();
    }

    // A voucher of cash received today, saved as another workstation would.
    void Pay(qint64 deal, const char* cash) {
        // A cash voucher dated today for customer 1 with payment method 1. Because it bypasses the
        // screen, the screen has to reload to see it.
        VoucherInput in;
        in.deal = deal;
        in.customer = 1;
        in.date = QDate::currentDate();
        in.cashReceived = QLatin1String(cash);
        in.payMethod = 1;
        SaveVoucher(db(), session_, in);
    }
    // The report preview the last print opened, closed once read.
    Report TakePreview(QWidget* w) {
        // Copies the report before deleting the preview, so the next print's findChild finds the
        // new preview rather than this one.
        auto* preview = w->findChild<ReportPreview*>();
        EXPECT_NE(preview, nullptr);
        if (!preview) return Report();
        const Report report = preview->report();
        delete preview;
        return report;
    }
    QString Field(const Report& report, const QString& caption) {
        // Returns the value of the first field with this caption; a missing caption records a
        // failure and returns an empty string.
        for (const ReportField& field : report.fields)
            if (field.caption == caption) return field.value;
        ADD_FAILURE() << "no field " << caption.toStdString();
        return QString();
    }

    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmCustAcc> screen_;
    // Replies default to Yes. The two references below bind into answered_, which is declared
    // first and so is already constructed when they are initialized.
    BoxAnswers answered_{Answer::Yes};
    std::vector<MessageRequest>& boxes_ = answered_.boxes;
    std::deque<Answer>& answers_ = answered_.answers;
};

TEST_F(RecoveryScreen, ARecoveryOfTheWholeBalanceCompletesTheDealAndCannotBePostedTwice) {
    const qint64 deal = MakeDeal();
    QWidget* w = Open();
    ChooseDeal(w, deal);
    // The deal label shows the agreement number from QDealsAll, not the DLID.
    EXPECT_EQ(Text("LbDealID"),
              db().Scalar(QStringLiteral("SELECT AgreementNo FROM QDealsAll WHERE DLID=?"), {deal})
                  .toString());
    EXPECT_EQ(Text("LbTotal"), QStringLiteral("56,000"));
    // 56,000 over 12 months is 4,666.67, shown rounded as 4,667.
    EXPECT_EQ(Text("LbInstallment"), QStringLiteral("4,667"));
    EXPECT_EQ(Text("LbVcNo"), QStringLiteral("2"));  // the deal amount line is voucher 1
    EXPECT_EQ(Text("Label40"), QStringLiteral("1"));
    // No recovery has been made yet, so the current balance equals the total.
    EXPECT_EQ(Text("txtCB"), QStringLiteral("56,000"));
    EXPECT_EQ(Text("Combo1"), QStringLiteral("1      Cash Payments"));
    auto* save = Child<QPushButton>(w, "cmdSave");

    // The figures follow the typing; letters never reach the amount box.
    Retype(Child<QLineEdit>(w, "txtCR"), QStringLiteral("56x000"));
    EXPECT_EQ(Text("txtCR"), QStringLiteral("56000"));
    EXPECT_EQ(Text("txtNB"), QStringLiteral("0"));
    EXPECT_EQ(Text("LbNmTx"), QStringLiteral("Fifty Six Thousand "));
    EXPECT_EQ(Text("txtRem"), QStringLiteral("Installament Recovery"));
    EXPECT_TRUE(save->isEnabled());

    // The queued No answers the save question.
    answers_ = {Answer::No};  // nothing is written before the question is answered Yes
    Click(save);
    // Focus is put back on the cash box so that the Enter walk below starts from there.
    Child<QLineEdit>(w, "txtCR")->setFocus();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Save"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to save this transaction?"));
    // Recovery lines are counted with LOC=2; after the No there is none for this deal.
    EXPECT_EQ(Count("CustAcc", QStringLiteral("DLID=? AND LOC=2"), {deal}), 0);

    // From the cash box, Enter walks through the credit and the payment method to Save, and
    // presses it.
    boxes_.clear();
    for (const char* next : {"txtAC", "Combo1", "cmdSave"}) {
        // Each Enter moves focus one step: from the cash box to the credit box, then to the
        // payment method, then to Save.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(next));
    }
    // Enter on Save presses it. The one box raised is the save question, and this time it gets the
    // default Yes.
    QTest::keyClick(save, Qt::Key_Return);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(Count("CustAcc", QStringLiteral("DLID=? AND LOC=2 AND VNo=2"), {deal}), 1);
    // With the balance fully recovered, the status moves from 1 to 2.
    EXPECT_EQ(Status(deal), 2);
    EXPECT_TRUE(
        Money::FromDb(
            db().Scalar(QStringLiteral("SELECT Balance FROM DealBalance WHERE DLID=?"), {deal}))
            .IsZero());

    // The panel shows the deal as the voucher left it, and the next voucher to come.
    EXPECT_EQ(Text("LbVcNo"), QStringLiteral("3"));
    EXPECT_EQ(Text("LbBalance"), QStringLiteral("0"));
    EXPECT_EQ(Text("txtCB"), QStringLiteral("0"));
    EXPECT_EQ(Text("LbRecovered"), QStringLiteral("56,000"));
    EXPECT_EQ(Text("Label40"), QStringLiteral("2"));
    auto* lines = Child<Grid>(w, "MSTrans");
    ASSERT_EQ(lines->model()->rowCount(), 2);
    EXPECT_EQ(lines->Cell(0, 1), QStringLiteral("2"));  // newest first
    EXPECT_EQ(lines->Cell(0, 10), QStringLiteral("Installment Recovery"));
    // The recovery list holds only running deals, so the completed deal drops out of it.
    EXPECT_EQ(Child<Grid>(w, "MSDL1")->model()->rowCount(), 0);  // no longer running

    // A second click posts nothing.
    boxes_.clear();
    // Save is disabled once the balance is zero, so a click neither asks nor writes.
    EXPECT_FALSE(save->isEnabled());
    Click(save);
    EXPECT_TRUE(boxes_.empty());
    // Two lines remain: the deal amount line and the one recovery voucher.
    EXPECT_EQ(Count("CustAcc", QStringLiteral("DLID=?"), {deal}), 2);
    EXPECT_EQ(Count("DealInvestorLedger", QStringLiteral("DLID=? AND Recovered > 0"), {deal}), 2);

    // The history tab, opened next, shows the deal as the voucher left it.
    screen_->tabs()->setCurrentIndex(1);
    auto* history = Child<Grid>(w, "MSDL2");
    ASSERT_EQ(history->model()->rowCount(), 1);
    EXPECT_EQ(history->Cell(0, 12), QStringLiteral("Completed"));
    EXPECT_EQ(Text("LbNetBalance"), QStringLiteral("0"));
}

TEST_F(RecoveryScreen, ASaveThatWouldLeaveLessThanNothingOrPrecedeTheLastVoucherIsRefused) {
    const qint64 deal = MakeDeal();
    QWidget* w = Open();
    ChooseDeal(w, deal);
    auto* save = Child<QPushButton>(w, "cmdSave");
    auto* cash = Child<QLineEdit>(w, "txtCR");

    // More than is owed: the net balance shows below 0 and Save is off.
    Retype(cash, QStringLiteral("60000"));
    EXPECT_EQ(Text("txtNB"), QStringLiteral("-4,000"));
    EXPECT_FALSE(save->isEnabled());
    // A click on the disabled Save raises nothing.
    Click(save);
    EXPECT_TRUE(boxes_.empty());

    // Another workstation's voucher lowers the balance after the panel was filled: what the
    // screen shows is not what counts.
    VoucherInput other;
    other.deal = deal;
    other.customer = 1;
    other.date = QDate::currentDate();
    other.cashReceived = QStringLiteral("10000");
    other.payMethod = 1;
    SaveVoucher(db(), session_, other);
    // On screen, 56000 − 50000 leaves 6,000, so Save is enabled; against the real 46000 it would
    // leave −4000, and the save is refused.
    Retype(cash, QStringLiteral("50000"));
    EXPECT_EQ(Text("txtNB"), QStringLiteral("6,000"));
    ASSERT_TRUE(save->isEnabled());
    Click(save);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Recovery Mistake"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Correct the amount entries please."));
    // After the refusal, focus returns to the cash box so the amount can be corrected.
    EXPECT_EQ(QApplication::focusWidget(), cash);

    // A date before the deal's last voucher.
    boxes_.clear();
    // Refresh reloads the real balance: 56000 − 10000 = 46,000.
    Click(Child<QPushButton>(w, "cmdRefresh"));
    EXPECT_EQ(Text("txtCB"), QStringLiteral("46,000"));
    // The other voucher is dated today, so this date precedes the deal's last voucher.
    Child<QDateEdit>(w, "DTPRec")->setDate(QDate(2025, 3, 1));
    Retype(cash, QStringLiteral("1000"));
    Click(save);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, Icon::Warning);
    // This warning carries no title; its text names the last voucher's date.
    EXPECT_EQ(boxes_[0].title, QString());
    EXPECT_EQ(boxes_[0].text,
              QStringLiteral("Voucher date cannot be earlier than last voucher (%1).")
                  .arg(FormatDate(QDate::currentDate())));

    // Every refusal left the data and the entries as they were.
    EXPECT_EQ(Count("CustAcc", QStringLiteral("DLID=?"), {deal}), 2);
    EXPECT_EQ(Text("txtCR"), QStringLiteral("1000"));
    EXPECT_EQ(Status(deal), 1);
}

TEST_F(RecoveryScreen, ClearKeepsTheChosenDealAndOnlyRunningDealsTakeVouchers) {
    const qint64 deal = MakeDeal();
    // After the 5000 payment the balance is 56000 − 5000 = 51,000, and the next voucher is 3.
    Pay(deal, "5000");
    QWidget* w = Open();
    ChooseDeal(w, deal);
    Retype(Child<QLineEdit>(w, "txtCR"), QStringLiteral("7000"));
    Retype(Child<QLineEdit>(w, "txtSrch"), QStringLiteral("Ali"));
    // Clear empties the search, cash, credit and remark boxes but reloads the chosen deal's
    // balance and keeps its number.
    Click(Child<QPushButton>(w, "cmdClear"));
    EXPECT_EQ(Text("txtSrch"), QString());
    EXPECT_EQ(Text("txtCB"), QStringLiteral("51,000"));
    EXPECT_EQ(Text("txtCR"), QStringLiteral("0"));
    EXPECT_EQ(Text("txtAC"), QStringLiteral("0"));
    EXPECT_EQ(Text("txtRem"), QString());
    EXPECT_EQ(Text("LbVcNo"), QStringLiteral("3"));
    EXPECT_EQ(Text("Label40"), QStringLiteral("2"));
    EXPECT_EQ(Text("LbDealID").isEmpty(), false);

    // A completed or other deal list takes no voucher until "Running" is chosen again.
    auto* save = Child<QPushButton>(w, "cmdSave");
    Retype(Child<QLineEdit>(w, "txtCR"), QStringLiteral("1000"));
    EXPECT_TRUE(save->isEnabled());
    // Leaving the running list turns Save off, and typing an amount does not turn it back on.
    Click(Child<QRadioButton>(w, "Option7"));
    EXPECT_FALSE(save->isEnabled());
    Retype(Child<QLineEdit>(w, "txtCR"), QStringLiteral("2000"));
    EXPECT_FALSE(save->isEnabled());
    // Choosing the running list again re-enables Save with the typed amount.
    Click(Child<QRadioButton>(w, "Option6"));
    EXPECT_TRUE(save->isEnabled());

    // Without DLS_Rec nothing is saved from here.
    session_.userRightsSet.remove(QStringLiteral("DLS_REC"));
    // ClearAll runs after the right is removed, so the screen's buttons reflect the reduced
    // rights.
    screen_->ClearAll();
    Retype(Child<QLineEdit>(w, "txtCR"), QStringLiteral("1000"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(RecoveryScreen, AReceiptNeedsALinePickedAndFollowsTheReceiptSizeSetting) {
    const qint64 deal = MakeDeal();
    Pay(deal, "5000");
    QWidget* w = Open();
    auto* receipt = Child<QPushButton>(w, "cmdRecpt");
    ChooseDeal(w, deal);
    // No line is picked yet, so the receipt is refused with a message and no preview is opened.
    Click(receipt);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Select a transaction first and then try."));
    EXPECT_EQ(w->findChildren<ReportPreview*>().size(), 0);

    // The roll of the receipt printer, with the voucher's QR code.
    boxes_.clear();
    // Picks the line whose column 1 holds voucher 2, which is the 5000 payment.
    ClickRow(Child<Grid>(w, "MSTrans"), 1, QStringLiteral("2"));
    Click(receipt);
    EXPECT_TRUE(boxes_.empty());
    Report printed = TakePreview(w);
    EXPECT_EQ(printed.title, QStringLiteral("TRANSACTION RECEIPT"));
    // A positive paper width is the receipt roll. The voucher's QR code is written to QrCodeFile
    // under DataDir and placed on the receipt as a picture.
    EXPECT_GT(printed.paperWidthMm, 0);
    EXPECT_EQ(Field(printed, QStringLiteral("Voucher#")), QStringLiteral("2"));
    EXPECT_EQ(Field(printed, QStringLiteral("F.Name:")), QStringLiteral("Father"));
    ASSERT_EQ(printed.rows.size(), 1);
    EXPECT_EQ(FormatCell(printed.rows[0][1], printed.columns[1].format), QStringLiteral("5,000"));
    ASSERT_EQ(printed.pictures.size(), 1);
    EXPECT_EQ(printed.pictures[0].path, QrCodeFile(DataDir()));
    EXPECT_TRUE(QFile::exists(QrCodeFile(DataDir())));

    // "Large Size" prints on a full page.
    db().Exec(QStringLiteral("UPDATE Sysop SET Valu2='1' WHERE NBR=3"));
    Click(receipt);
    printed = TakePreview(w);
    // A width of 0 is a full page; the large layout uses the caption "F. Name:" instead of
    // "F.Name:".
    EXPECT_EQ(printed.paperWidthMm, 0);
    EXPECT_EQ(Field(printed, QStringLiteral("F. Name:")), QStringLiteral("Father"));
}

TEST_F(RecoveryScreen, TheLedgerAndTheScheduleOfTheChosenDealArePrinted) {
    const qint64 deal = MakeDeal();
    Pay(deal, "5000");
    QWidget* w = Open();
    Click(Child<QPushButton>(w, "cmdRep4"));
    Click(Child<QPushButton>(w, "cmdSchedule"));
    // Both prints are refused with the same "Deal?" box while no deal is chosen.
    ASSERT_EQ(boxes_.size(), 2u);
    for (const MessageRequest& box : boxes_) {
        EXPECT_EQ(box.title, QStringLiteral("Deal?"));
        EXPECT_EQ(box.text, QStringLiteral("Select a deal first and then try."));
    }
    EXPECT_EQ(w->findChildren<ReportPreview*>().size(), 0);

    boxes_.clear();
    ChooseDeal(w, deal);
    Click(Child<QPushButton>(w, "cmdRep4"));
    const Report ledger = TakePreview(w);
    EXPECT_EQ(ledger.title, QStringLiteral("Customer Deal Ledger"));
    EXPECT_TRUE(ledger.headingLines.contains(QStringLiteral("Contact # 0300-1234567")));
    // The ledger's net balance is 56,000 − 5,000 = 51,000, with " /-" appended.
    EXPECT_EQ(Field(ledger, QStringLiteral("Net Balance:")), QStringLiteral("51,000 /-"));
    // The two rows are the deal amount line and the 5000 recovery.
    EXPECT_EQ(ledger.rows.size(), 2);

    Click(Child<QPushButton>(w, "cmdSchedule"));
    const Report schedule = TakePreview(w);
    EXPECT_EQ(schedule.title, QStringLiteral("Installment Schedule"));
    // One row for each of the 12 instalments.
    ASSERT_EQ(schedule.rows.size(), 12);
    EXPECT_EQ(ColumnTotalText(schedule, 2), QStringLiteral("56,000"));  // the installments
    EXPECT_EQ(ColumnTotalText(schedule, 3), QStringLiteral("5,000"));   // paid
    EXPECT_EQ(ColumnTotalText(schedule, 4), QStringLiteral("51,000"));  // still due
    const QString pdf = DataDir() + QStringLiteral("/schedule.pdf");
    QString error;
    // The schedule report must also save as a non-empty PDF; any error text is printed on failure.
    EXPECT_TRUE(SaveReportPdf(schedule, pdf, &error)) << error.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(RecoveryScreen, TheDealSearchPrintsTheScheduleOfTheRowPicked) {
    DealInput in = NewDeal(1, Invoice(1));
    in.date = QDate::currentDate();  // the search lists this month's deals
    const qint64 deal = SaveDeal(db(), session_, in);
    frmDeal screen(*ctx_);
    // The deal screen is opened on its search tab, whose list holds the deal dated today.
    for (int i = 0; i < screen.tabs()->count(); ++i)
        if (screen.tabs()->tabText(i) == QStringLiteral("Search and Report"))
            screen.tabs()->setCurrentIndex(i);
    screen.resize(1500, 950);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    auto* schedule = Child<QPushButton>(&screen, "cmdSchedule");
    EXPECT_EQ(schedule->text(), QStringLiteral("Installment Schedule"));
    Click(schedule);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Select a deal first and then try."));

    boxes_.clear();
    // The schedule button needs a row picked in MSDeal2; here the row whose column 1 is the deal
    // number is picked.
    ClickRow(Child<Grid>(&screen, "MSDeal2"), 1, QString::number(deal));
    Click(schedule);
    EXPECT_TRUE(boxes_.empty());
    const Report report = TakePreview(&screen);
    EXPECT_EQ(report.title, QStringLiteral("Installment Schedule"));
    EXPECT_EQ(report.rows.size(), 12);
    // Nothing has been paid on this deal, so column 4 totals the full 56,000.
    EXPECT_EQ(ColumnTotalText(report, 4), QStringLiteral("56,000"));

    // Without the deal reports right the button is off.
    session_.userRightsSet.remove(QStringLiteral("DLS_REP"));
    // ClearAll runs after the right is removed, so the button state is recomputed.
    screen.ClearAll();
    EXPECT_FALSE(schedule->isEnabled());
}

TEST_F(RecoveryScreen, TheHistoryTabListsEveryDealWithItsTotalsAndLines) {
    const qint64 first = MakeDeal();
    const qint64 second = MakeDeal();
    Pay(first, "5000");
    // Renaming the second deal's product to Washer makes it the only match for "ash".
    db().Exec(QStringLiteral("UPDATE Deals SET Product='Washer' WHERE DLID=?"), {second});
    QWidget* w = Open("Deals Account History");
    auto* deals = Child<Grid>(w, "MSDL2");
    auto* lines = Child<Grid>(w, "MsHist");
    ASSERT_EQ(deals->model()->rowCount(), 2);

    ClickRow(deals, 1, QString::number(first));
    // Picking a deal fills the lines grid and the totals: 56,000 due, 5,000 recovered, 51,000 net.
    ASSERT_EQ(lines->model()->rowCount(), 2);
    EXPECT_EQ(lines->Cell(0, 9), QStringLiteral("Deal Amount"));  // oldest first
    EXPECT_EQ(lines->Cell(1, 9), QStringLiteral("Installment Recovery"));
    EXPECT_EQ(Text("LbTotalDue"), QStringLiteral("56,000"));
    EXPECT_EQ(Text("LbTotalRec"), QStringLiteral("5,000"));
    EXPECT_EQ(Text("LbNetBalance"), QStringLiteral("51,000"));
    EXPECT_EQ(Text("LbStatus"), QStringLiteral("Running"));

    Click(Child<QPushButton>(w, "cmdPrint"));
    const Report ledger = TakePreview(w);
    EXPECT_TRUE(ledger.headingLines.contains(QStringLiteral("Customer : 1 / Ali Raza")));
    EXPECT_EQ(Field(ledger, QStringLiteral("Net Balance:")), QStringLiteral("51,000 /-"));

    // The product matches anywhere; a status option filters.
    Retype(Child<QLineEdit>(w, "txtSrch2"), QStringLiteral("ash"));
    // QTRY_COMPARE keeps processing events until the count matches or it times out, so a filter
    // applied later in the event loop is still seen.
    QTRY_COMPARE(deals->model()->rowCount(), 1);
    EXPECT_EQ(deals->Cell(0, 1), QString::number(second));
    Retype(Child<QLineEdit>(w, "txtSrch2"), QString());
    QTRY_COMPARE(deals->model()->rowCount(), 2);
    // Neither deal has the status this option lists, so both grids end up empty.
    Click(Child<QRadioButton>(w, "Option5"));
    EXPECT_EQ(deals->model()->rowCount(), 0);
    EXPECT_EQ(lines->model()->rowCount(), 0);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(RecoveryScreen, TheTransactionTabListsTheLinesOfTheRangeWithTheirTotals) {
    const qint64 deal = MakeDeal();
    Pay(deal, "5000");
    QWidget* w = Open("Transaction Report");
    const QDate today = QDate::currentDate();
    auto* from = Child<QDateEdit>(w, "DTP1");
    auto* to = Child<QDateEdit>(w, "DTP2");
    const QDate back = today.addMonths(-3);
    // The default range starts on day 1 of the month three months back and ends today.
    EXPECT_EQ(from->date(), QDate(back.year(), back.month(), 1));
    EXPECT_EQ(to->date(), today);
    auto* grid = Child<Grid>(w, "MsTrans2");
    // The range ends at the first moment of its last day: today's voucher is not in it.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(Text("LbTotalRec2"), QStringLiteral("0"));

    from->setDate(QDate(2025, 3, 1));
    // Ending the range tomorrow takes in today's voucher, and starting on 1 March 2025 takes in
    // the deal amount line.
    to->setDate(today.addDays(1));
    Click(Child<QPushButton>(w, "cmdShow"));
    // The two lines are the deal amount and the recovery, with totals of 56,000 due and 5,000
    // recovered.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->Cell(1, 9), QStringLiteral("Installment Recovery"));
    EXPECT_EQ(Text("LbTotalDue2"), QStringLiteral("56,000"));
    EXPECT_EQ(Text("LbTotalRec2"), QStringLiteral("5,000"));

    Click(Child<QPushButton>(w, "cmdRep3"));
    const Report report = TakePreview(w);
    EXPECT_EQ(report.title, QStringLiteral("Deal Transactions"));
    EXPECT_EQ(report.rows.size(), 2);
    // The heading states both ends of the range in the FormatDate style.
    EXPECT_TRUE(report.headingLines.contains(
        QStringLiteral("From Date : 01-Mar-2025 To Date : %1").arg(FormatDate(today.addDays(1)))));

    // The list needs DLS_CL besides DLS_Rep; without DLS_Rep the buttons are off.
    session_.userRightsSet.remove(QStringLiteral("DLS_CL"));
    // Without DLS_CL, Show still runs but lists nothing.
    Click(Child<QPushButton>(w, "cmdShow"));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    session_.userRightsSet.remove(QStringLiteral("DLS_REP"));
    // ClearAll after removing DLS_REP recomputes the buttons, turning both off.
    screen_->ClearAll();
    EXPECT_FALSE(Child<QPushButton>(w, "cmdShow")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "cmdRep3")->isEnabled());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(RecoveryScreen, MenusToolbarAndSideMenuOpenTheScreenOnTheirTab) {
    // The screens are registered before the main window builds its menus and actions.
    RegisterScreens();
    // Stores a hash of the admin password so the login below can use the plain text.
    db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
              {HashPassword(QStringLiteral("admin pw"))});
    frmMD main(*ctx_);
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    // Returns the current tab of the open recovery screen, found by its object name, or an empty
    // string when none is open.
    auto currentTab = [&main] {
        auto* screen = main.findChild<frmCustAcc*>(QStringLiteral("frmCustAcc"));
        return screen ? screen->tabs()->tabText(screen->tabs()->currentIndex()) : QString();
    };
    // Each menu, toolbar or side-menu entry opens the screen on its own tab.
    main.MenuAction(QStringLiteral("Accounts"), QStringLiteral("Installment Recovery"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Installment Recovery"));
    main.ToolbarAction(QStringLiteral("4a"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Installment Recovery"));
    // Side menu entries (4, 1), (6, 2) and (6, 3) lead to the recovery, history and transaction
    // tabs respectively.
    main.SideMenuClicked(4, 1);
    EXPECT_EQ(currentTab(), QStringLiteral("Installment Recovery"));
    main.MenuAction(QStringLiteral("Reports"), QStringLiteral("Deal Customer History"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Deals Account History"));
    main.MenuAction(QStringLiteral("Reports"), QStringLiteral("Deal Customer Transactions"))
        ->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Transaction Report"));
    main.SideMenuClicked(6, 2);
    EXPECT_EQ(currentTab(), QStringLiteral("Deals Account History"));
    main.SideMenuClicked(6, 3);
    EXPECT_EQ(currentTab(), QStringLiteral("Transaction Report"));
    EXPECT_EQ(main.findChildren<frmCustAcc*>().size(), 1);  // one window, brought to the front
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
