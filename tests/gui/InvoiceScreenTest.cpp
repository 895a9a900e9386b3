// The invoice screen driven as a user drives it: keys typed where the cursor stands, Enter to move
// on, clicks on the buttons, the questions answered through the message handler.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <deque>

#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "fixtures/UserActions.h"
#include "invoices/CustomerPicker.h"
#include "invoices/frmTrInv.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Sets up a session for one workstation and user 1 with only the DLS_INV right and a limit of one
// running deal; Open builds the screen later, so a test may change session_ first.
class InvoiceScreen : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        session_.computerName = QStringLiteral("[ WS-T ]");
        session_.currentUserId = 1;
        session_.maxRunningDeals = 1;
        session_.userRightsSet = {QStringLiteral("DLS_INV")};
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
    }
    void TearDown() override {
        // The screen goes first, while the message handler and database it used still exist.
        screen_.reset();
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    // Waits for the window to be active, because Type and Press send keys to
    // QApplication::focusWidget(), then lets the screen's first focus change run.
    void Open() {
        screen_ = std::make_unique<frmTrInv>(*ctx_);
        screen_->show();
        screen_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        QApplication::processEvents();
    }
    // Returns nullptr for an unknown name; callers dereference the result directly.
    QLineEdit* Box(const char* name) { return screen_->findChild<QLineEdit*>(QLatin1String(name)); }
    QPushButton* Button(const char* name) {
        return screen_->findChild<QPushButton*>(QLatin1String(name));
    }
    Grid* Lines() { return screen_->findChild<Grid*>(QStringLiteral("MSN")); }
    // Gives "(none)" rather than a null pointer, so a failed focus check prints a name.
    QString Focus() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }
    // Types where the cursor stands, as a user does after the box has selected its text.
    void Type(const QString& text) {
        // Pending events run first, so a focus move queued by the previous Enter is done before
        // keys go out.
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    void Press(Qt::Key key) {
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    void ClickBox(const char* name) {
        QTest::mouseClick(Box(name), Qt::LeftButton);
        QApplication::processEvents();
    }
    // A whole line through the entry row, starting in the item name box.
    void TypeLine(const char* item, const char* remarks, const char* rate, const char* qty) {
        // The entry row runs item Text9, remarks Text12, rate Text10, quantity Text11, each Enter
        // moving on; an empty argument just presses Enter, leaving the box as it stood.
        ASSERT_EQ(Focus(), QStringLiteral("Text9"));
        Type(QLatin1String(item));
        Press(Qt::Key_Return);
        ASSERT_EQ(Focus(), QStringLiteral("Text12"));
        Type(QLatin1String(remarks));
        Press(Qt::Key_Return);
        ASSERT_EQ(Focus(), QStringLiteral("Text10"));
        Type(QLatin1String(rate));
        Press(Qt::Key_Return);
        ASSERT_EQ(Focus(), QStringLiteral("Text11"));
        Type(QLatin1String(qty));
        Press(Qt::Key_Return);
    }
    void ChooseCustomer(const char* typed) {
        ClickBox("Text1");
        // Ctrl+A selects the box's text so the typed search replaces any earlier customer number.
        QTest::keyClick(Box("Text1"), Qt::Key_A, Qt::ControlModifier);
        Type(QLatin1String(typed));
        Press(Qt::Key_Return);
    }
    // The grid's item names, newest line first.
    QStringList Items() {
        // Each entry is column 2 and column 3 joined by a colon, e.g. "Fan:white".
        QStringList items;
        for (int r = 0; r < Lines()->model()->rowCount(); ++r)
            items << Lines()->Cell(r, 2) + QLatin1Char(':') + Lines()->Cell(r, 3);
        return items;
    }
    // Reads the stored lines in SNO order as "SNO item remarks xQty = Total"; QString::number
    // prints a quantity of 2.0 as 2, and the total goes through Money::FromDb, e.g. "2 Fan white
    // x1 = 3500".
    QStringList Stored(qint64 invNo) {
        QSqlQuery q = db().Exec(QStringLiteral("SELECT SNO, ItemName, Remarks, Qty, Total FROM "
                                               "Invoice WHERE InvNo=? ORDER BY SNO"),
                                {invNo});
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 x%4 = %5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            QString::number(q.value(3).toDouble()),
                            Money::FromDb(q.value(4)).FormatPlain());
        return out;
    }
    // Finds the grid row whose column 1 holds the given SNO, or -1; the grid lists newest first,
    // so row index and SNO differ.
    int Row(const QString& sno) {
        for (int r = 0; r < Lines()->model()->rowCount(); ++r)
            if (Lines()->Cell(r, 1) == sno) return r;
        return -1;
    }
    // A single click selects the row first, then the double click on its item column loads it.
    void DoubleClickRow(int row) {
        const QRect cell = Lines()->visualRect(Lines()->model()->index(row, 2));
        QTest::mouseClick(Lines()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(Lines()->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }

    Session session_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmTrInv> screen_;
    // Built with Answer::Yes; boxes_ and answers_ alias its members, so tests read the questions
    // asked and set the replies to come through them.
    BoxAnswers answered_{Answer::Yes};
    std::vector<MessageRequest>& boxes_ = answered_.boxes;
    std::deque<Answer>& answers_ = answered_.answers;
};

TEST_F(InvoiceScreen, TypeAnInvoiceSaveItAndBringItBackWithPrev) {
    AddCustomer(3, QStringLiteral("Ali Raza"));
    AddCustomer(4, QStringLiteral("Alina"));
    Open();
    EXPECT_EQ(screen_->windowTitle(), QStringLiteral("Trash Invoice"));
    EXPECT_EQ(Focus(), QStringLiteral("Text1"));
    EXPECT_EQ(Box("Text7")->text(), QStringLiteral("1"));
    EXPECT_TRUE(
        screen_->findChild<QTimer*>()->isActive());  // the time runs while the invoice is new

    ChooseCustomer("ali r");
    EXPECT_EQ(Box("Text1")->text(), QStringLiteral("3"));
    EXPECT_EQ(Box("Text2")->text(), QStringLiteral("Ali Raza"));
    EXPECT_TRUE(boxes_.empty());
    // The line goes in as "Fridge ONeil": the apostrophe and asterisk are dropped, and a blank
    // remark becomes "...".
    TypeLine("Fridge O'Neil*", "", "45000", "2");
    EXPECT_EQ(Focus(), QStringLiteral("Text9"));  // ready for the next line
    // Text8 shows the serial number the next line will get.
    EXPECT_EQ(Box("Text8")->text(), QStringLiteral("2"));
    TypeLine("Fan", "white", "3500", "");  // the quantity stays at 1
    EXPECT_EQ(Items(), (QStringList{"Fan:white", "Fridge ONeil:..."}));
    // 45000 x 2 + 3500 x 1 = 93500.
    EXPECT_EQ(screen_->findChild<QLabel*>(QStringLiteral("LbTot"))->text(),
              QStringLiteral("93500"));
    EXPECT_FALSE(screen_->isSaved());

    ClickBox("txtDisc");
    Type(QStringLiteral("5x00"));  // digits only
    // The x is refused, and the grand total is 93500 - 500 = 93000.
    EXPECT_EQ(Box("txtDisc")->text(), QStringLiteral("500"));
    EXPECT_EQ(Box("txtGTot")->text(), QStringLiteral("93000"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Focus(), QStringLiteral("Command2"));

    boxes_.clear();
    Press(Qt::Key_Return);  // Enter on "&Save" clicks it
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to save this invoice?"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Save?"));
    // The default Yes lets the save go ahead: both lines and the discount are stored under invoice
    // number 1.
    EXPECT_EQ(Stored(1), (QStringList{"1 Fridge ONeil ... x2 = 90000", "2 Fan white x1 = 3500"}));
    EXPECT_EQ(Money::FromDb(GetFieldValue(db(), QStringLiteral("InvM"), QStringLiteral("Disc"),
                                          QStringLiteral("InvNo=1"))),
              M("500"));
    EXPECT_TRUE(screen_->isSaved());
    EXPECT_FALSE(screen_->findChild<QTimer*>()->isActive());  // the clock stops with the save
    EXPECT_TRUE(Box("txtDisc")->isReadOnly());
    EXPECT_EQ(Box("Text3")->text(), QStringLiteral(".."));  // a blank contact

    // Saved: no further line goes in until another invoice is loaded or the screen cleared.
    ClickBox("Text9");
    // TypeLine still walks the entry row, but the grid stays at two lines.
    TypeLine("Iron", "", "2500", "1");
    EXPECT_EQ(Lines()->model()->rowCount(), 2);

    boxes_.clear();
    // Clear on a saved invoice asks nothing and opens a fresh invoice numbered 2.
    Button("Command5")->click();
    EXPECT_TRUE(boxes_.empty());  // nothing unsaved to ask about
    EXPECT_EQ(Box("Text7")->text(), QStringLiteral("2"));
    EXPECT_EQ(Lines()->model()->rowCount(), 0);
    EXPECT_EQ(Box("Text2")->text(), QString());

    Button("LaVolpeButton2")->click();  // "Next >>" past the highest: nothing
    EXPECT_EQ(Box("Text7")->text(), QStringLiteral("2"));
    // "<< Prev" from 2 loads invoice 1 back with its customer, discount, total and lines, focus in
    // the item box.
    Button("LaVolpeButton1")->click();
    EXPECT_EQ(Box("Text7")->text(), QStringLiteral("1"));
    EXPECT_EQ(Box("Text2")->text(), QStringLiteral("Ali Raza"));
    EXPECT_EQ(Box("txtDisc")->text(), QStringLiteral("500"));
    EXPECT_EQ(Box("txtGTot")->text(), QStringLiteral("93000"));
    EXPECT_EQ(Items(), (QStringList{"Fan:white", "Fridge ONeil:..."}));
    EXPECT_EQ(Focus(), QStringLiteral("Text9"));
    Button("LaVolpeButton1")->click();  // "<< Prev" on invoice 1: nothing
    EXPECT_EQ(Box("Text7")->text(), QStringLiteral("1"));
    EXPECT_TRUE(boxes_.empty());

    // A loaded invoice takes lines again and saves under its own number.
    TypeLine("Iron", "", "2500", "1");
    // Saving again keeps a single InvM row for invoice 1 and adds the third line to it.
    Button("Command2")->click();
    EXPECT_EQ(CountRecords(db(), QStringLiteral("InvM"), QString()), 1);
    EXPECT_EQ(Stored(1).size(), 3);
}

// Clear, Close and Enter in the invoice number box each ask first while lines are unsaved; a No
// keeps the line, and a Yes to Clear empties the grid and leaves nothing in TempInv or InvM.
TEST_F(InvoiceScreen, UnsavedLinesAreOnlyThrownAwayWhenTheUserSaysSo) {
    AddCustomer(3, QStringLiteral("Ali Raza"));
    Open();
    ChooseCustomer("3");
    TypeLine("Fridge", "", "45000", "1");

    answers_ = {Answer::No};
    Button("Command5")->click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("The invoice is not saved. Do you want to refresh?"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Clear"));
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    EXPECT_EQ(Lines()->model()->rowCount(), 1);

    answers_ = {Answer::No};
    Button("Command1")->click();
    EXPECT_EQ(boxes_.back().text,
              QStringLiteral("The invoice is not saved. Do you want to close?"));
    EXPECT_EQ(boxes_.back().title, QStringLiteral("Close"));
    // A No to Close leaves the screen open.
    EXPECT_TRUE(screen_->isVisible());

    answers_ = {Answer::No};
    ClickBox("Text7");
    Press(Qt::Key_Return);
    EXPECT_EQ(boxes_.back().text,
              QStringLiteral("This invoice is not saved. Do you want to load another one?"));
    EXPECT_EQ(Lines()->model()->rowCount(), 1);

    answers_ = {Answer::Yes};
    Button("Command5")->click();
    EXPECT_EQ(Lines()->model()->rowCount(), 0);
    // After Yes the unsaved line is dropped without leaving a row in TempInv, and no invoice was
    // written to InvM.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("TempInv"), QString()), 0);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("InvM"), QString()), 0);
}

// Three lines are typed, a zero-rate line is refused, the Fan line is edited in place by
// double-click, and the first line is deleted with the rest renumbered.
TEST_F(InvoiceScreen, LinesAreEditedByDoubleClickAndDeletedWithTheDeleteKey) {
    AddCustomer(3, QStringLiteral("Ali Raza"));
    Open();
    ChooseCustomer("3");
    TypeLine("Fridge", "", "45000", "1");
    TypeLine("Fan", "", "3500", "1");
    TypeLine("Iron", "", "2500", "1");
    EXPECT_EQ(Items(), (QStringList{"Iron:...", "Fan:...", "Fridge:..."}));

    // A blank rate is refused where the user can mend it.
    Type(QStringLiteral("Kettle"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);  // the rate left at 0
    // Enter in the quantity box tries to add the line; the zero rate is refused and focus goes
    // back to the rate box, with no row added.
    Press(Qt::Key_Return);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back().text, QStringLiteral("Enter a valid item rate Please."));
    EXPECT_EQ(Focus(), QStringLiteral("Text10"));
    EXPECT_EQ(Lines()->model()->rowCount(), 3);

    DoubleClickRow(Row(QStringLiteral("2")));
    // The double-clicked line fills the entry row, Text8 showing its own SNO 2 rather than the
    // next number.
    EXPECT_EQ(Box("Text8")->text(), QStringLiteral("2"));
    EXPECT_EQ(Box("Text9")->text(), QStringLiteral("Fan"));
    EXPECT_EQ(Focus(), QStringLiteral("Text9"));
    // Entering the box selected "Fan", so this text replaces it.
    Type(QStringLiteral("Ceiling Fan"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    Type(QStringLiteral("4000"));
    Press(Qt::Key_Return);
    Type(QStringLiteral("3"));
    // The line total follows the quantity as it is typed: 4000 x 3 = 12000.
    EXPECT_EQ(Box("Text13")->text(), QStringLiteral("12000"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Items(), (QStringList{"Iron:...", "Ceiling Fan:...", "Fridge:..."}));
    // The edited line keeps its place; total 45000 + 12000 + 2500 = 59500, and Text8 is back to
    // the next number, 4.
    EXPECT_EQ(screen_->findChild<QLabel*>(QStringLiteral("LbTot"))->text(),
              QStringLiteral("59500"));
    EXPECT_EQ(Box("Text8")->text(), QStringLiteral("4"));

    boxes_.clear();
    // Selects the line with SNO 1 by a click on its item cell so Delete acts on it.
    const int row = Row(QStringLiteral("1"));
    QTest::mouseClick(Lines()->viewport(), Qt::LeftButton, {},
                      Lines()->visualRect(Lines()->model()->index(row, 2)).center());
    QTest::keyClick(Lines(), Qt::Key_Delete);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to delete this item?"));
    // The default button is No, but the fixture's reply is Yes, so the line goes.
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    EXPECT_EQ(Items(), (QStringList{"Iron:...", "Ceiling Fan:..."}));
    // The remaining lines are renumbered from 1 in their order: Ceiling Fan takes 1, Iron 2, and
    // the next number falls to 3.
    EXPECT_EQ(Lines()->Cell(Row(QStringLiteral("1")), 2), QStringLiteral("Ceiling Fan"));
    EXPECT_EQ(Lines()->Cell(Row(QStringLiteral("2")), 2), QStringLiteral("Iron"));
    EXPECT_EQ(Box("Text8")->text(), QStringLiteral("3"));
    Button("Command2")->click();
    // The save stores the renumbered SNOs with the edited quantity: 4000 x 3 = 12000.
    EXPECT_EQ(Stored(1), (QStringList{"1 Ceiling Fan ... x3 = 12000", "2 Iron ... x1 = 2500"}));
}

TEST_F(InvoiceScreen, CustomerChoiceWarnsAndOffersTheSearchPanel) {
    // Customer 1 has a deal, customers 2 and 3 share the start "bil", and customer 3 gets an InvM
    // row, invoice 1.
    AddCustomer(1, QStringLiteral("Defaulter"));
    AddDeal(10, 1, 3);
    AddCustomer(2, QStringLiteral("Bilal"));
    AddCustomer(3, QStringLiteral("Bilawal"));
    db().Exec(
        QStringLiteral("INSERT INTO InvM (InvNo, CID, DLID, SID, Disc) VALUES (1, 3, 0, 0, 0)"));
    Open();

    ChooseCustomer("defa");
    // The customer with a deal raises one box titled with the customer's name, and focus stays in
    // the customer box.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Defaulter"));
    EXPECT_EQ(Focus(), QStringLiteral("Text1"));

    boxes_.clear();
    ChooseCustomer("bil");
    // "bil" matches two customers, so instead of choosing one the screen shows the search panel
    // with both.
    auto* panel = screen_->findChild<CustomerPicker*>();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->title(), QStringLiteral("Search"));
    EXPECT_EQ(panel->grid()->gridModel()->headers().mid(1),
              (QStringList{"ID", "Name", "Address", "Contact"}));
    EXPECT_EQ(panel->grid()->model()->rowCount(), 2);
    // Escape closes the panel without a choice and puts focus back in the customer box.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(Focus(), QStringLiteral("Text1"));

    ChooseCustomer("bil");
    // Down moves from the first match to the second, and Enter picks it.
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);  // the second: Bilawal, who has an open invoice
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(Box("Text1")->text(), QStringLiteral("3"));
    auto* note = screen_->findChild<QLabel*>(QStringLiteral("Label10"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Customer Open Invoice : 1"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Invoice Exists"));

    // "bilal" matches one customer, so it is chosen directly: the open-invoice note is hidden and
    // focus moves on to the item box.
    ChooseCustomer("bilal");
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(Focus(), QStringLiteral("Text9"));
}

TEST_F(InvoiceScreen, TheInvoiceOfADealWithARecoveryCanBeViewedAndPrintedButNotSaved) {
    AddCustomer(3, QStringLiteral("Ali Raza"));
    db().Exec(QStringLiteral("INSERT INTO InvM (InvNo, CID, DLID, SID, Disc, dat, INVTIME) VALUES "
                             "(1, 3, 12, 0, 0, ?, ?)"),
              {QStringLiteral("2025-03-05 00:00:00"), QStringLiteral("2025-03-05 14:07:09")});
    db().Exec(QStringLiteral("INSERT INTO Invoice (InvNo, SNO, ItemName, Remarks, Rate, Qty, "
                             "Total) VALUES (1, 1, 'TV', '...', ?, 1, ?)"),
              {M("60000").ToDb(), M("60000").ToDb()});
    // Invoice 1 is tied to deal 12, which gets a line of its own, so loading the invoice leaves
    // Save (Command2) off and print (Command3) on.
    AddDeal(12, 3, 1);
    db().Exec(QStringLiteral("UPDATE Deals SET InvNo=1 WHERE DLID=12"));
    AddLine(12, 3, 2, Money(), M("5000"));
    Open();
    ClickBox("Text7");
    Type(QStringLiteral("1"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Box("Text2")->text(), QStringLiteral("Ali Raza"));
    // The stored date and time are shown as 05-Mar-2025 and in 12-hour form: 14:07:09 becomes
    // 02:07:09 PM.
    EXPECT_EQ(Box("Text5")->text(), QStringLiteral("05-Mar-2025"));
    EXPECT_EQ(Box("Text6")->text(), QStringLiteral("02:07:09 PM"));
    EXPECT_FALSE(Button("Command2")->isEnabled());
    EXPECT_TRUE(Button("Command3")->isEnabled());
    boxes_.clear();
    Button("Command3")->click();
    EXPECT_TRUE(boxes_.empty());
    // Printing opens a child widget named ReportPreview without any message; it is closed and the
    // screen made active again so the next keys reach it.
    auto* preview = screen_->findChild<QWidget*>(QStringLiteral("ReportPreview"));
    ASSERT_NE(preview, nullptr);
    preview->close();
    screen_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen_.get()));

    // A number nobody has: the error, and a fresh invoice.
    ClickBox("Text7");
    Type(QStringLiteral("9"));
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Required Invoice does not exist"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Invoice??"));
    // After the error the screen starts a fresh invoice numbered 2, the next after invoice 1, with
    // Save enabled again.
    EXPECT_EQ(Box("Text7")->text(), QStringLiteral("2"));
    EXPECT_TRUE(Button("Command2")->isEnabled());
}

TEST_F(InvoiceScreen, ArrowKeysMoveAlongTheEntryRow) {
    Open();
    const struct {
        const char* from;
        Qt::Key key;
        const char* to;
    } moves[] = {
        {"Text8", Qt::Key_Right, "Text9"},  {"Text8", Qt::Key_Up, "Text1"},
        {"Text9", Qt::Key_Up, "Text1"},     {"Text10", Qt::Key_Left, "Text9"},
        {"Text11", Qt::Key_Left, "Text10"}, {"Text12", Qt::Key_Left, "Text11"},
    };
    // Each move sets focus on a box directly, lets the focus change run, then presses the arrow
    // key and checks where focus lands.
    for (const auto& move : moves) {
        SCOPED_TRACE(std::string(move.from) + " -> " + move.to);
        Box(move.from)->setFocus();
        QApplication::processEvents();
        Press(move.key);
        EXPECT_EQ(Focus(), QLatin1String(move.to));
    }
    // Entering a box selects what it holds, so typing replaces it.
    Box("Text9")->setFocus();
    // Two Enters go from the item box past the remarks box into the rate box.
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    EXPECT_EQ(Box("Text12")->text(), QStringLiteral("..."));  // a blank remark
    Type(QStringLiteral("250"));
    EXPECT_EQ(Box("Text10")->text(), QStringLiteral("250"));
}

// Without rights only Clear (Command5) works; with DLS_INV and a login, the main window's toolbar
// action "5a" opens the screen inside it with Save enabled.
TEST_F(InvoiceScreen, TheRightDecidesAndTheToolbarOpensIt) {
    session_.userRightsSet.clear();
    Open();
    for (const char* name : {"Command2", "Command3", "LaVolpeButton1", "LaVolpeButton2"})
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
    EXPECT_TRUE(Button("Command5")->isEnabled());
    screen_.reset();

    RegisterScreens();
    session_.userRightsSet = {QStringLiteral("DLS_INV")};
    session_.isLoggedIn = true;
    frmMD main(*ctx_);
    main.AfterLogin();
    session_.computerName = QStringLiteral("[ WS-T ]");
    main.ToolbarAction(QStringLiteral("5a"))->trigger();
    auto* opened = main.findChild<frmTrInv*>();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->findChild<QPushButton*>(QStringLiteral("Command2"))->isEnabled());
    // The caption is checked as the screen spells it.
    EXPECT_EQ(opened->findChild<QPushButton*>(QStringLiteral("Command3"))->text(),
              QStringLiteral("&Pint"));
}

}  // namespace
