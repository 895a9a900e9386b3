/*
 * Drives the deal screen as a user does: each test opens a fresh frmDeal on one tab, types and
 * clicks through input helpers, and checks both the widgets and the rows written to the database.
 * Setup adds data through DealTest and keeps an invoice of 60000 for customer 1 as the price
 * source. Each message box is recorded in boxes_ and answered from answers_, with Yes given as the
 * default. Open must run before any helper that reads screen_, and a test that wants another
 * answer fills answers_ before the click that asks. The last test reaches the screen through a
 * main window after a real login.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/frmMD.h"
#include "core/DealFixture.h"
#include "deals/frmAffirm.h"
#include "deals/frmDeal.h"
#include "fixtures/UserActions.h"
#include "reports/QrCode.h"
#include "reports/ReportPreview.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class DealScreen : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        Business();
        Guarantor(3, QStringLiteral("Bashir"));
        // invoice_ is the invoice the deals are priced from; its 60000 becomes the market price
        // once the customer is chosen.
        invoice_ = Invoice(1, "60000");
        // One context serves every frmDeal a test opens; it holds the session whose rights the
        // rights test replaces.
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
    }
    void TearDown() override {
        // The screen is destroyed before the message handler is cleared, so boxes it raises while
        // closing are still recorded.
        screen_.reset();
        Messages::ClearHandler();
        DealTest::TearDown();
    }

    // The screen as the main window opens it, on the tab asked for, active and on screen.
    frmDeal* Open(const char* tab = "New Deal") {
        screen_ = std::make_unique<frmDeal>(*ctx_);
        // The tab is chosen before the window is shown; activation is awaited because the focus
        // checks use QApplication::focusWidget, which reports only a widget of the active window.
        ShowTab(tab);
        screen_->resize(1500, 950);
        screen_->show();
        screen_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        return screen_.get();
    }
    // SelectTab picks the tab by its text.
    void ShowTab(const char* tab) { SelectTab(screen_->tabs(), tab); }
    QString CurrentTab() const { return screen_->tabs()->tabText(screen_->tabs()->currentIndex()); }
    // Reads the text of whichever of four widget kinds the name finds; any other kind gives an
    // empty string, and a missing name also fails the expectation.
    QString Text(const char* name) {
        QWidget* w = screen_->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
        if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return text->toPlainText();
        return QString();
    }
    // A deal saved through the core, dated today so that the lists show it.
    qint64 SavedDeal(qint64 invoice) {
        // NewDeal gives a deal for customer 1 on that invoice; SaveDeal writes it and returns its
        // number, which the list tests then look for in column 1.
        DealInput in = NewDeal(1, invoice);
        in.date = QDate::currentDate();
        return SaveDeal(db(), session_, in);
    }
    // Fills the form for the customer's invoice up to the details, as a user types it.
    void FillDeal(QWidget* w) {
        // Ends with the months at 12 and the down payment at 10000 against the 60000 price;
        // nothing is saved.
        Type(Child<QLineEdit>(w, "txtCSrch"), QStringLiteral("Ali"));
        Enter(Child<QLineEdit>(w, "txtCSrch"));
        Type(Child<QLineEdit>(w, "txtG1Srch"), QStringLiteral("1"));
        Enter(Child<QLineEdit>(w, "txtG1Srch"));
        Type(Child<QLineEdit>(w, "txtDealer"), QStringLiteral("Main Market Dealer"));
        Type(Child<QLineEdit>(w, "txtProduct"), QStringLiteral("Fridge"));
        // Retype replaces whatever the box held, so the screen's own defaults for these two boxes
        // do not mix in.
        Retype(Child<QLineEdit>(w, "txtDP"), QStringLiteral("10000"));
        Retype(Child<QLineEdit>(w, "txtMonths"), QStringLiteral("12"));
        Type(Child<QPlainTextEdit>(w, "txtDetails"), QStringLiteral("Delivered at home"));
    }

    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmDeal> screen_;
    // Answers Yes unless answers_ holds a queued answer; boxes_ and answers_ are declared after it
    // so they bind to a member that is already built.
    BoxAnswers answered_{Answer::Yes};
    std::vector<MessageRequest>& boxes_ = answered_.boxes;
    std::deque<Answer>& answers_ = answered_.answers;
    qint64 invoice_ = 0;
};

TEST_F(DealScreen, ADealTypedInIsSavedWholeAfterTheQuestion) {
    QWidget* w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Deals"));
    // The next deal number is shown padded to five digits, 1 as 00001.
    EXPECT_EQ(Text("txtDLID"), QStringLiteral("00001"));
    EXPECT_EQ(Text("txtAgr"), QStringLiteral("AGR-%1-").arg(QDate::currentDate().year()));
    EXPECT_EQ(Text("Combo1"), QStringLiteral("1      Markup over the whole term"));
    EXPECT_EQ(Text("txtMarkup"), QStringLiteral("12"));
    EXPECT_FALSE(Child<QPushButton>(w, "CmdAdd")->isEnabled());  // no saved deal yet

    // The customer by the start of his name and Enter: his open invoice becomes the price.
    auto* customer = Child<QLineEdit>(w, "txtCSrch");
    // Lower-case typing still finds the customer; with a single match he is taken without any box.
    Type(customer, QStringLiteral("ali"));
    Enter(customer);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(Text("LbCID"), QStringLiteral("1"));
    EXPECT_EQ(Text("LbCName"), QStringLiteral("Ali Raza"));
    EXPECT_EQ(Text("LbCNIC"), QStringLiteral("35202-1234567-1"));
    EXPECT_EQ(Text("Combo4"),
              QStringLiteral("%1      , Dated : 05-Mar-2025,  Amount :60000").arg(invoice_));
    EXPECT_EQ(Text("txtMPrice"), QStringLiteral("60000"));
    EXPECT_EQ(Text("LbWords").simplified(), QStringLiteral("Sixty Thousand"));
    EXPECT_EQ(Child<Grid>(w, "MsInv")->Cell(0, 2), QStringLiteral("Fridge"));
    EXPECT_EQ(Text("Label14"),
              QStringLiteral("Invoice Total : 60,000,   Disc : 0,   Net Amount : 60,000"));
    // Once the customer is chosen, focus moves on to the first guarantor's search box.
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(w, "txtG1Srch"));

    // Two guarantors start with "B": the pop-up grid lists them by name; Down and Enter choose.
    auto* guarantor = Child<QLineEdit>(w, "txtG1Srch");
    // Row 0 holds the other guarantor, so Down then Enter picks row 1, guarantor number 1, and
    // focus moves on to the second guarantor's box.
    Type(guarantor, QStringLiteral("B"));
    Enter(guarantor);
    auto* popup = Child<Grid>(w, "MSSrch");
    ASSERT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->model()->rowCount(), 2);
    EXPECT_EQ(popup->Cell(0, 2), QStringLiteral("Bashir"));
    EXPECT_EQ(QApplication::focusWidget(), popup);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(Text("lbG1ID"), QStringLiteral("1"));
    EXPECT_EQ(Text("LbG1Name"), QStringLiteral("Bilal"));
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(w, "txtG2Srch"));
    // No second guarantor: Enter in his blank box moves on to the dealer.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(w, "txtDealer"));

    Type(Child<QLineEdit>(w, "txtDealer"), QStringLiteral("Main Market Dealer"));
    Enter(Child<QLineEdit>(w, "txtDealer"));
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(w, "txtProduct"));
    Type(Child<QLineEdit>(w, "txtProduct"), QStringLiteral("Fridge"));
    // The plan follows every key: price 60000 less 10000 down, 12 months at 12% once.
    Retype(Child<QLineEdit>(w, "txtDP"), QStringLiteral("10000"));
    EXPECT_EQ(Text("txtFAmount"), QStringLiteral("50000"));
    EXPECT_EQ(Text("txtTRec"), QStringLiteral("56000"));
    EXPECT_EQ(Text("txtMonthly"), QStringLiteral("4667"));
    Retype(Child<QLineEdit>(w, "txtMonths"), QStringLiteral("10"));
    EXPECT_EQ(Text("txtMonthly"), QStringLiteral("5600"));
    // Formula 2 charges its 2% for every month: 50000 x 1.2.
    Choose(Child<QComboBox>(w, "Combo1"), QStringLiteral("2      Markup per month"));
    EXPECT_EQ(Text("txtMarkup"), QStringLiteral("2"));
    EXPECT_EQ(Text("txtTRec"), QStringLiteral("60000"));
    EXPECT_EQ(Text("txtMonthly"), QStringLiteral("6000"));
    // The installment calculator takes the deal's price and months.
    EXPECT_EQ(Text("txtCashPrice2"), QStringLiteral("60000"));
    EXPECT_EQ(Text("txtMonths2"), QStringLiteral("10"));
    Type(Child<QPlainTextEdit>(w, "txtDetails"), QStringLiteral("Delivered at home"));

    // Only the save's own boxes are counted; the default Yes answers its question.
    boxes_.clear();
    Click(Child<QPushButton>(w, "cmdSave"));
    ASSERT_EQ(boxes_.size(), 1u);  // the question only: a saved deal says nothing more
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to save this DEAL ?"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Save"));
    EXPECT_EQ(Count("Deals"), 1);
    // One row holds customer 1, guarantor 1, 10 months, formula 2, the typed dealer and product,
    // and the invoice number; the blank second guarantor is stored as NULL.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT CID || '|' || GND1 || '|' || Months || '|' || "
                                         "FID || '|' || Dealer || '|' || Product || '|' || InvNo "
                                         "FROM Deals WHERE DLID=1"))
                  .toString(),
              QStringLiteral("1|1|10|2|Main Market Dealer|Fridge|%1").arg(invoice_));
    EXPECT_TRUE(db().Scalar(QStringLiteral("SELECT GND2 FROM Deals WHERE DLID=1")).isNull());
    EXPECT_EQ(Money::FromDb(db().Scalar(QStringLiteral("SELECT RecAMT FROM Deals WHERE DLID=1"))),
              M("60000"));
    EXPECT_EQ(Money::FromDb(db().Scalar(QStringLiteral("SELECT M_Inst FROM Deals WHERE DLID=1"))),
              M("6000"));
    // The invoice is now tied to deal 1, and exactly one customer account line with LOC 0 was
    // written.
    EXPECT_EQ(Count("InvM", QStringLiteral("InvNo=? AND DLID=1"), {invoice_}), 1);
    EXPECT_EQ(Count("CustAcc", QStringLiteral("DLID=1 AND LOC=0")), 1);
    // The financed 50000 shared 40/60 by the two share holders.
    EXPECT_EQ(Money::FromDb(db().Scalar(
                  QStringLiteral("SELECT InvestAmt FROM DealInvestors WHERE DLID=1 AND SHID=1"))),
              M("20000"));
    EXPECT_EQ(Money::FromDb(db().Scalar(QStringLiteral(
                  "SELECT Invested FROM DealInvestorLedger WHERE DLID=1 AND SHID=2"))),
              M("30000"));
    // The form shows the saved deal; saving it again updates the same deal.
    EXPECT_EQ(Text("txtDLID"), QStringLiteral("00001"));
    EXPECT_EQ(Text("LbStatus"), QStringLiteral("Running"));
    EXPECT_TRUE(Child<QPushButton>(w, "CmdAdd")->isEnabled());
    Retype(Child<QLineEdit>(w, "txtProduct"), QStringLiteral("Fridge and Oven"));
    Click(Child<QPushButton>(w, "cmdSave"));
    // A second save keeps one deal, one account line and two investor rows, so it updates rather
    // than adds.
    EXPECT_EQ(Count("Deals"), 1);
    EXPECT_EQ(Count("CustAcc"), 1);
    EXPECT_EQ(Count("DealInvestors"), 2);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Product FROM Deals WHERE DLID=1")).toString(),
              QStringLiteral("Fridge and Oven"));
}

TEST_F(DealScreen, ARefusedSaveSaysWhyPutsTheCursorThereAndSavesNothing) {
    QWidget* w = Open();
    // No customer yet.
    Click(Child<QPushButton>(w, "cmdSave"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Select Customer please"));
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(w, "txtCSrch"));

    // FillDeal leaves every box valid, so each case below can break one box at a time.
    FillDeal(w);
    const struct {
        const char* box;
        const char* typed;
        const char* title;
        const char* message;
    } cases[] = {
        // Months typed as text read as 0, and 0 itself, are refused.
        {"txtMonths", "abc", "Installment Months",
         "Installment Months should be from 1 to 999. A deal can not have 0 months."},
        {"txtMonths", "0", "Installment Months",
         "Installment Months should be from 1 to 999. A deal can not have 0 months."},
        {"txtDP", "60000", "Down Payment", "Down Payment should be less than Market Price "},
    };
    // Months and down payment are first put back to valid values, so the only fault is the case's
    // own box, and the refusal must put the cursor there; a down payment of 60000, for example,
    // equals the price and is refused because it must be less.
    for (const auto& c : cases) {
        Retype(Child<QLineEdit>(w, "txtMonths"), QStringLiteral("12"));
        Retype(Child<QLineEdit>(w, "txtDP"), QStringLiteral("10000"));
        Retype(w->findChild<QLineEdit*>(QLatin1String(c.box)), QLatin1String(c.typed));
        boxes_.clear();
        Click(Child<QPushButton>(w, "cmdSave"));
        ASSERT_EQ(boxes_.size(), 1u) << c.typed;
        EXPECT_EQ(boxes_[0].title, QLatin1String(c.title));
        // Messages are compared exactly, including the trailing space after Market Price.
        EXPECT_EQ(boxes_[0].text, QLatin1String(c.message));
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit*>(QLatin1String(c.box)));
    }
    // The question answered No saves nothing either.
    Retype(Child<QLineEdit>(w, "txtDP"), QStringLiteral("10000"));
    // The next box is answered No; nothing is written and the invoice stays unlinked, with DLID 0.
    answers_ = {Answer::No};
    boxes_.clear();
    Click(Child<QPushButton>(w, "cmdSave"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Save"));
    for (const char* table : {"Deals", "CustAcc", "DealInvestors", "DealInvestorLedger"})
        EXPECT_EQ(Count(table), 0) << table;
    EXPECT_EQ(Count("InvM", QStringLiteral("DLID=0")), 1);
}

TEST_F(DealScreen, PlanBoxesTakeOnlyTheirKeysAndTheMarkupIsHeldToItsLimit) {
    QWidget* w = Open();
    auto* price = Child<QLineEdit>(w, "txtMPrice");
    // Only digits are kept, so the letter, the point and the comma are dropped and 1x0.5,000
    // becomes 105000.
    Retype(price, QStringLiteral("1x0.5,000"));
    EXPECT_EQ(price->text(), QStringLiteral("105000"));
    auto* markup = Child<QLineEdit>(w, "txtMarkup");
    // 7a5 keeps 75; leaving the box caps it at formula 1's maximum of 70 and raises one box saying
    // so.
    Retype(markup, QStringLiteral("7a5"));
    EXPECT_EQ(markup->text(), QStringLiteral("75"));
    Child<QLineEdit>(w, "txtDP")->setFocus();  // leaving the markup box
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Max Limit"));
    EXPECT_EQ(
        boxes_[0].text,
        QStringLiteral("Maximum Markup rate in this formula is : 70. Can not exceed from that."));
    EXPECT_EQ(markup->text(), QStringLiteral("70"));
    // The spinners step within their ranges.
    auto* months = Child<QLineEdit>(w, "txtMonths");
    // 36 is the top of the spinner's range here, so Up leaves it and Down steps to 35.
    Retype(months, QStringLiteral("36"));
    Click(Child<QWidget>(w, "UpDown1")->findChild<QAbstractButton*>(QStringLiteral("Up")));
    EXPECT_EQ(months->text(), QStringLiteral("36"));
    Click(Child<QWidget>(w, "UpDown1")->findChild<QAbstractButton*>(QStringLiteral("Down")));
    EXPECT_EQ(months->text(), QStringLiteral("35"));
    // A blank months box becomes 12 when left; a blank down payment 0.
    Retype(months, QString());
    Retype(Child<QLineEdit>(w, "txtDP"), QString());
    Child<QLineEdit>(w, "txtDealer")->setFocus();
    EXPECT_EQ(months->text(), QStringLiteral("12"));
    EXPECT_EQ(Text("txtDP"), QStringLiteral("0"));
    // The formula list takes no typing.
    auto* formula = Child<QComboBox>(w, "Combo1");
    // Typed keys do not change the formula; the first entry stays selected.
    formula->setFocus();
    Type(formula, QStringLiteral("2"));
    EXPECT_EQ(formula->currentIndex(), 0);
}

TEST_F(DealScreen, AffirmationsAreEditedInTheirWindowAndResetToTheDefault) {
    // The text stored in Sysop's Valu6 at NBR 2 is what both guarantor affirmation boxes show by
    // default.
    db().Exec(QStringLiteral("UPDATE Sysop SET Valu6=? WHERE NBR=2"),
              {QStringLiteral("I stand guarantee.")});
    QWidget* w = Open();
    EXPECT_EQ(Text("G1Aff"), QStringLiteral("I stand guarantee."));
    QString heading;
    // The editor is modal, so the click below returns only after it closes; this zero-delay timer,
    // queued first, runs inside the editor's event loop, reads the heading, replaces the text and
    // saves, which closes it. A failed ASSERT here leaves only the lambda, and the empty heading
    // then fails the test.
    QTimer::singleShot(0, [&heading] {
        auto* editor = qobject_cast<frmAffirm*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Affirmation Statement"));
        heading = editor->findChild<QLabel*>(QStringLiteral("LbHead"))->text();
        auto* text = editor->findChild<QPlainTextEdit*>(QStringLiteral("txtAff"));
        Click(editor->findChild<QPushButton*>(QStringLiteral("cmdClear")));
        Type(text, QStringLiteral("My brother's deal."));
        Click(editor->findChild<QPushButton*>(QStringLiteral("cmdSave")));
    });
    Click(Child<QPushButton>(w, "cmdAdd2"));
    // Only the first guarantor's affirmation changed; G1Ref then restores the default text.
    EXPECT_EQ(heading, QStringLiteral("Guarantor Affirmation"));
    EXPECT_EQ(Text("G1Aff"), QStringLiteral("My brother's deal."));
    EXPECT_EQ(Text("G2Aff"), QStringLiteral("I stand guarantee."));
    Click(Child<QPushButton>(w, "G1Ref"));
    EXPECT_EQ(Text("G1Aff"), QStringLiteral("I stand guarantee."));
}

TEST_F(DealScreen, ADealOpenedFromTheListIsLoadedAndDeletedOnlyAfterYes) {
    const qint64 deal = SavedDeal(invoice_);
    QWidget* w = Open("List of Deals");
    auto* list = Child<Grid>(w, "MsDeals");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->Cell(0, 4), QStringLiteral("Ali Raza"));
    // The search text narrows the list as it is typed.
    Type(Child<QLineEdit>(w, "txtSRCH"), QStringLiteral("Zahid"));
    QTest::qWait(400);
    EXPECT_EQ(list->model()->rowCount(), 0);
    Retype(Child<QLineEdit>(w, "txtSRCH"), QStringLiteral("fri"));  // the product, anywhere
    QTest::qWait(400);
    ASSERT_EQ(list->model()->rowCount(), 1);

    // The row is found by the deal number in column 1; with the last argument true, the click
    // opens the deal at once on the New Deal tab.
    ClickRow(list, 1, QString::number(deal), true);
    EXPECT_EQ(CurrentTab(), QStringLiteral("New Deal"));
    EXPECT_EQ(Text("txtDLID"), QStringLiteral("00001"));
    EXPECT_EQ(Text("LbCName"), QStringLiteral("Ali Raza"));
    EXPECT_EQ(Text("LbG1Name"), QStringLiteral("Bilal"));
    EXPECT_EQ(Text("txtDealer"), QStringLiteral("Main Market Dealer"));
    EXPECT_EQ(Text("txtMPrice"), QStringLiteral("60000"));
    // These match the 12-month, formula 1 plan traced in the first test: 56000 in all, 4667 a
    // month.
    EXPECT_EQ(Text("txtTRec"), QStringLiteral("56000"));
    EXPECT_EQ(Text("txtMonthly"), QStringLiteral("4667"));
    EXPECT_EQ(Text("LbStatus"), QStringLiteral("Running"));
    EXPECT_EQ(Text("CAff"), QStringLiteral("I agree."));
    EXPECT_TRUE(Child<QPushButton>(w, "cmdSave")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(w, "txtMPrice")->isReadOnly());

    // The first delete is answered No and nothing goes; the second click, with the queue empty,
    // gets the default Yes.
    answers_ = {Answer::No};
    Click(Child<QPushButton>(w, "cmdDel"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to delete this deal?"));
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    EXPECT_EQ(Count("Deals"), 1);

    Click(Child<QPushButton>(w, "cmdDel"));
    // Deleting removes the deal's rows from all five tables, frees the invoice and clears the
    // form, which shows the next number again.
    for (const char* table :
         {"Deals", "CustAcc", "DealBalance", "DealInvestors", "DealInvestorLedger"})
        EXPECT_EQ(Count(table), 0) << table;
    EXPECT_EQ(Count("InvM", QStringLiteral("DLID=0")), 1);  // the invoice is free again
    EXPECT_EQ(Text("txtDLID"), QStringLiteral("00001"));    // the form is cleared
    EXPECT_EQ(Text("LbCName"), QString());
    ShowTab("List of Deals");
    EXPECT_EQ(list->model()->rowCount(), 0);
}

TEST_F(DealScreen, ADealWithARecoveryOpensLockedAndTheRightsGateTheButtons) {
    const qint64 deal = SavedDeal(invoice_);
    // With a recovery on it, the opened deal can still be printed but not saved, deleted or
    // edited.
    AddLine(deal, 1, 2, Money(), M("4667"));
    QWidget* w = Open("List of Deals");
    ClickRow(Child<Grid>(w, "MsDeals"), 1, QString::number(deal));
    Click(Child<QPushButton>(w, "cmdEdit1"));
    EXPECT_EQ(CurrentTab(), QStringLiteral("New Deal"));
    EXPECT_EQ(Text("LbCName"), QStringLiteral("Ali Raza"));
    for (const char* button : {"cmdSave", "cmdDel", "cmdAdd1", "CRef"})
        EXPECT_FALSE(Child<QPushButton>(w, button)->isEnabled()) << button;
    for (const char* box :
         {"txtCSrch", "txtG1Srch", "txtMPrice", "txtDP", "txtMonths", "txtMarkup", "txtDealer"})
        EXPECT_TRUE(Child<QLineEdit>(w, box)->isReadOnly()) << box;
    EXPECT_FALSE(Child<QComboBox>(w, "Combo1")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(w, "cmdReport")->isEnabled());  // it can still be printed

    // Without DLS_Add a fresh form saves nothing and searches nothing; without DLS_Rep the lists
    // stay empty; without DLS_Edit no deal is opened.
    session_.userRightsSet = {QStringLiteral("DLS_DEL")};
    Click(Child<QPushButton>(w, "cmdClear"));
    EXPECT_FALSE(Child<QPushButton>(w, "cmdSave")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(w, "cmdDel")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "cmdReport")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(w, "txtCSrch")->isReadOnly());
    ShowTab("List of Deals");
    EXPECT_EQ(Child<Grid>(w, "MsDeals")->model()->rowCount(), 0);
    EXPECT_FALSE(Child<QPushButton>(w, "cmdEdit1")->isEnabled());
    ShowTab("Search and Report");
    EXPECT_EQ(Child<Grid>(w, "MSDeal2")->model()->rowCount(), 0);
    EXPECT_FALSE(Child<QPushButton>(w, "cmdRep2")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "cmdSTChange")->isEnabled());
}

TEST_F(DealScreen, StatusIsChangedFromTheSearchTabButNeverOfACompletedDeal) {
    const qint64 deal = SavedDeal(invoice_);
    Customer(2, QStringLiteral("Zahid"));
    const qint64 done = SavedDeal(Invoice(1, "30000"));
    db().Exec(QStringLiteral("UPDATE Deals SET Status=2 WHERE DLID=?"), {done});
    QWidget* w = Open("Search and Report");
    auto* grid = Child<Grid>(w, "MSDeal2");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Listed newest first, so the later deal, the completed one, is row 0.
    EXPECT_EQ(grid->Cell(0, 1), QString::number(done));  // newest first

    // The deal of status 2 is refused with a box, and the tab stays where it was.
    ClickRow(grid, 1, QString::number(done));
    Click(Child<QPushButton>(w, "cmdSTChange"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Completed"));
    EXPECT_EQ(boxes_[0].text, QStringLiteral("The status of a deal completed cannot be changed."));
    EXPECT_EQ(CurrentTab(), QStringLiteral("Search and Report"));

    ClickRow(grid, 1, QString::number(deal));
    // A running deal moves to Change Status with its number, customer and product shown; three
    // statuses are offered.
    Click(Child<QPushButton>(w, "cmdSTChange"));
    EXPECT_EQ(CurrentTab(), QStringLiteral("Change Status"));
    EXPECT_EQ(Text("Label5"), QString::number(deal));
    EXPECT_EQ(Text("Label7"), QStringLiteral("Ali Raza"));
    EXPECT_EQ(Text("Label11"), QStringLiteral("Fridge"));
    auto* status = Child<QComboBox>(w, "Combo3");
    EXPECT_EQ(status->currentText(), QStringLiteral("1     Running"));
    EXPECT_EQ(status->count(), 3);
    Choose(status, QStringLiteral("0     Cancelled"));
    boxes_.clear();
    // Two boxes: the question, answered Yes, then the confirmation; both investor rows follow the
    // deal to status 0, and the screen returns to the search tab with the row showing Cancelled.
    Click(Child<QPushButton>(w, "cmdSave3"));
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to change the status of this deal?"));
    EXPECT_EQ(boxes_[1].text, QStringLiteral("Status of the deal is changed"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Status FROM Deals WHERE DLID=?"), {deal}).toInt(),
              0);
    EXPECT_EQ(Count("DealInvestors", QStringLiteral("DLID=? AND Status=0"), {deal}), 2);
    EXPECT_EQ(CurrentTab(), QStringLiteral("Search and Report"));
    const int row = ClickRow(grid, 1, QString::number(deal));
    EXPECT_EQ(grid->Cell(row, 12), QStringLiteral("Cancelled"));

    // The status options filter the list; the report prints what is listed.
    Click(Child<QRadioButton>(w, "Option4"));
    // Option4 lists only the cancelled deal here, and the report prints exactly that one listed
    // row with the status in its heading.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->Cell(0, 1), QString::number(deal));
    Click(Child<QPushButton>(w, "cmdRep2"));
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().rows.size(), 1);
    EXPECT_TRUE(preview->report().headingLines.contains(QStringLiteral("Status : Cancelled")));
    preview->close();
}

TEST_F(DealScreen, PrintDealShowsTheAgreementWithItsQrCode) {
    QWidget* w = Open();
    Click(Child<QPushButton>(w, "cmdReport"));  // nothing saved under the number shown
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("No deal to Print."));
    EXPECT_EQ(w->findChildren<ReportPreview*>().size(), 0);

    // After a deal is saved, printing raises no box, opens the agreement preview and writes the QR
    // code file in the data folder.
    FillDeal(w);
    Click(Child<QPushButton>(w, "cmdSave"));
    ASSERT_EQ(Count("Deals"), 1);
    boxes_.clear();
    Click(Child<QPushButton>(w, "cmdReport"));
    EXPECT_TRUE(boxes_.empty());
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("DEAL AGREEMENT"));
    EXPECT_TRUE(QFile::exists(QrCodeFile(DataDir())));
    preview->close();
}

TEST_F(DealScreen, MenusToolbarAndSideMenuOpenTheScreenOnTheirTab) {
    // This test builds its own main window, so it registers the screens and sets the administrator
    // password itself; the window lives on the stack until the test body ends.
    RegisterScreens();
    db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
              {HashPassword(QStringLiteral("admin pw"))});
    frmMD main(*ctx_);
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    // Finds the deal screen by object name; an empty tab text means none is open.
    auto currentTab = [&main] {
        auto* screen = main.findChild<frmDeal*>(QStringLiteral("frmDeal"));
        return screen ? screen->tabs()->tabText(screen->tabs()->currentIndex()) : QString();
    };
    // Each entry opens the screen on its own tab; later entries reuse the one window, so exactly
    // one frmDeal remains.
    main.MenuAction(QStringLiteral("Deals"), QStringLiteral("Edit a Deals"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("List of Deals"));
    main.MenuAction(QStringLiteral("Deals"), QStringLiteral("Add a deal"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("New Deal"));
    main.MenuAction(QStringLiteral("Reports"), QStringLiteral("Deals Report"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Search and Report"));
    main.ToolbarAction(QStringLiteral("3a"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("New Deal"));
    // Side menu entries 3,4 and 4,2 both lead to the list tab.
    main.SideMenuClicked(3, 4);
    EXPECT_EQ(currentTab(), QStringLiteral("List of Deals"));
    main.SideMenuClicked(4, 2);
    EXPECT_EQ(currentTab(), QStringLiteral("List of Deals"));
    EXPECT_EQ(main.findChildren<frmDeal*>().size(), 1);  // one window, brought to the front
    // None of these entries raised a box.
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
