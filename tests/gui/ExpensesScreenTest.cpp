/*
 * Drives the expenses screen through its widgets, as a user would. The tests cover entry and
 * editing on its first tab, the search and report tab, and expense heads. They also check how user
 * rights gate the buttons, and how the main window's menus open the screen on the right tab. The
 * fixture gives user 1 four expense rights and seeds user 2 and heads 1 and 2. Open builds a fresh
 * screen, picks a tab, shows it and waits until it is active. Message boxes are collected by
 * answers_: tests read them through boxes_ and set replies in answers_.answers.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <memory>

#include "accounts/frmExpenses.h"
#include "accounts/frmSuppAcc.h"
#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "fixtures/UserActions.h"
#include "reports/ReportPreview.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Double-clicks the row whose column 1 holds the given number, using ClickRow's final flag.
void DoubleClickRow(Grid* grid, const QString& number) {
    ClickRow(grid, 1, number, true);
}

class ExpensesScreen : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        session_.currentUserId = 1;
        for (const char* right : {"ACC_EX_S", "ACC_EX_E", "ACC_EX_D", "ACC_EX_R"})
            session_.userRightsSet.insert(QLatin1String(right));
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        // User 2 is the second user that the search-by-user test filters on.
        db().Exec(QStringLiteral("INSERT INTO USR (UID, UName, Act) VALUES (2, 'Clerk', -1)"));
        // Head 0 is not inserted here; it comes with the fixture database, which is why the heads
        // table later counts four rows.
        db().Exec(QStringLiteral("INSERT INTO ExpHD (HID, HName) VALUES (1, 'Rent'), (2, 'Fuel')"));
    }
    void TearDown() override {
        // The screen is destroyed before the base teardown, while the database it reads still
        // exists.
        screen_.reset();
        DbTest::TearDown();
    }
    frmExpenses* Open(const char* tab = "Add Expenses") {
        screen_ = std::make_unique<frmExpenses>(*ctx_);
        // The tab is chosen before the window shows, so each test starts on the tab it names.
        ShowTab(tab);
        screen_->resize(1500, 900);
        screen_->show();
        screen_->activateWindow();
        // The window must be active before the focus checks, because QApplication::focusWidget
        // follows the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        return screen_.get();
    }
    void ShowTab(const char* tab) { SelectTab(screen_->tabs(), tab); }
    QString CurrentTab() { return screen_->tabs()->tabText(screen_->tabs()->currentIndex()); }
    template <typename T>
    T* Get(const char* name) {
        T* child = screen_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Press(const char* button) { Click(screen_.get(), button); }
    void Expense(qint64 user, qint64 head, const QDate& date, const char* amount,
                 qint64 refNo = 0) {
        // Writes the row directly, bypassing the screen, so tests can seed expenses for other
        // users, dates and head 0. The details column is "typed <amount>".
        db().Exec(QStringLiteral("INSERT INTO Expenses (dat, HID, Details, Amount, UID, RefNo) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {date, head, QStringLiteral("typed %1").arg(QLatin1String(amount)),
                   M(amount).ToDb(), user, refNo});
    }
    // Fills the entry form as a user does.
    void Enter(const QString& head, const QString& details, const QString& amount) {
        Choose(Get<QComboBox>("Combo3"), head);
        Retype(Get<QPlainTextEdit>("Text4"), details);
        Retype(Get<QLineEdit>("Text5"), amount);
    }
    Session session_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmExpenses> screen_;
    BoxAnswers answers_;
    // Declared after answers_, so the reference binds to an already built member.
    std::vector<MessageRequest>& boxes_ = answers_.boxes;
};

TEST_F(ExpensesScreen, SavingTwiceUpdatesOneExpenseAndClearStartsTheNext) {
    Open();
    EXPECT_EQ(screen_->windowTitle(), QStringLiteral("Expenses"));
    // With no expenses yet, the next expense number shown is 1.
    EXPECT_EQ(Get<QLineEdit>("Text1")->text(), QStringLiteral("1"));
    // The head search narrows the list; head 0 is never offered here.
    auto* heads = Get<QComboBox>("Combo3");
    EXPECT_EQ(heads->count(), 2);
    // Only "Fuel" starts with "fu", so the head list drops from two entries to one.
    Type(Get<QLineEdit>("Text6"), QStringLiteral("fu"));
    EXPECT_EQ(heads->count(), 1);
    EXPECT_EQ(heads->currentText(), QStringLiteral("2      Fuel"));

    Enter(QStringLiteral("2      Fuel"), QStringLiteral("Petrol for the van"),
          QStringLiteral("15r00"));
    // The letter r is rejected as it is typed, so "15r00" becomes 1500.
    EXPECT_EQ(Get<QLineEdit>("Text5")->text(),
              QStringLiteral("1500"));  // the box takes digits only
    Press("Command1");
    EXPECT_TRUE(boxes_.empty());  // saved without a question
    Grid* list = Get<Grid>("MSGrd");
    EXPECT_EQ(Column(list, 5), QStringList{QStringLiteral("Petrol for the van")});
    EXPECT_EQ(Get<QLabel>("Label3")->text(), QStringLiteral("1500"));
    // After a save, focus moves to the Clear button.
    EXPECT_EQ(QApplication::focusWidget(), Get<QPushButton>("Command2"));

    Retype(Get<QLineEdit>("Text5"), QStringLiteral("2000"));
    // The form still holds expense 1, so this save changes that row instead of adding one; the
    // table keeps a single record.
    Press("Command1");
    EXPECT_EQ(Column(list, 6), QStringList{QStringLiteral("2000")});
    EXPECT_EQ(Get<QLabel>("Label3")->text(), QStringLiteral("2000"));
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Expenses"), QStringLiteral("1=1")), 1);

    // Clear moves on to number 2, empties the details and brings back both heads, since the search
    // box is cleared as well.
    Press("Command2");
    EXPECT_EQ(Get<QLineEdit>("Text1")->text(), QStringLiteral("2"));
    EXPECT_EQ(Get<QPlainTextEdit>("Text4")->toPlainText(), QString());
    EXPECT_EQ(Get<QComboBox>("Combo3")->count(), 2);
    // An amount of 0 is accepted without a message.
    Enter(QStringLiteral("1      Rent"), QStringLiteral("March"), QStringLiteral("0"));
    Press("Command1");
    EXPECT_EQ(Column(list, 1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ExpensesScreen, RefusalsNameTheMissingField) {
    Open();
    // No head in the list: the heads tab is shown, where heads are kept.
    Type(Get<QLineEdit>("Text6"), QStringLiteral("zz"));
    Press("Command1");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Enter expense head Please"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Expenses"));
    EXPECT_EQ(boxes_[0].icon, Icon::Error);
    EXPECT_EQ(CurrentTab(), QStringLiteral("Expense Heads"));
    // Text3 is the head-name box on the heads tab.
    EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>("Text3"));

    ShowTab("Add Expenses");
    // Emptying the search box brings the heads back so one can be chosen.
    Retype(Get<QLineEdit>("Text6"), QString());
    Choose(Get<QComboBox>("Combo3"), QStringLiteral("1      Rent"));
    // The first Save lacks details and the second lacks an amount. Together with the head refusal
    // above, that makes three boxes; mid(1) drops the first.
    Press("Command1");
    Retype(Get<QPlainTextEdit>("Text4"), QStringLiteral("Rent"));
    Press("Command1");
    EXPECT_EQ(answers_.Texts().mid(1), (QStringList{QStringLiteral("Enter Details Please"),
                                                    QStringLiteral("Enter Amount Please")}));
    EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>("Text5"));
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Expenses"), QStringLiteral("1=1")), 0);
}

TEST_F(ExpensesScreen, WorkerPaymentsAreListedButNotEditedAndAnExpenseIsEditedOrDeleted) {
    const QDate today = QDate::currentDate();
    Expense(1, 1, today.addDays(-1), "700");
    // Head 0 with user 2 and RefNo 5; the entry tab treats this row as a worker's payment.
    Expense(2, 0, today, "3000", 5);  // a worker's payment
    Expense(1, 2, today, "250");
    Open();
    Grid* list = Get<Grid>("MSGrd");
    // Only today's rows show at first, from both users: 3000 + 250 = 3250.
    EXPECT_EQ(Column(list, 1), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(Get<QLabel>("Label3")->text(), QStringLiteral("3250"));
    // An earlier From Date brings yesterday's expense in.
    auto* from = Get<QDateEdit>("DTS");
    from->setFocus();
    // The Down key lowers the From date, so yesterday's 700 joins the list: 700 + 3000 + 250 =
    // 3950.
    QTest::keyClick(from, Qt::Key_Down);
    EXPECT_EQ(Column(list, 1),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(Get<QLabel>("Label3")->text(), QStringLiteral("3950"));

    DoubleClickRow(list, QStringLiteral("2"));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Workers payments can't be editted here."));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Workers Payments"));
    // The refusal loads nothing, so the form still shows the next free number, 4.
    EXPECT_EQ(Get<QLineEdit>("Text1")->text(), QStringLiteral("4"));

    // The Edit button loads the selected expense; Save then changes it.
    ClickRow(list, 1, QStringLiteral("3"));
    // Command5 is Edit and loads the row selected by the click above.
    Press("Command5");
    EXPECT_EQ(Get<QLineEdit>("Text1")->text(), QStringLiteral("3"));
    EXPECT_EQ(Get<QComboBox>("Combo3")->currentText(), QStringLiteral("2      Fuel"));
    EXPECT_EQ(Get<QLineEdit>("Text5")->text(), QStringLiteral("250"));
    EXPECT_EQ(Get<QDateEdit>("DTP")->date(), today);
    Retype(Get<QLineEdit>("Text5"), QStringLiteral("300"));
    Press("Command1");
    EXPECT_EQ(Column(list, 6).last(), QStringLiteral("300"));

    // Delete asks first, with No as the default; No keeps the expense.
    answers_.answers = {Answer::No};
    // The reply queued above is No, so all three rows stay.
    Press("Command3");
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text, QStringLiteral("Are you sure to delete this record?"));
    EXPECT_EQ(boxes_[1].defaultButton, Answer::No);
    EXPECT_EQ(list->model()->rowCount(), 3);
    // The second Delete removes expense 3 and clears the form; the next number is 3 again because
    // 3 is now free.
    Press("Command3");
    EXPECT_EQ(Column(list, 1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Get<QLineEdit>("Text1")->text(), QStringLiteral("3"));  // cleared: the next number
    // Nothing loaded: Delete does nothing.
    Press("Command3");
    // The third box was the second Delete's question, and the last press added none.
    EXPECT_EQ(boxes_.size(), 3u);
}

TEST_F(ExpensesScreen, SearchByUserCoversListAndTotalAndReports) {
    const QDate today = QDate::currentDate();
    Expense(1, 1, today, "700");
    Expense(2, 0, today, "3000", 5);
    // This expense is two months old, so the this-month filter later drops it.
    Expense(2, 2, today.addMonths(-2), "250");
    Open("Search and Report");
    Grid* list = Get<Grid>("MSS");
    // Without conditions every expense shows.
    EXPECT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(Get<QLabel>("Label4")->text(), QStringLiteral("3950"));

    // The user list stays disabled until its check box is ticked.
    EXPECT_FALSE(Get<QComboBox>("Combo2")->isEnabled());
    Click(Get<QCheckBox>("Check3"));
    Choose(Get<QComboBox>("Combo2"), QStringLiteral("2      Clerk"));
    Press("Command6");
    // Rows 2 and 3 both belong to user 2: 3000 + 250 = 3250.
    EXPECT_EQ(Column(list, 1), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(Get<QLabel>("Label4")->text(), QStringLiteral("3250"));
    // This month only (the From date is its first day).
    Click(Get<QCheckBox>("Check1"));
    Press("Command6");
    EXPECT_EQ(Column(list, 1), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Get<QLabel>("Label4")->text(), QStringLiteral("3000"));
    // The head list of this tab holds head 0, and its search narrows it.
    Click(Get<QCheckBox>("Check2"));
    Type(Get<QLineEdit>("Text7"), QStringLiteral("work"));
    EXPECT_EQ(Get<QComboBox>("Combo1")->currentText(), QStringLiteral("0      Worker Payments"));

    // Command7 builds the report, and its preview opens as a child of the screen.
    Press("Command7");
    auto* preview = screen_->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    const Report& r = preview->report();
    EXPECT_EQ(r.title, QStringLiteral("Expense Report"));
    EXPECT_TRUE(r.headingLines.contains(QStringLiteral("Exp. Head  : 0      Worker Payments")));
    EXPECT_TRUE(r.headingLines.contains(
        QStringLiteral("Date  : From : %1   To : %2")
            .arg(QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd/MM/yyyy")),
                 today.toString(QStringLiteral("dd/MM/yyyy")))));
    ASSERT_EQ(r.rows.size(), 1);
    // Column 5's total is printed with a thousands separator: 3000 becomes "3,000".
    EXPECT_EQ(ColumnTotalText(r, 5), QStringLiteral("3,000"));
    preview->close();
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ExpensesScreen, HeadsAreAddedAndRenamedAndOfferedOnTheEntryTab) {
    Open("Expense Heads");
    Grid* heads = Get<Grid>("MSExp");
    // The heads grid lists heads 1 and 2, but not head 0.
    EXPECT_EQ(Column(heads, 2), (QStringList{QStringLiteral("Rent"), QStringLiteral("Fuel")}));
    EXPECT_EQ(Get<QLineEdit>("Text2")->text(), QStringLiteral("3"));
    // Saving with an empty name is refused and nothing is added.
    Press("Command9");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Enter Expense Head name please."));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Head Name "));

    // Typing narrows the list to the names that start with the text.
    Type(Get<QLineEdit>("Text3"), QStringLiteral("Shop's 50% rent"));
    EXPECT_EQ(heads->model()->rowCount(), 0);
    Press("Command9");
    EXPECT_EQ(Column(heads, 2), QStringList{QStringLiteral("Shop's 50% rent")});
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT HName FROM ExpHD WHERE HID=3")).toString(),
              QStringLiteral("Shop's 50% rent"));

    // A double click loads a head; Save renames it.
    Press("Command10");
    EXPECT_EQ(Get<QLineEdit>("Text2")->text(), QStringLiteral("4"));
    EXPECT_EQ(heads->model()->rowCount(), 3);
    DoubleClickRow(heads, QStringLiteral("1"));
    EXPECT_EQ(Get<QLineEdit>("Text2")->text(), QStringLiteral("1"));
    Retype(Get<QLineEdit>("Text3"), QStringLiteral("House rent"));
    Press("Command9");
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT HName FROM ExpHD WHERE HID=1")).toString(),
              QStringLiteral("House rent"));
    // The rename leaves the count unchanged.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("ExpHD"), QStringLiteral("1=1")),
              4);  // head 0 with the three

    // Switching tabs refills the entry tab's heads.
    ShowTab("Add Expenses");
    auto* entryHeads = Get<QComboBox>("Combo3");
    EXPECT_GE(entryHeads->findText(QStringLiteral("3      Shop's 50% rent")), 0);
    EXPECT_GE(entryHeads->findText(QStringLiteral("1      House rent")), 0);
    // The only box is still the empty-name refusal from the start.
    EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(ExpensesScreen, RightsGateTheButtonsAndTheSearchList) {
    Expense(1, 1, QDate::currentDate(), "700");
    // With only the save right, Save stays enabled while the other buttons and the search are off.
    session_.userRightsSet = {QStringLiteral("ACC_EX_S")};
    Open();
    EXPECT_TRUE(Get<QPushButton>("Command1")->isEnabled());
    for (const char* button : {"Command5", "Command3", "Command8"})
        EXPECT_FALSE(Get<QPushButton>(button)->isEnabled()) << button;
    DoubleClickRow(Get<Grid>("MSGrd"), QStringLiteral("1"));
    // The double-click loads nothing, so the form keeps the next number, 2.
    EXPECT_EQ(Get<QLineEdit>("Text1")->text(),
              QStringLiteral("2"));  // not loaded without the edit right
    ShowTab("Search and Report");
    EXPECT_FALSE(Get<QPushButton>("Command6")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("Command7")->isEnabled());
    // The search list is never filled, so even the seeded expense is absent.
    EXPECT_EQ(Get<Grid>("MSS")->model()->rowCount(), 0);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ExpensesScreen, MenusOpenTheAccountsScreensOnTheirTabs) {
    // The screens are registered before the main window looks them up through its menus.
    RegisterScreens();
    // The password is set so that the login below can succeed for user admin.
    db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
              {HashPassword(QStringLiteral("admin pw"))});
    frmMD main(*ctx_);
    // The test goes on only if LGN returns a false value.
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    const auto currentTab = [&main] {
        auto* screen = main.findChild<frmExpenses*>(QStringLiteral("frmExpenses"));
        // Returns an empty string while no expenses screen is open.
        return screen ? screen->tabs()->tabText(screen->tabs()->currentIndex()) : QString();
    };
    main.MenuAction(QStringLiteral("Accounts"), QStringLiteral("Expenses"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Add Expenses"));
    main.MenuAction(QStringLiteral("Reports"), QStringLiteral("Expenses"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Search and Report"));
    main.ToolbarAction(QStringLiteral("9a"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Add Expenses"));
    // The three actions reuse one expenses screen and only switch its tab.
    EXPECT_EQ(main.findChildren<frmExpenses*>().size(), 1);
    main.MenuAction(QStringLiteral("Accounts"), QStringLiteral("Suppliers Ledger"))->trigger();
    EXPECT_EQ(main.findChildren<frmSuppAcc*>().size(), 1);
}

}  // namespace
