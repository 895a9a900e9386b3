// The reports screen as a user works it: both lists fill as it opens, "Show List" and "Report" on
// each tab, the rights that gate them, and the main window's entries that open it on a tab.
#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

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
#include "reports/frmReports.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Reads the displayed text of every model column in the row, including any hidden ones.
QStringList Row(Grid* grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid->model()->columnCount(); ++c) cells << grid->Cell(row, c);
    return cells;
}

class ReportsScreen : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Every box is recorded and answered Ok. Only the deal-reports right is granted.
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return Answer::Ok;
        });
        session_.isLoggedIn = true;
        session_.currentUserId = 1;
        session_.userRightsSet = {QStringLiteral("DLS_REP")};
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        // Dates are relative to today, so the deals made a year back have every installment due on
        // any day the test runs.
        today_ = QDate::currentDate();
        year_ = today_.addYears(-1);
        AddCustomer(1, QStringLiteral("Bilal Ahmed"));
        AddCustomer(2, QStringLiteral("asad ali"));
        AddCustomer(3, QStringLiteral("Paid Ahead"));
        // Plans of two and three months made a year ago: every installment has fallen due.
        Deal(1, 1, 2, "1000", "2000");
        Deal(2, 2, 3, "1000", "3000");
        Deal(3, 3, 2, "1000", "5000");
        Received(1, 1, QDateTime(QDate(today_.year(), 1, 1), QTime(10, 0)), "500");
        Received(3, 3, QDateTime(today_, QTime(0, 0, 1)), "2500");
    }
    void TearDown() override {
        screen_.reset();
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    // Binds RecAMT to the total and M_Inst to the installment, both through ToDb. It adds the
    // opening due line and then recomputes the deal's balance.
    void Deal(qint64 dlid, qint64 cid, int months, const char* installment, const char* total) {
        db().Exec(QStringLiteral("INSERT INTO Deals (DLID, DlDate, CID, GND1, Product, MPrice, "
                                 "DwnPay, FinAmt, Months, "
                                 "FID, Markup, RecAMT, M_Inst, InvNo, Status, UID) "
                                 "VALUES (?, ?, ?, 1, 'Fridge', 0, 0, 0, ?, 1, 12, ?, ?, 0, 1, 1)"),
                  {dlid, QDateTime(year_, QTime(11, 0)), cid, months, M(total).ToDb(),
                   M(installment).ToDb()});
        AddLine(dlid, cid, 0, M(total), Money(), ToSqlDateTime(QDateTime(year_, QTime(11, 0))));
        UpdateDealBalance(db(), dlid, cid);
    }
    void Received(qint64 dlid, qint64 cid, const QDateTime& when, const char* amount) {
        AddLine(dlid, cid, 2, Money(), M(amount), ToSqlDateTime(when));
        // The balance is recomputed after every received line, so the lists see the new amounts.
        UpdateDealBalance(db(), dlid, cid);
    }
    frmReports* Open() {
        // Each call builds a new screen; assigning to screen_ destroys any earlier one.
        screen_ = std::make_unique<frmReports>(*ctx_);
        screen_->resize(1400, 900);
        screen_->show();
        return screen_.get();
    }
    // Reads a line edit's text by object name from the open screen.
    QString Box(const char* name) { return Child<QLineEdit>(screen_.get(), name)->text(); }

    Session session_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmReports> screen_;
    std::vector<MessageRequest> boxes_;
    QDate today_, year_;
};

TEST_F(ReportsScreen, OpeningFillsBothListsWithTheirTotals) {
    frmReports* w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reports"));
    QTabWidget* tabs = w->tabs();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Installment Due"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Monthly Recovery "));
    EXPECT_FALSE(tabs->isTabVisible(2));
    EXPECT_FALSE(tabs->isTabVisible(3));

    Grid* due = Child<Grid>(w, "MSDef");
    // Waits, while processing events, until the due list has filled.
    QTRY_COMPARE(due->model()->rowCount(), 2);
    EXPECT_EQ(due->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("S.No"));
    EXPECT_EQ(due->model()->headerData(5, Qt::Horizontal).toString(),
              QStringLiteral("Last Recovery"));
    // By name in any letter case; no date for a deal that never paid.
    EXPECT_EQ(Row(due, 0),
              QStringList({"1", "2", "2", "asad ali", "", "", "3", "3,000", "0", "3,000"}));
    // Customer 1 owes two installments of 1000, for 2,000, has paid 500, and shows 1,500. With
    // customer 2's 3,000 this gives expected 5,000, recovered 500 and outstanding 4,500.
    EXPECT_EQ(Row(due, 1),
              QStringList({"2", "1", "1", "Bilal Ahmed", "", FormatDate(QDate(today_.year(), 1, 1)),
                           "2", "2,000", "500", "1,500"}));
    EXPECT_EQ(Box("txtExpected"), QStringLiteral("5,000"));
    EXPECT_EQ(Box("txtRecovered"), QStringLiteral("500"));
    EXPECT_EQ(Box("txtOutstanding"), QStringLiteral("4,500"));

    // The recovery range starts on the first day of the current year and ends today.
    EXPECT_EQ(Child<QDateEdit>(w, "DTP1")->date(), QDate(today_.year(), 1, 1));
    EXPECT_EQ(Child<QDateEdit>(w, "DTP2")->date(), today_);
    Grid* months = Child<Grid>(w, "MSMnthSumry");
    const QString january = QStringLiteral("Jan-%1").arg(today_.year());
    // In January the year-start receipt and today's receipt share one month, so a single row sums
    // 500 + 2500 = 3,000. In any other month they are listed separately.
    if (today_.month() == 1) {
        ASSERT_EQ(months->model()->rowCount(), 1);
        EXPECT_EQ(Row(months, 0), QStringList({"1", january, "2", "2", "3,000", "0", "3,000"}));
    } else {
        ASSERT_EQ(months->model()->rowCount(), 2);
        EXPECT_EQ(Row(months, 0), QStringList({"1", january, "1", "1", "500", "0", "500"}));
        EXPECT_EQ(Row(months, 1),
                  QStringList({"2", FormatMonthYear(today_), "1", "1", "2,500", "0", "2,500"}));
    }
    // The recovery total is 3,000 either way.
    EXPECT_EQ(Box("txtRecovery"), QStringLiteral("3,000"));
    EXPECT_EQ(Box("txtNet"), QStringLiteral("3,000"));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ReportsScreen, ShowListAndReportOfTheDueList) {
    frmReports* w = Open();
    Grid* due = Child<Grid>(w, "MSDef");
    QTRY_COMPARE(due->model()->rowCount(), 2);

    Click(w, "cmdReport");
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Installment Over Due"));
    EXPECT_EQ(preview->report().rows.size(), 2);
    preview->close();
    // Deleting the closed preview lets the later findChild checks see whether a new one was
    // opened.
    delete preview;

    // Once nobody is behind, "Show List" leaves the list as it was and "Report" says so.
    Received(1, 1, QDateTime(today_, QTime(0, 0, 2)), "1500");
    Received(2, 2, QDateTime(today_, QTime(0, 0, 3)), "3000.25");
    Click(w, "cmdShow");
    // Show List keeps the earlier rows and totals once no deal is behind.
    EXPECT_EQ(due->model()->rowCount(), 2);
    EXPECT_EQ(Box("txtOutstanding"), QStringLiteral("4,500"));
    Click(w, "cmdReport");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("No defaulters found."));
    // The box has no title and an information icon, and no preview is opened.
    EXPECT_EQ(boxes_[0].title, QString());
    EXPECT_EQ(boxes_[0].icon, Icon::Information);
    EXPECT_EQ(w->findChild<ReportPreview*>(), nullptr);

    // A new deal behind shows at the next "Show List".
    AddCustomer(4, QStringLiteral("Zafar"));
    // A new deal with nothing received is fully behind: two installments of 700, so 1,400.
    Deal(4, 4, 2, "700", "1400");
    Click(w, "cmdShow");
    ASSERT_EQ(due->model()->rowCount(), 1);
    EXPECT_EQ(due->Cell(0, 3), QStringLiteral("Zafar"));
    EXPECT_EQ(Box("txtOutstanding"), QStringLiteral("1,400"));
}

TEST_F(ReportsScreen, MonthlyReportNeedsMoreThanOneMonth) {
    frmReports* w = Open();
    w->tabs()->setCurrentIndex(1);
    QTRY_VERIFY(Child<Grid>(w, "MSMnthSumry")->model()->rowCount() > 0);
    auto* from = Child<QDateEdit>(w, "DTP1");
    auto* to = Child<QDateEdit>(w, "DTP2");
    from->setDate(QDate(today_.year(), 1, 1));
    // A range inside one month lists one row: 3,000 if today is in January, otherwise only the
    // year-start 500.
    to->setDate(QDate(today_.year(), 1, 31));
    Click(w, "cmdShow2");
    Grid* months = Child<Grid>(w, "MSMnthSumry");
    ASSERT_EQ(months->model()->rowCount(), 1);
    EXPECT_EQ(months->Cell(0, 4),
              today_.month() == 1 ? QStringLiteral("3,000") : QStringLiteral("500"));
    Click(w, "cmdReport2");  // within one month: nothing
    EXPECT_EQ(w->findChild<ReportPreview*>(), nullptr);

    from->setDate(year_);
    to->setDate(today_);
    // A range from a year back to today spans several months, so Report now opens a preview.
    Click(w, "cmdReport2");
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Monyhly Recovery Summary"));
    EXPECT_GE(preview->report().rows.size(), 2);  // the deals' month a year ago, and this year's
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ReportsScreen, WithoutTheReportsRightNothingIsListed) {
    session_.userRightsSet.clear();
    frmReports* w = Open();
    // The short wait lets any queued fill run, so the empty grids prove that nothing was listed.
    QTest::qWait(50);
    for (const char* name : {"cmdShow", "cmdReport", "cmdShow2", "cmdReport2"})
        EXPECT_FALSE(Child<QPushButton>(w, name)->isEnabled()) << name;
    EXPECT_TRUE(Child<QPushButton>(w, "cmdClose")->isEnabled());
    EXPECT_EQ(Child<Grid>(w, "MSDef")->model()->rowCount(), 0);
    EXPECT_EQ(Child<Grid>(w, "MSMnthSumry")->model()->rowCount(), 0);
}

TEST_F(ReportsScreen, MainWindowOpensItOnTheTabOfTheEntry) {
    RegisterScreens();
    // Gives the admin user a known password hash for the LGN call below.
    db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
              {HashPassword(QStringLiteral("admin pw"))});
    Session session;
    AppContext ctx{db(), session, DataDir()};
    frmMD main(ctx);
    ASSERT_FALSE(LGN(db(), session, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    // Returns the caption of the open reports screen's current tab, or an empty string when no
    // screen is open.
    auto current = [&main] {
        auto* screen = main.findChild<frmReports*>();
        return screen ? screen->tabs()->tabText(screen->tabs()->currentIndex()) : QString();
    };
    main.MenuAction(QStringLiteral("Reports"), QStringLiteral("Monthly Recovery"))->trigger();
    EXPECT_EQ(current(), QStringLiteral("Monthly Recovery "));
    main.MenuAction(QStringLiteral("Reports"), QStringLiteral("Installment Due"))->trigger();
    EXPECT_EQ(current(), QStringLiteral("Installment Due"));
    main.ToolbarAction(QStringLiteral("10a"))->trigger();  // "Summary": the tab as it was
    EXPECT_EQ(current(), QStringLiteral("Installment Due"));
    // Each entry reuses the one open reports screen instead of opening another.
    EXPECT_EQ(main.findChildren<frmReports*>().size(), 1);
    auto* screen = main.findChild<frmReports*>();
    QTRY_COMPARE(Child<Grid>(screen, "MSDef")->model()->rowCount(), 2);
    Click(screen, "cmdClose");
    // Waits, while events run, until closing has removed the screen from the main window.
    QTRY_COMPARE(main.findChildren<frmReports*>().size(), 0);
}

}  // namespace
