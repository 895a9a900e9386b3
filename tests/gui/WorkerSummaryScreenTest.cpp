/*
 * GUI tests for the workers module. They cover the week summary screen's generation, date limits,
 * report preview and right checks, and whether the main window's Workers and Reports menus open
 * each screen on the expected tab. Every test starts from two active workers added in SetUp, with
 * worker 1 at 750 and worker 2 at 600.
 */
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/frmMD.h"
#include "gui/WorkerScreensFixture.h"
#include "workers/frmSummary.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class WorkersModule : public WorkerScreenTest {
  protected:
    void SetUp() override {
        WorkerScreenTest::SetUp();
        AddWorker(1, QStringLiteral("Akram"), "750");
        AddWorker(2, QStringLiteral("Bilal"), "600");
    }
};

TEST_F(WorkersModule, WeekSummaryForAtMostSevenDays) {
    // Two attended days at 750 each, against one payment of 1000, give the 1500 - 1000 = 500
    // balance checked below. The inactive worker 3 must not appear in the grid.
    Attend(1, today_, "750");
    Attend(1, today_.addDays(-1), "750");
    Pay(1, "1000");
    AddWorker(3, QStringLiteral("Gone"), "500", false);
    auto* w = Open<frmSummary>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Workers Summary"));
    // The default start is six days back, so today_-6 through today_ is exactly seven days.
    EXPECT_EQ(Child<QDateEdit>(w, "DTPS")->date(), today_.addDays(-6));
    auto* grid = Child<Grid>(w, "MSWS");
    ASSERT_EQ(grid->model()->rowCount(), 2);  // generated on opening, active workers only
    EXPECT_EQ(grid->Cell(0, 2), QStringLiteral("Akram"));
    EXPECT_EQ(grid->Cell(0, 12), QStringLiteral("1"));  // D7, today
    EXPECT_EQ(grid->Cell(0, 11), QStringLiteral("1"));
    EXPECT_EQ(grid->Cell(0, 13), QStringLiteral("2"));    // PDays
    EXPECT_EQ(grid->Cell(0, 21), QStringLiteral("500"));  // TWgBal: 1500 - 1000

    // Starting seven days back makes eight days, one more than the limit.
    Child<QDateEdit>(w, "DTPS")->setDate(today_.addDays(-7));
    Click(Child<QPushButton>(w, "cmdGen"));
    ExpectBox("Maximum period is 7 days.", "Workers Summary");
    // A start after today makes the range empty, which the report button rejects.
    Child<QDateEdit>(w, "DTPS")->setDate(today_.addDays(1));
    Click(Child<QPushButton>(w, "cmdReport"));
    ExpectBox("Invalid Date Range.", "Workers Summary");
    EXPECT_EQ(w->findChildren<ReportPreview*>().size(), 0);
    Child<QDateEdit>(w, "DTPS")->setDate(today_);
    Click(Child<QPushButton>(w, "cmdReport"));
    EXPECT_TRUE(boxes_.empty());
    // The report click regenerated the grid for the single day today_, so yesterday's column drops
    // to 0.
    EXPECT_EQ(grid->Cell(0, 11), QStringLiteral("0"));  // D6: only one day now
    auto* preview = w->findChild<ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().title, QStringLiteral("Week Summary"));
    // One report row for each of the two active workers.
    EXPECT_EQ(preview->report().rows.size(), 2);
    preview->close();
}

TEST_F(WorkersModule, SummaryNeedsTheReportRight) {
    Attend(1, today_, "750");
    // Only ACC_WR_S remains, set before Open, so generation and reporting are disabled and nothing
    // is written to WeekSummary.
    session_.userRightsSet = {QStringLiteral("ACC_WR_S")};
    auto* w = Open<frmSummary>();
    EXPECT_FALSE(Child<QPushButton>(w, "cmdGen")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(w, "cmdReport")->isEnabled());
    EXPECT_EQ(Child<Grid>(w, "MSWS")->model()->rowCount(), 0);
    EXPECT_EQ(Count("WeekSummary"), 0);
}

TEST_F(WorkersModule, TheWorkersMenuOpensEachScreenOnItsTab) {
    RegisterScreens();
    db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
              {HashPassword(QStringLiteral("admin pw"))});
    Session session;
    AppContext ctx{db(), session, DataDir()};
    frmMD main(ctx);
    // The test expects LGN to return false for a correct login.
    ASSERT_FALSE(LGN(db(), session, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    auto* menu = main.findChild<QMenu*>(QStringLiteral("mnuWorkers"));
    EXPECT_FALSE(menu->menuAction()->isVisible());  // the module is off
    db().Exec(QStringLiteral("UPDATE Sysop SET Valu3='1' WHERE NBR=2"));
    // AfterLogin is called again so the menu's visibility is worked out anew from the changed
    // setting.
    main.AfterLogin();
    EXPECT_TRUE(menu->menuAction()->isVisible());

    // The first action whose text matches exactly is triggered, and the widget of the active MDI
    // subwindow is returned. The test fails when no action has that caption. "Attendance" exists
    // in both menus, so the menu argument picks between them.
    const auto open = [&](const char* caption, QMenu* in) -> QWidget* {
        for (QAction* action : in->actions()) {
            if (action->text() != QLatin1String(caption)) continue;
            EXPECT_TRUE(action->isEnabled()) << caption;
            action->trigger();
            return main.mdiArea()->activeSubWindow() ? main.mdiArea()->activeSubWindow()->widget()
                                                     : nullptr;
        }
        ADD_FAILURE() << caption;
        return nullptr;
    };
    auto* reports = main.findChild<QMenu*>(QStringLiteral("mnuReportsMenu"));
    // Each entry gives a caption, whether it sits in the Reports menu, the expected objectName and
    // the expected current tab. A null tab skips the tab check. tabText returns the stored text
    // with its "&&" escape, so the captions keep it.
    const struct {
        const char* entry;
        bool report;
        const char* screen;
        const char* tab;
    } entries[] = {
        {"Attendance", false, "frmAtt", "Daily Attendance"},
        {"Pay Advance", false, "frmAdv", "Advances"},
        {"Pay or Receive", false, "frmPay", "Payments && Recovery"},
        {"Account Summary", false, "frmSummary", nullptr},
        {"Worker Ledger", true, "frmAtt", "Worker Ledger"},
        {"Attendance", true, "frmAtt", "Attendance Report"},
        {"Search Payments", true, "frmPay", "Search Payments"},
        {"Payment Details", true, "frmPay", "Reporting"},
    };
    ASSERT_NE(reports, nullptr);
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        QWidget* screen = open(e.entry, e.report ? reports : menu);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), QLatin1String(e.screen));
        if (e.tab) EXPECT_EQ(TabText(screen->findChild<QTabWidget*>()), QLatin1String(e.tab));
    }
    // Eight entries open only four distinct screens. Later entries for frmAtt or frmPay reuse the
    // open subwindow and switch its tab.
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 4);  // each screen opens once
}

}  // namespace
