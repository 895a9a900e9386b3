// The dashboard as a user meets it: it opens after the login with its three charts and the due
// payments in their web views, the year controls redraw their charts, the buttons open their
// screens by the user's rights, the first start of a day backs up once, and a backup that has
// stopped is warned of.
#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

#include "app/AppFlow.h"
#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmLogin.h"
#include "app/frmMD.h"
#include "backup/BackupFiles.h"
#include "dashboard/frmMain.h"
#include "data/Settings.h"
#include "deals/Balances.h"
#include "fixtures/DbFixture.h"
#include "fixtures/UserActions.h"
#include "widgets/LongJob.h"
#include "backup/BackupCommands.h"
#include "reminders/ReminderScheduler.h"
#include "reminders/ReminderService.h"
#include "reports/frmReports.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Gives only the file name of the local page a named web view has loaded, so the checks hold
// wherever the data folder is; a view showing no local file gives an empty name.
QString PageName(QWidget* dash, const char* view) {
    return QFileInfo(Child<QWebEngineView>(dash, view)->url().toLocalFile()).fileName();
}

// The text the view shows, as the page drew it.
QString Shown(QWebEngineView* view) {
    // toPlainText answers through a callback that runs later from the event loop, so the text is
    // caught in the lambda and WaitUntil pumps events for up to ten seconds until done is set; if
    // it never arrives the expectation fails and an empty string is returned.
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return done; }, 10000));
    return text;
}

// Every test starts from one database: an administrator with a known password, a clerk with
// exactly two rights, one share holder with capital, a deal of last year that is behind on its
// payments and a deal of this year. Each message box is recorded in boxes_ instead of being shown,
// so tests count boxes to prove that nothing else was asked or warned.
class Dashboard : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        RegisterScreens();
        // Each box is answered Ok at once, so no dialog can block a test; the recorded request
        // keeps title, text and icon for later checks.
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return Answer::Ok;
        });
        // The administrator (UID 1) gets the password that every admin login here types.
        db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
                  {HashPassword(QStringLiteral("admin pw"))});
        // A false result is required here, as for LGN in the login helpers below; these tests take
        // false as success.
        ASSERT_FALSE(SetAdministratorPassword(db(), QStringLiteral("boss")));
        // The clerk is given only MST_Save and DLS_Rep; the rights and backup tests below expect
        // everything else to be refused to him.
        db().Exec(
            QStringLiteral("INSERT INTO USR (UID, UName, PW, Act) VALUES (2, 'Clerk', ?, -1)"),
            {HashPassword(QStringLiteral("clerk"))});
        db().Exec(QStringLiteral(
            "INSERT INTO UserRights (UID, RightKey, Allowed) VALUES (2, 'MST_Save', -1), "
            "(2, 'DLS_Rep', -1)"));
        // All dates below are built from the current year, so the charts compare this year with
        // last year whenever the tests run.
        year_ = QDate::currentDate().year();
        // A share holder with capital; a deal made last year with its recoveries, behind since;
        // a deal made this year.
        db().Exec(
            QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, Status) VALUES "
                           "(1, 'Kamran', 1, 100, 1)"));
        // The capital is dated early last year, before the old deal.
        db().Exec(
            QStringLiteral(
                "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, 1, ?, 0)"),
            {QDateTime(QDate(year_ - 1, 1, 2), QTime(9, 0)), M("500000").ToDb()});
        // The old deal is dated mid last year with two lines: 11200 in the first amount on its day
        // and 933 in the second amount about a month later; the due-payments page reports that
        // second line's day as the last recovery. UpdateDealBalance then recomputes the deal's
        // balance from these lines.
        AddCustomer(1, QStringLiteral("Bilal Due"));
        AddDeal(1, 1, 1);
        Dated(1, QDate(year_ - 1, 6, 10));
        AddLine(1, 1, 0, M("11200"), Money(), QStringLiteral("%1-06-10 10:00:00").arg(year_ - 1));
        AddLine(1, 1, 2, Money(), M("933"), QStringLiteral("%1-07-05 10:00:00").arg(year_ - 1));
        UpdateDealBalance(db(), 1, 1);
        // The new deal, dated the first of January this year, gives this year's deals chart its
        // data, while no recovery falls in this year, so this year's profit chart has none.
        AddCustomer(2, QStringLiteral("New Buyer"));
        AddDeal(2, 2, 1);
        Dated(2, QDate(year_, 1, 1));
        // Read once after setup; TodaysBackup and the backup menu caption checks depend on this
        // folder.
        backups_ = BackupFolderSetting(db());
    }
    void TearDown() override {
        // The main window is destroyed first, while the message handler and the database it uses
        // still exist.
        main_.reset();
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    void Dated(qint64 deal, const QDate& day) {
        db().Exec(QStringLiteral("UPDATE Deals SET DlDate=? WHERE DLID=?"),
                  {QDateTime(day, QTime(12, 0)), deal});
    }
    // The main window after the user's login, with the dashboard opened as the login opens it.
    frmMain* LogIn(const char* user, const char* password) {
        // The context is a member rather than a local because the window is built on *ctx_ and
        // lives on in main_ after this call returns.
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        main_ = std::make_unique<frmMD>(*ctx_);
        // LGN fills session_ with the user's rights; a false result is taken as success.
        EXPECT_FALSE(LGN(db(), session_, QLatin1String(user), QLatin1String(password)));
        main_->AfterLogin();
        main_->resize(1500, 950);
        main_->show();
        main_->OpenScreen(Target::Dashboard, QString());
        return Drawn();
    }
    // The main window after the user's login, with no dashboard opened (it was opened on an
    // earlier day and closed).
    void LogInOnly(const char* user, const char* password) {
        // The same login as LogIn but without opening the dashboard, so the daily backup and the
        // start of a day can be driven directly.
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        main_ = std::make_unique<frmMD>(*ctx_);
        EXPECT_FALSE(LGN(db(), session_, QLatin1String(user), QLatin1String(password)));
        main_->AfterLogin();
        main_->show();
    }
    // The dashboard once every page is shown.
    frmMain* Drawn() {
        // findChild searches every descendant, so the dashboard is found inside its MDI
        // sub-window; with no main window the lookup yields null and the expectation fails.
        frmMain* dash = main_ ? main_->findChild<frmMain*>() : nullptr;
        EXPECT_NE(dash, nullptr);
        if (!dash) return nullptr;
        // IsDrawn is polled with WaitUntil's default timeout because the web pages load
        // asynchronously.
        EXPECT_TRUE(WaitUntil([dash] { return dash->IsDrawn(); }));
        return dash;
    }
    QString TodaysBackup() const {
        // Today's dated name inside the configured backup folder, where a daily backup is expected
        // to land.
        return QDir(backups_).filePath(DatedBackupName(QDate::currentDate()));
    }

    // Shared by ctx_ and LGN, so the rights and stage a login sets are what the windows read;
    // tests also read it directly, as with messageStage.
    Session session_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmMD> main_;
    std::vector<MessageRequest> boxes_;
    int year_ = 0;
    QString backups_;
};

// Goes through AppFlow and the real login form instead of LogIn, so it covers the path from typing
// the password to the opened dashboard; only the password box is filled before Command1 is
// clicked.
TEST_F(Dashboard, LoginOpensItWithItsChartsAndTheDuePayments) {
    AppContext ctx{db(), session_, DataDir()};
    AppFlow flow(ctx);
    ASSERT_TRUE(flow.Start());
    frmLogin* login = flow.login();
    Child<QLineEdit>(login, "TXTPW")->setText(QStringLiteral("admin pw"));
    Click(login, "Command1");
    frmMain* dash = flow.Main()->findChild<frmMain*>();
    ASSERT_NE(dash, nullptr);
    EXPECT_EQ(dash->windowTitle(), QStringLiteral("Main"));
    ASSERT_TRUE(WaitUntil([dash] { return dash->IsDrawn(); }));

    EXPECT_EQ(Child<QLabel>(dash, "lblHeading")->text(), QStringLiteral("VANTORA"));
    // Both year boxes start at the current year and the first is read-only, so only the year
    // buttons change it.
    EXPECT_EQ(Child<QLineEdit>(dash, "Text1")->text(), QString::number(year_));
    EXPECT_EQ(Child<QLineEdit>(dash, "Text2")->text(), QString::number(year_));
    EXPECT_TRUE(Child<QLineEdit>(dash, "Text1")->isReadOnly());
    // No recovery this year: the profit chart's page says so; the deals of this year are drawn.
    EXPECT_EQ(PageName(dash, "WebBrowser1"), QStringLiteral("MonthlyProfit%1.htm").arg(year_));
    // The pie chart's page is named by year and two-digit month, so month 3 gives a name ending in
    // _03.htm.
    EXPECT_EQ(PageName(dash, "WebBrowser2"),
              QStringLiteral("PieChart_%1_%2.htm")
                  .arg(year_)
                  .arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')));
    EXPECT_EQ(PageName(dash, "WebBrowser3"), QStringLiteral("DealsChart%1.htm").arg(year_));
    EXPECT_EQ(PageName(dash, "WebDef"), QStringLiteral("Defaulters.htm"));
    EXPECT_TRUE(Shown(Child<QWebEngineView>(dash, "WebBrowser1"))
                    .contains(QStringLiteral("No Profit Data Available")));
    const QString due = Shown(Child<QWebEngineView>(dash, "WebDef"));
    EXPECT_TRUE(due.contains(QStringLiteral("Due Payments"))) << due.toStdString();
    EXPECT_TRUE(due.contains(QStringLiteral("Bilal Due"))) << due.toStdString();
    EXPECT_TRUE(due.contains(QStringLiteral("Last Recovery : 05-Jul-%1").arg(year_ - 1)))
        << due.toStdString();
    // The chart script file is expected in the Database folder under the data folder once the
    // dashboard has been drawn.
    EXPECT_TRUE(
        QFile::exists(QDir(DataDir()).filePath(QStringLiteral("Database/Chart.bundle.min.js"))));
    // The database was made today: not a first start, so no backup, and the warning says so.
    EXPECT_FALSE(QFile::exists(TodaysBackup()));
    EXPECT_TRUE(Child<QLabel>(dash, "lblBackupWarning")->isVisible());
    // No box at all: neither the login nor the drawing of the pages asked or warned anything.
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(Dashboard, YearControlsRedrawTheirChart) {
    frmMain* dash = LogIn("admin", "admin pw");
    ASSERT_NE(dash, nullptr);
    Click(dash, "cmdNext");  // already this year: nothing
    EXPECT_EQ(Child<QLineEdit>(dash, "Text1")->text(), QString::number(year_));
    // IsDrawn staying true shows that the click at the newest year started no redraw.
    EXPECT_TRUE(dash->IsDrawn());
    // Last year holds the 933 recovery, so its profit page is a drawn chart rather than the
    // no-data message, and it carries the underscore in its name.
    Click(dash, "cmdPrev");
    EXPECT_EQ(Child<QLineEdit>(dash, "Text1")->text(), QString::number(year_ - 1));
    ASSERT_TRUE(Drawn());
    EXPECT_EQ(PageName(dash, "WebBrowser1"), QStringLiteral("MonthlyProfit_%1.htm").arg(year_ - 1));
    EXPECT_TRUE(Shown(Child<QWebEngineView>(dash, "WebBrowser1")).isEmpty());  // a chart, no text
    Click(dash, "cmdNext");
    ASSERT_TRUE(Drawn());
    EXPECT_EQ(PageName(dash, "WebBrowser1"), QStringLiteral("MonthlyProfit%1.htm").arg(year_));

    // The second pair of buttons moves Text2 on its own; Text1 keeps its year.
    Click(dash, "cmdPrev2");
    Click(dash, "cmdPrev2");  // two years back: no deals then
    EXPECT_EQ(Child<QLineEdit>(dash, "Text2")->text(), QString::number(year_ - 2));
    ASSERT_TRUE(Drawn());
    // With no deals in that year the deals view falls back to a fixed page whose text names the
    // year, instead of a dated deals page.
    EXPECT_EQ(PageName(dash, "WebBrowser3"), QStringLiteral("SaleHorizontalBar.htm"));
    EXPECT_TRUE(
        Shown(Child<QWebEngineView>(dash, "WebBrowser3")).contains(QString::number(year_ - 2)));
    // One step forward reaches last year, which has the old deal, so the dated deals page returns.
    Click(dash, "cmdNext2");
    ASSERT_TRUE(Drawn());
    EXPECT_EQ(PageName(dash, "WebBrowser3"), QStringLiteral("DealsChart%1.htm").arg(year_ - 1));
}

TEST_F(Dashboard, FirstStartOfTheDayBacksUpOnceAndResetsTheReminders) {
    // With the 4/Valu3 date at yesterday, this login is the first of the day; 11/Valu3 starts at 2
    // so that its reset to 0 can be seen.
    SetSetting(db(), 4, QStringLiteral("Valu3"),
               QDate::currentDate().addDays(-1).toString(Qt::ISODate));
    SetSetting(db(), 11, QStringLiteral("Valu3"), QStringLiteral("2"));
    frmMain* dash = LogIn("admin", "admin pw");
    ASSERT_NE(dash, nullptr);
    // The backup is made behind the dashboard; the warning goes once it is there.
    EXPECT_TRUE(WaitUntil([] { return !LongJob::Running(); }));
    EXPECT_TRUE(QFile::exists(TodaysBackup()));
    // Starting the day records today's date and puts 11/Valu3 and the session's message stage back
    // to 0.
    EXPECT_EQ(SettingText(db(), 4, QStringLiteral("Valu3")),
              QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(SettingText(db(), 11, QStringLiteral("Valu3")), QStringLiteral("0"));
    EXPECT_EQ(session_.messageStage, 0);
    EXPECT_FALSE(Child<QLabel>(dash, "lblBackupWarning")->isVisible());  // a backup of today
    EXPECT_TRUE(main_->statusBar()->currentMessage().startsWith(
        QStringLiteral("Daily backup made: ")))
        << main_->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(boxes_.empty());  // no completion message on the daily run
    // The backup entry names the backup folder.
    EXPECT_NE(main_->MenuAction(QStringLiteral("&Data"),
                                QStringLiteral("Backup Your Data to : ") + backups_),
              nullptr);

    // Closed and opened again the same day: no second backup.
    ASSERT_TRUE(QFile::remove(TodaysBackup()));
    // The dashboard's parent is its MDI sub-window; closing that removes the dashboard only later,
    // so the wait runs until no frmMain remains.
    qobject_cast<QMdiSubWindow*>(dash->parentWidget())->close();
    ASSERT_TRUE(WaitUntil([this] { return main_->findChildren<frmMain*>().isEmpty(); }));
    main_->MenuAction(QStringLiteral("Main"), QStringLiteral("Dash Board"))->trigger();
    ASSERT_TRUE(Drawn());
    // The date setting already holds today, so the reopened dashboard makes no backup even though
    // the file was removed.
    EXPECT_FALSE(QFile::exists(TodaysBackup()));
}

// While the daily backup is being made the user goes on working, but neither another backup, a
// compaction, a restore or clearing nor the program's end can begin.
TEST_F(Dashboard, TheDailyBackupHoldsTheDataMenuAndTheProgramsEndUntilItIsDone) {
    LogInOnly("admin", "admin pw");
    // The backup is started directly, after a login that opened no dashboard.
    StartDailyBackup(*ctx_, main_.get());
    // Until the backup's end reaches the screen's thread it still counts as going on.
    const QString behind = QStringLiteral(
        "The daily backup of the database is still being made. Please wait until it is done; the "
        "status bar says how far it has come.");
    // Each of these three entries, then the backup entry and Exit, is refused with the same box,
    // five in all; no event is processed in between, so none of them can see the job end.
    for (const char* entry : {"Restore Data from a Backup", "Compact and Repair Database",
                              "Clear All Records from Data"}) {
        QAction* action = main_->MenuAction(QStringLiteral("&Data"), QLatin1String(entry));
        ASSERT_NE(action, nullptr) << entry;
        action->trigger();
    }
    main_->MenuAction(QStringLiteral("&Data"), QStringLiteral("Backup Your Data to : ") + backups_)
        ->trigger();
    main_->MenuAction(QStringLiteral("Main"), QStringLiteral("&Exit"))->trigger();
    // Exit during the backup leaves the window open and emits nothing.
    EXPECT_TRUE(main_->isVisible());
    ASSERT_EQ(boxes_.size(), 5u);
    for (const MessageRequest& box : boxes_) {
        EXPECT_EQ(box.title, QStringLiteral("Please wait"));
        EXPECT_EQ(box.text, behind);
    }
    EXPECT_TRUE(main_->findChildren<QMdiSubWindow*>().isEmpty());  // no clearing screen opened

    // Once the job is done, Exit emits exitRequested exactly once and adds no box.
    EXPECT_TRUE(WaitUntil([] { return !LongJob::Running(); }));
    EXPECT_TRUE(QFile::exists(TodaysBackup()));
    QSignalSpy ended(main_.get(), &frmMD::exitRequested);
    main_->MenuAction(QStringLiteral("Main"), QStringLiteral("&Exit"))->trigger();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(boxes_.size(), 5u);
}

TEST_F(Dashboard, AUserWithoutTheBackupRightStartsTheDayWithoutOne) {
    // The clerk lacks the backup right, so an old date still starts the day, and the date becomes
    // today, but no file is made and the warning stays on.
    SetSetting(db(), 4, QStringLiteral("Valu3"), QStringLiteral("2020-01-01"));
    frmMain* dash = LogIn("clerk", "clerk");
    ASSERT_NE(dash, nullptr);
    EXPECT_FALSE(QFile::exists(TodaysBackup()));
    EXPECT_EQ(SettingText(db(), 4, QStringLiteral("Valu3")),
              QDate::currentDate().toString(Qt::ISODate));
    auto* warning = Child<QLabel>(dash, "lblBackupWarning");
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("No backup of the database is in ")))
        << warning->text().toStdString();
}

TEST_F(Dashboard, AProgramLeftRunningPastMidnightBacksUpTheNewDayOnce) {
    // The program was started yesterday; the reminders of every kind are off.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    for (const char* kind : {"Valu1", "Valu2", "Valu3"})
        SetSetting(db(), 10, QLatin1String(kind), QStringLiteral("0"));
    // Each user gets a fresh day: the date goes back to yesterday and today's file is removed
    // before the login, so the second pass cannot see the first pass's backup.
    for (const char* user : {"admin", "clerk"}) {
        SCOPED_TRACE(user);
        SetSetting(db(), 4, QStringLiteral("Valu3"), yesterday);
        QFile::remove(TodaysBackup());
        LogInOnly(user, user == QLatin1String("admin") ? "admin pw" : "clerk");
        ASSERT_NE(main_->reminders(), nullptr);
        ReminderScheduler& scheduler = main_->reminders()->scheduler();
        // The spy is made after the login, so it counts only the dayStarted signals of the ticks
        // below.
        QSignalSpy started(&scheduler, &ReminderScheduler::dayStarted);

        scheduler.Tick();  // the first tick after midnight
        EXPECT_EQ(started.count(), 1);
        EXPECT_EQ(SettingText(db(), 4, QStringLiteral("Valu3")),
                  QDate::currentDate().toString(Qt::ISODate));
        if (QLatin1String(user) == QLatin1String("admin")) {
            // The administrator's copy is written in the background, so the file is polled for.
            EXPECT_TRUE(WaitUntil([this] { return QFile::exists(TodaysBackup()); }));
        } else {
            QTest::qWait(300);  // the clerk may not back up: the day starts without a copy
            EXPECT_FALSE(QFile::exists(TodaysBackup()));
        }

        // Later ticks of the same day neither start it again nor back up again.
        QTest::qWait(300);
        QFile::remove(TodaysBackup());
        scheduler.Tick();
        QTest::qWait(300);
        EXPECT_EQ(started.count(), 1);
        EXPECT_FALSE(QFile::exists(TodaysBackup()));
        // The window is destroyed before the next user logs in; LogInOnly then builds a new
        // context and window.
        main_.reset();
    }
}

TEST_F(Dashboard, ButtonsOpenTheirScreensByTheUsersRights) {
    frmMain* dash = LogIn("clerk", "clerk");
    ASSERT_NE(dash, nullptr);
    // Captions are compared as set, so the doubled ampersand that Qt displays as one and the
    // trailing space after Recovery are part of them.
    const std::pair<const char*, const char*> captions[] = {{"S12", "Customers"},
                                                            {"S41", "Guarantors"},
                                                            {"WanButton2", "Invoice"},
                                                            {"s25", "Share Holders"},
                                                            {"WanButton1", "Deals"},
                                                            {"WanButton5", "Deals List"},
                                                            {"S51", "Recovery "},
                                                            {"S64", "Bank"},
                                                            {"S16", "Expenses"},
                                                            {"S53", "Supplier Ledger"},
                                                            {"WanButton1111", "Reports"},
                                                            {"WanButton4", "Cash Book"},
                                                            {"WanButton3", "Profit && Loss"},
                                                            {"S66", "Summary"},
                                                            {"S27", "Options"},
                                                            {"Command555", "Close"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(Child<QPushButton>(dash, name)->text(), QLatin1String(caption)) << name;

    // Invoice and Profit and Loss are refused to the clerk, each with its own message, in click
    // order; Options is refused without any box, so exactly two are recorded and only the
    // dashboard's sub-window exists.
    Click(dash, "WanButton2");
    Click(dash, "WanButton3");
    Click(dash, "S27");  // Options without its right: nothing
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("User Rights Restrictions. Can't display."));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("User Rights"));
    EXPECT_EQ(boxes_[0].icon, Icon::Warning);
    EXPECT_EQ(boxes_[1].text, QStringLiteral("User Right Restrictions. Can't open it."));
    EXPECT_EQ(main_->findChildren<QMdiSubWindow*>().size(), 1);  // the dashboard alone

    // With MST_Save the clerk may open the add screen, which must come up on its Guarantors tab.
    Click(dash, "S41");
    auto* add = main_->findChild<QWidget*>(QStringLiteral("frmAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->findChild<QTabWidget*>()->tabText(add->findChild<QTabWidget*>()->currentIndex()),
              QStringLiteral("Guarantors"));
    // With DLS_Rep the reports screen opens.
    Click(dash, "WanButton1111");
    EXPECT_NE(main_->findChild<frmReports*>(), nullptr);

    // Close emits the main window's exitRequested once.
    QSignalSpy exit(main_.get(), &frmMD::exitRequested);
    Click(dash, "Command555");
    EXPECT_EQ(exit.count(), 1);
}

TEST_F(Dashboard, EveryEntryOfTheMainWindowOpensTheOneDashboard) {
    frmMain* dash = LogIn("admin", "admin pw");
    ASSERT_NE(dash, nullptr);
    // The menu entry, toolbar action 1a and side menu entry 1,1 all lead to the dashboard; each
    // brings back the one already open, so one frmMain remains and it is the first.
    main_->MenuAction(QStringLiteral("Main"), QStringLiteral("Dash Board"))->trigger();
    main_->ToolbarAction(QStringLiteral("1a"))->trigger();
    main_->SideMenuClicked(1, 1);
    EXPECT_EQ(main_->findChildren<frmMain*>().size(), 1);
    EXPECT_EQ(main_->findChild<frmMain*>(), dash);
}

}  // namespace

