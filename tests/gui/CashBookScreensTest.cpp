// The cash book, profit and loss and summary screens as a user works them: the lists fill as they
// open, the reference search narrows the cash book as it is typed, unticking every head is refused
// with the grid left as it was, the reports preview, and the main window opens each screen.
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "accounts/frmBSummary.h"
#include "accounts/frmCashBook.h"
#include "accounts/frmProfit.h"
#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "common/DateFormats.h"
#include "deals/Balances.h"
#include "fixtures/DbFixture.h"
#include "fixtures/UserActions.h"
#include "reports/ReportPreview.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Fixture shared by the cash book, profit, summary and main-window tests. Every test reads the
// same set of movements made in SetUp.
class CashBookScreens : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        session_.isLoggedIn = true;
        session_.currentUserId = 1;
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        today_ = QDate::currentDate();
        // lastMonth_ is the first day of the previous month: a mid-month today steps back to the
        // first of this month and then one month more. The cash book's start date defaults to it.
        lastMonth_ = QDate(today_.year(), today_.month(), 1).addMonths(-1);

        // A deal of last month and its installment today; a bank deposit and an expense today;
        // a deposit of capital long before the screens' range.
        AddCustomer(1, QStringLiteral("Ahmad Khan"));
        AddCustomer(2, QStringLiteral("Bilal"));
        AddDeal(1, 1, 1, M("12000"), M("10000"), M("1000"), 12);
        AddDeal(2, 2, 1, M("6000"), M("5000"), M("500"), 12);
        // Both deals are given the same deal date, last month at 9:00, which lines up with their
        // finance lines below.
        db().Exec(QStringLiteral("UPDATE Deals SET DlDate=?"),
                  {QDateTime(lastMonth_, QTime(9, 0))});
        AddLine(1, 1, 0, M("12000"), Money(), ToSqlDateTime(QDateTime(lastMonth_, QTime(9, 0))));
        AddLine(2, 2, 0, M("6000"), Money(), ToSqlDateTime(QDateTime(lastMonth_, QTime(9, 30))));
        // The 1000 line is dated one second after midnight today, the earliest time of today's
        // movements.
        AddLine(1, 1, 2, Money(), M("1000"), ToSqlDateTime(QDateTime(today_, QTime(0, 0, 1))));
        // Balances are recomputed after the lines are added. The summary's recoverable 17,000 is
        // 12000 + 6000 − 1000.
        UpdateDealBalance(db(), 1, 1);
        UpdateDealBalance(db(), 2, 2);
        db().Exec(
            QStringLiteral("INSERT INTO Bank (BSNO, Name, Balance) VALUES (1, 'City Bank', 0)"));
        db().Exec(QStringLiteral("INSERT INTO BankTransactions (NBR, BSNO, dat, Detail, AmountIn, "
                                 "AmountOut, Bal) VALUES (1, 1, ?, 'paid in', ?, 0, ?)"),
                  {QDateTime(today_, QTime(11, 0)), M("700").ToDb(), M("700").ToDb()});
        db().Exec(QStringLiteral("INSERT INTO ExpHD (HID, HName) VALUES (1, 'Rent')"));
        db().Exec(QStringLiteral("INSERT INTO Expenses (dat, HID, Details, Amount, UID, RefNo) "
                                 "VALUES (?, 1, 'shop', ?, 1, 0)"),
                  {QDateTime(today_, QTime(12, 0)), M("300").ToDb()});
        db().Exec(QStringLiteral(
            "INSERT INTO ShareHolders (SHID, SHName, Status, RID) VALUES (1, 'Aslam', 1, 1)"));
        // This capital deposit lies years before any range the screens open with. It still shows
        // as a head in the cash book list and as capital in the summary.
        db().Exec(
            QStringLiteral(
                "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, 1, ?, 0)"),
            {QDateTime(QDate(2020, 1, 1), QTime(9, 0)), M("50000").ToDb()});
    }
    void TearDown() override {
        screen_.reset();
        DbTest::TearDown();
    }
    template <typename Screen>
    Screen* Open() {
        screen_ = std::make_unique<Screen>(*ctx_);
        screen_->resize(1400, 900);
        screen_->show();
        // Unlike the bank fixture, this one does not wait for window activation. These tests set
        // widget state and send keys to widgets directly.
        return static_cast<Screen*>(screen_.get());
    }

    Session session_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<QWidget> screen_;
    BoxAnswers answers_;
    std::vector<MessageRequest>& boxes_ = answers_.boxes;
    QDate today_, lastMonth_;
};

TEST_F(CashBookScreens, CashBookListsNarrowsAndRefusesWithoutAHead) {
    auto* w = Open<frmCashBook>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cash Book"));
    // The range defaults to the first of last month through today.
    EXPECT_EQ(Child<QDateEdit>(w, "DTP1")->date(), lastMonth_);
    EXPECT_EQ(Child<QDateEdit>(w, "DTP2")->date(), today_);

    // Every head with a movement, ticked.
    auto* heads = Child<QListWidget>(w, "List1");
    QStringList shown;
    for (int i = 0; i < heads->count(); ++i) {
        shown << heads->item(i)->text();
        EXPECT_EQ(heads->item(i)->checkState(), Qt::Checked);
    }
    // Share Deposit is listed even though its only movement falls before the range, so the head
    // list is not bounded by the dates.
    EXPECT_EQ(shown, QStringList({"Bank Deposit", "Deal Finance", "Expense", "Installment Recovery",
                                  "Share Deposit"}));

    // The range's movements by day; the source row's number is not shown.
    Grid* grid = Child<Grid>(w, "MSCB");
    // The installment is dated one second after midnight but is listed after the 11:00 and 12:00
    // rows, so the time within a day does not decide the order.
    ASSERT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ModuleID"));
    EXPECT_TRUE(grid->isColumnHidden(1));
    // By day, then by the source row's number.
    EXPECT_EQ(Column(grid, 4), QStringList({"Deal Finance", "Deal Finance", "Bank Deposit",
                                            "Expense", "Installment Recovery"}));
    EXPECT_EQ(Column(grid, 2).first(), FormatDate(lastMonth_));
    EXPECT_EQ(Column(grid, 6),
              QStringList({"Ahmad Khan", "Bilal", "City Bank", "Rent", "Ahmad Khan"}));
    // Column 8 holds only the installment's 1000, and column 9 holds the four other amounts.
    EXPECT_EQ(Column(grid, 8), QStringList({"0", "0", "0", "0", "1000"}));
    EXPECT_EQ(Column(grid, 9), QStringList({"12000", "6000", "700", "300", "0"}));

    // The reference search narrows the list as it is typed.
    auto* search = Child<QLineEdit>(w, "Text1");
    search->setFocus();
    Type(search, QStringLiteral("ah"));
    // "ah" keeps the two rows whose reference holds that text. QTRY is used because the list
    // updates after the typing, not within the keystroke.
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    EXPECT_EQ(Column(grid, 6), QStringList({"Ahmad Khan", "Ahmad Khan"}));
    Retype(search, QString());
    // Clearing the search brings back all five rows.
    QTRY_COMPARE(grid->model()->rowCount(), 5);

    // Unticked one by one, as a user would with the space bar.
    heads->setFocus();
    for (int i = 0; i < heads->count(); ++i) {
        // Space toggles the check state of the current row, so each row is made current before its
        // key press.
        heads->setCurrentRow(i);
        QTest::keyClick(heads, Qt::Key_Space);
        EXPECT_EQ(heads->item(i)->checkState(), Qt::Unchecked);
    }
    Click(w, "cmdList");
    // With every head unticked, listing is refused with a single information box and the grid
    // keeps its five rows.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("No Transaction Type is selected"));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Category?"));
    EXPECT_EQ(boxes_[0].icon, Icon::Information);
    EXPECT_EQ(grid->model()->rowCount(), 5);  // the list as it was
    Click(w, "cmdReport");
    // The report is refused the same way, with a second box and no preview created as a child of
    // the screen.
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(w->findChild<ReportPreview*>(), nullptr);

    // One head ticked again, and a range of today alone.
    heads->setCurrentRow(shown.indexOf(QStringLiteral("Deal Finance")));
    QTest::keyClick(heads, Qt::Key_Space);
    Click(w, "cmdList");
    EXPECT_EQ(Column(grid, 4), QStringList({"Deal Finance", "Deal Finance"}));
    heads->setCurrentRow(shown.indexOf(QStringLiteral("Expense")));
    QTest::keyClick(heads, Qt::Key_Space);
    // Narrowing the start to today drops the two deal rows from last month, leaving only the
    // expense.
    Child<QDateEdit>(w, "DTP1")->setDate(today_);
    Click(w, "cmdList");
    EXPECT_EQ(Column(grid, 4), QStringList({"Expense"}));

    Click(w, "cmdReport");
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Cash Book"));
    EXPECT_EQ(preview->report().headingLines.value(1),
              QStringLiteral("Tr. Type : (Deal Finance, Expense) "));
    EXPECT_EQ(preview->report().rows.size(), 1);
    // No new box was raised, so the report went through.
    EXPECT_EQ(boxes_.size(), 2u);
}

TEST_F(CashBookScreens, ProfitAndLossShowsItsLinesAndFigures) {
    // The installment's profit part: 1000 less its principal 1000 x 10000 / 12000.
    db().Exec(QStringLiteral("UPDATE CustAcc SET Principal=?, Profit=? WHERE LOC=2"),
              {M("833.33").ToDb(), M("166.67").ToDb()});
    auto* w = Open<frmProfit>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Profit and Loass"));
    EXPECT_EQ(Child<QLabel>(w, "Label1")->text(), QStringLiteral("Profit and Loss Report"));
    Grid* grid = Child<Grid>(w, "MSProf");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(Column(grid, 3), QStringList({"Installment Profit", "Rent"}));
    // The profit of 166.67 is shown as 167. The net is 167 − 300 = −133.
    EXPECT_EQ(Column(grid, 7), QStringList({"167", "0"}));  // the income as a whole number
    EXPECT_EQ(Column(grid, 8), QStringList({"0", "300"}));
    EXPECT_EQ(Child<QLineEdit>(w, "txtGross")->text(), QStringLiteral("167"));
    EXPECT_EQ(Child<QLineEdit>(w, "txtExpenses")->text(), QStringLiteral("300"));
    EXPECT_EQ(Child<QLineEdit>(w, "txtNet")->text(), QStringLiteral("-133"));

    // A range before the day shows nothing.
    Child<QDateEdit>(w, "DTP2")->setDate(today_.addDays(-1));
    Click(w, "cmdList");
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(Child<QLineEdit>(w, "txtNet")->text(), QStringLiteral("0"));

    // The end date is restored to today before previewing, so the preview carries the −133 net.
    Child<QDateEdit>(w, "DTP2")->setDate(today_);
    Click(w, "cmdReport");
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Profit and Loss"));
    EXPECT_EQ(preview->report().footerLines.value(3), QStringLiteral("Net Profit : -133"));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(CashBookScreens, SummaryShowsItsFigures) {
    auto* w = Open<frmBSummary>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Summary"));
    // QTRY is used because the figures may fill in after the window opens. The 1,000 is today's
    // installment, printed with a thousands separator.
    QTRY_COMPARE(Child<QLabel>(w, "txtRecMonth")->text(), QStringLiteral("1,000"));
    EXPECT_EQ(Child<QLabel>(w, "Label1")->text(), QStringLiteral("  CURRENT NET CAPITAL"));
    // The 50,000 is the capital deposit. The recoverable 17,000 and the 2 active deals follow from
    // SetUp. The saved-this-month count is 0 because both deals are dated last month.
    EXPECT_EQ(Child<QLabel>(w, "txtNetCapital")->text(), QStringLiteral("50,000"));
    EXPECT_EQ(Child<QLabel>(w, "txtRecoverable")->text(), QStringLiteral("17,000"));
    EXPECT_EQ(Child<QLabel>(w, "txtActive")->text(), QStringLiteral("2"));
    EXPECT_EQ(Child<QLabel>(w, "txtSavedMonth")->text(), QStringLiteral("0"));
    EXPECT_EQ(Child<QLabel>(w, "txtCompletedMonth")->text(), QStringLiteral("0"));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(CashBookScreens, MainWindowOpensEachScreenByItsRight) {
    RegisterScreens();
    // A separate Session starts logged out. The stored password is replaced with the hash of a
    // known one so that LGN can check it.
    db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
              {HashPassword(QStringLiteral("admin pw"))});
    Session session;
    AppContext ctx{db(), session, DataDir()};
    frmMD main(ctx);
    // LGN is expected to return false for this name and password. AfterLogin is called before any
    // menu action is looked up.
    ASSERT_FALSE(LGN(db(), session, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    main.MenuAction(QStringLiteral("Accounts"), QStringLiteral("Cash Book"))->trigger();
    auto* book = main.findChild<frmCashBook*>();
    ASSERT_NE(book, nullptr);
    // Opened from the menu, the cash book fills as it opens with the same five rows.
    EXPECT_EQ(Child<Grid>(book, "MSCB")->model()->rowCount(), 5);
    main.MenuAction(QStringLiteral("Accounts"), QStringLiteral("Profit and Loss"))->trigger();
    EXPECT_NE(main.findChild<frmProfit*>(), nullptr);
    main.OpenScreen(Target::BusinessSummary, QString());
    EXPECT_NE(main.findChild<frmBSummary*>(), nullptr);
    Click(book, "cmdClose");
    // Removal is waited for, as it may come after the click returns.
    QTRY_COMPARE(main.findChildren<frmCashBook*>().size(), 0);
}

}  // namespace
