/*
 * Tests for LongJob::Run and a menu command built on it. The work function runs on a thread other
 * than the screen's, receiving a Database and a progress callback, while the caller's thread keeps
 * handling timers and events until the work ends. During that time a progress dialog shows the
 * latest step text and the main window refuses to close with a "Please wait" box. A DbError thrown
 * by the work comes back to the caller. "Database Update" rebuilds cleared balance caches through
 * this path.
 */
#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "fixtures/DbFixture.h"
#include "widgets/LongJob.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Fixture: registers the screens, records every box and answers Ok, and gives the user with UID 1
// a known password so a test can log in.
class LongJobTest : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        RegisterScreens();
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return Answer::Ok;
        });
        db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
                  {HashPassword(QStringLiteral("admin pw"))});
    }
    void TearDown() override {
        Messages::ClearHandler();
        DbTest::TearDown();
    }

    Session session_;
    std::vector<MessageRequest> boxes_;
};

// While the work runs the window answers events, says what is being done, and refuses to close.
TEST_F(LongJobTest, WorkRunsOffTheScreenThreadAndTheWindowStaysResponsive) {
    AppContext ctx{db(), session_, DataDir()};
    frmMD main(ctx);
    main.show();
    std::atomic<bool> release{false};
    std::atomic<bool> workThreadDiffers{false};
    QString shownLabel;
    bool closeRefused = false;
    int ticks = 0;
    QTimer tick;
    // The timer fires every 5 ms on the screen thread; the first four ticks only count, which
    // shows Run is letting that thread's timers run.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (++ticks < 5) return;  // the screen's thread keeps running timers meanwhile
        // The dialog is looked for under the active modal widget first, then inside main by its
        // object name.
        auto* dialog = QApplication::activeModalWidget()
                           ? QApplication::activeModalWidget()->findChild<QProgressDialog*>()
                           : nullptr;
        if (!dialog) dialog = main.findChild<QProgressDialog*>(QStringLiteral("LongJobProgress"));
        // Empty shownLabel guards this so it acts only once, the first time the label reads "Step
        // two". It then tries to close the window and finally lets the work finish.
        if (dialog && shownLabel.isEmpty() && dialog->labelText() == QStringLiteral("Step two")) {
            shownLabel = dialog->labelText();
            // Refusal needs both a false return from close and the window still being shown.
            closeRefused = !main.close() && main.isVisible();
            release = true;
        }
    });
    tick.start(5);
    const Qt::HANDLE screenThread = QThread::currentThreadId();
    LongJob::Run(&main, QStringLiteral("Work"), QStringLiteral("Step one"), db().connection(),
                 [&](Database& own, const ProgressFn& progress) {
                     workThreadDiffers = QThread::currentThreadId() != screenThread;
                     // The WHERE CID=-1 touches no row; it only exercises the work's own
                     // connection.
                     own.Exec(QStringLiteral("UPDATE Customers SET Balance=0 WHERE CID=-1"));
                     progress(QStringLiteral("Step two"), 50);
                     // Waits at most 1000 × 10 ms = 10 s, so the test ends even if the dialog
                     // never shows "Step two"; the label check below then fails.
                     for (int i = 0; i < 1000 && !release; ++i) QThread::msleep(10);
                 });
    tick.stop();
    EXPECT_TRUE(workThreadDiffers);
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(shownLabel, QStringLiteral("Step two"));
    EXPECT_TRUE(closeRefused);
    // The single box is the one raised by the refused close.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Please wait"));
    EXPECT_FALSE(LongJob::Running());
    EXPECT_TRUE(main.close());  // once the work is done the program may close
}

TEST_F(LongJobTest, ErrorsOfTheWorkReachTheCallerWithTheDriversText) {
    try {
        // A null parent is accepted. Reaching FAIL means Run returned normally despite the error.
        LongJob::Run(nullptr, QStringLiteral("Work"), QStringLiteral("Step one"), db().connection(),
                     [](Database& own, const ProgressFn&) {
                         own.Exec(QStringLiteral("SELECT * FROM NoSuchTable"));
                     });
        FAIL() << "the error was swallowed";
    } catch (const DbError& e) {
        // The comparison ignores case, so it does not depend on how the driver writes the table
        // name.
        EXPECT_TRUE(e.text().contains(QStringLiteral("nosuchtable"), Qt::CaseInsensitive))
            << e.text().toStdString();
    }
}

// "Database Update" rebuilds stale balances on its own connection and the screen's connection sees
// them.
TEST_F(LongJobTest, DatabaseUpdateRebuildsTheBalancesFromTheMenu) {
    AddCustomer(1);
    AddDeal(1, 1, 1);
    // A line of 11200 in one amount column and 933 in the other; the rebuilt balance is expected
    // to be 11200 - 933 = 10267.
    AddLine(1, 1, 0, Money::FromWhole(11200), Money());
    AddLine(1, 1, 2, Money(), Money::FromWhole(933));
    // Every stored balance is wiped, so only a rebuild can produce 10267 in both tables checked
    // below.
    db().Exec(QStringLiteral("UPDATE CustAcc SET RBalance=NULL"));
    db().Exec(QStringLiteral("DELETE FROM DealBalance"));
    db().Exec(QStringLiteral("UPDATE Customers SET Balance=0"));
    AppContext ctx{db(), session_, DataDir()};
    frmMD main(ctx);
    // Logs in with the password SetUp stored, before AfterLogin and the menu trigger run.
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    main.MenuAction(QStringLiteral("&Data"), QStringLiteral("Database Update"))->trigger();
    EXPECT_TRUE(boxes_.empty());  // the update says nothing when it works
    EXPECT_EQ(
        Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM DealBalance WHERE DLID=1"))),
        Money::FromWhole(10267));
    EXPECT_EQ(
        Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM Customers WHERE CID=1"))),
        Money::FromWhole(10267));
    // No modal widget is left once the menu command returns.
    EXPECT_FALSE(QApplication::activeModalWidget());
}

}  // namespace
