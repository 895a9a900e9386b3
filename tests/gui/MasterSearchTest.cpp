// The master-data screen as a user meets it: a search runs once the typing pauses, a filter click
// searches at once, and only the tab on show is filled; the others fill when they are opened.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Customers.h"
#include "masterdata/frmAdd.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Fixture: three customers and one guarantor. "Ali Raza" matches "ali" by name, "Bilal" only
// through its address "Kot Ali Khan", and "Zahid" not at all.
class MasterSearch : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return Answer::Ok;
        });
        session_.userRightsSet = {QStringLiteral("MST_SAVE"), QStringLiteral("MST_DEL"),
                                  QStringLiteral("MST_EDIT"), QStringLiteral("MST_REP")};
        for (const auto& [name, address] :
             {std::pair{"Ali Raza", "Main Road"}, std::pair{"Bilal", "Kot Ali Khan"},
              std::pair{"Zahid", "Lahore"}}) {
            CustomerInput c;
            c.name = QLatin1String(name);
            c.permanentAddress = QLatin1String(address);
            SaveCustomer(db(), c);
        }
        GuarantorInput g;
        g.name = QStringLiteral("Tariq");
        SaveGuarantor(db(), g);
    }
    void TearDown() override {
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    // Columns appear once a query has run, which makes this a test of "filled" even when the
    // result has no rows.
    static bool Filled(Grid* grid) { return grid->gridModel()->columnCount() > 0; }

    Session session_;
    std::vector<MessageRequest> boxes_;
};

TEST_F(MasterSearch, TypingSearchesTheFirstKeyAtOnceAndTheRestOnceThePauseComes) {
    AppContext ctx{db(), session_, DataDir()};
    frmAdd screen(ctx);
    screen.show();
    auto* grid = screen.findChild<Grid*>(QStringLiteral("MSCst"));
    auto* box = screen.findChild<QLineEdit*>(QStringLiteral("txtCSearch"));
    ASSERT_EQ(grid->gridModel()->rowCount(), 3);  // the tab on show lists every active customer
    QStringList searched;
    // Each model reset is one search run, recorded with the search text at that moment.
    QObject::connect(grid->gridModel(), &QAbstractItemModel::modelReset,
                     [&] { searched << box->text(); });

    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("ali"));
    QElapsedTimer typed;
    typed.start();
    // All three names contain "a", so the first search still lists 3 rows.
    EXPECT_EQ(searched, QStringList{QStringLiteral("a")});  // the first key, at once
    EXPECT_EQ(grid->gridModel()->rowCount(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searched.size() == 2; }, 2000));
    // The second search came at least 100 ms after the typing ended.
    EXPECT_GE(typed.elapsed(), 100);
    EXPECT_EQ(searched.last(), QStringLiteral("ali"));  // the rest once, not once per key
    // Two rows: "Ali Raza" by its name and "Bilal" by its address.
    ASSERT_EQ(grid->gridModel()->rowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 2), QStringLiteral("Ali Raza"));
    EXPECT_EQ(grid->Cell(1, 2), QStringLiteral("Bilal"));

    // A filter click searches at once, with the text typed so far, and leaves nothing to run.
    QTest::qWait(300);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    screen.findChild<QRadioButton*>(QStringLiteral("Option5"))->click();
    // The first backspace searched "al" at once as a first key; the second backspace's "a" waited,
    // until the filter click searched it immediately.
    EXPECT_EQ(searched.mid(2), (QStringList{QStringLiteral("al"), QStringLiteral("a")}));
    EXPECT_EQ(grid->gridModel()->rowCount(), 0);  // no customer is inactive
    QTest::qWait(400);
    // Still four after 400 ms, so the click also dropped the pending search.
    EXPECT_EQ(searched.size(), 4);
    EXPECT_TRUE(boxes_.empty());
}

// 150 more customers make 153 in all; the first load shows one page of GridModel::kPageRows rows.
TEST_F(MasterSearch, ScrollingToTheEndShowsTheNextPages) {
    Transaction tx(db());
    for (int i = 0; i < 150; ++i) {
        CustomerInput c;
        // Padded to three digits, e.g. "Customer 007", so the names sort in number order.
        c.name = QStringLiteral("Customer %1").arg(i, 3, 10, QLatin1Char('0'));
        SaveCustomer(db(), c);
    }
    tx.Commit();
    AppContext ctx{db(), session_, DataDir()};
    frmAdd screen(ctx);
    screen.resize(1000, 700);
    screen.show();
    auto* grid = screen.findChild<Grid*>(QStringLiteral("MSCst"));
    ASSERT_EQ(grid->gridModel()->rowCount(), GridModel::kPageRows);
    QScrollBar* bar = grid->verticalScrollBar();
    // At most ten pages are tried, so a scroll that loads nothing can't loop forever.
    for (int page = 0; page < 10 && grid->gridModel()->rowCount() < 153; ++page) {
        const int shown = grid->gridModel()->rowCount();
        bar->setValue(bar->maximum());
        // The next page must arrive during setValue itself, before processEvents runs.
        EXPECT_GT(grid->gridModel()->rowCount(), shown);  // the next page came with the scroll
        QApplication::processEvents();
    }
    ASSERT_EQ(grid->gridModel()->rowCount(), 153);
    EXPECT_EQ(grid->Cell(152, 0), QStringLiteral("153"));
    // The 153rd row shows 153 in its first column and "Zahid", the name that sorts after every
    // "Customer nnn".
    EXPECT_EQ(grid->Cell(152, 2), QStringLiteral("Zahid"));
}

TEST_F(MasterSearch, HiddenTabsFillWhenOpened) {
    AppContext ctx{db(), session_, DataDir()};
    frmAdd screen(ctx);
    const QList<Grid*> grids = screen.findChildren<Grid*>();
    // Before show no grid has been filled; after show, exactly the visible ones are.
    ASSERT_GE(grids.size(), 6);
    for (Grid* grid : grids) EXPECT_FALSE(Filled(grid)) << grid->objectName().toStdString();
    screen.show();
    for (Grid* grid : grids)
        EXPECT_EQ(Filled(grid), grid->isVisible()) << grid->objectName().toStdString();
    auto* guarantors = screen.findChild<Grid*>(QStringLiteral("MSGR"));
    EXPECT_FALSE(Filled(guarantors));
    QTabWidget* tabs = screen.tabs();
    // Tab index 1 is clicked and must be the Guarantors tab.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    ASSERT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Guarantors"));
    EXPECT_TRUE(Filled(guarantors));
    EXPECT_EQ(guarantors->Cell(0, 2), QStringLiteral("Tariq"));
}

TEST_F(MasterSearch, MenusOpenTheScreenFillingOnlyTheirTab) {
    RegisterScreens();
    db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
              {HashPassword(QStringLiteral("pw"))});
    AppContext ctx{db(), session_, DataDir()};
    frmMD main(ctx);
    main.show();
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("admin"), QStringLiteral("pw")));
    main.AfterLogin();
    main.MenuAction(QStringLiteral("Add"), QStringLiteral("Guarantors"))->trigger();
    // The menu opens frmAdd as a child of main, found by its object name.
    auto* screen = main.findChild<QWidget*>(QStringLiteral("frmAdd"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Filled(screen->findChild<Grid*>(QStringLiteral("MSGR"))));
    EXPECT_FALSE(Filled(screen->findChild<Grid*>(QStringLiteral("MSCst"))));
    // The second menu entry reuses that same screen and fills its customers grid.
    main.MenuAction(QStringLiteral("Add"), QStringLiteral("Customers"))->trigger();
    EXPECT_TRUE(Filled(screen->findChild<Grid*>(QStringLiteral("MSCst"))));
}

}  // namespace
