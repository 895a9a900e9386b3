/*
 * Exercises the login window, the main window (frmMD) and the admin window against a test database
 * through their named child widgets. The fixture seeds a hashed password for user 1, an
 * administrator password, and a second user with two rights. It also routes every message box into
 * boxes_ instead of showing it. Each test drives clicks, menu actions or public slots, then checks
 * the recorded boxes, the shared session_ and the rows left in the database.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmAdmin.h"
#include "app/frmLogin.h"
#include "app/frmMD.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "widgets/Icons.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class ShellTest : public DbTest {
  protected:
    // DbTest::SetUp runs first because db() is used below, and RegisterScreens runs before any
    // frmMD can open a screen. The handler answers Yes to every yes/no question, so confirmations
    // go ahead without a modal box blocking the test, and Ok to everything else.
    void SetUp() override {
        DbTest::SetUp();
        RegisterScreens();
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return box.buttons == Buttons::YesNo || box.buttons == Buttons::YesNoCancel
                       ? Answer::Yes
                       : Answer::Ok;
        });
        // LGN checks against this stored hash, so the tests log in as admin with "admin pw".
        db().Exec(QStringLiteral("UPDATE USR SET PW=? WHERE UID=1"),
                  {HashPassword(QStringLiteral("admin pw"))});
        SetAdministratorPassword(db(), QStringLiteral("boss"));
        // User 2, stored as 'Clerk' with password "clerk", gets DLS_Add and MST_Save; the rights
        // tree test expects "Add Deal" ticked from DLS_Add.
        db().Exec(
            QStringLiteral("INSERT INTO USR (UID, UName, PW, Act) VALUES (2, 'Clerk', ?, -1)"),
            {HashPassword(QStringLiteral("clerk"))});
        db().Exec(
            QStringLiteral("INSERT INTO UserRights (UID, RightKey, Allowed) VALUES (2, 'DLS_Add', "
                           "-1), (2, 'MST_Save', -1)"));
    }
    // The handler captures this and pushes into boxes_, so it is cleared before the fixture goes
    // away.
    void TearDown() override {
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    // Every window built from this context shares session_, so a login done with LGN in a test is
    // seen by the window.
    AppContext Context() { return AppContext{db(), session_, DataDir()}; }
    QStringList UserKeys(qint64 uid) {
        QStringList keys;
        // Sorted by key so that a test can compare the result with a literal list in alphabetical
        // order.
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT RightKey FROM UserRights WHERE UID=? ORDER BY RightKey"), {uid});
        while (q.next()) keys << q.value(0).toString();
        return keys;
    }

    Session session_;
    std::vector<MessageRequest> boxes_;
};

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void; a missing widget is reported by name and a null is returned.
template <typename T>
T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST_F(ShellTest, LoginSucceedsOrLeavesThePasswordSelected) {
    AppContext ctx = Context();
    frmLogin login(ctx);
    login.show();
    EXPECT_EQ(Child<QLineEdit>(&login, "txtUname")->text(),
              QStringLiteral("Admin"));  // nothing remembered yet
    int loggedIn = 0;
    QObject::connect(&login, &frmLogin::loggedIn, [&] { ++loggedIn; });

    // The stored name is 'Clerk'; the lower-case entry still logs in on the second attempt, so the
    // user lookup ignores case.
    Child<QLineEdit>(&login, "txtUname")->setText(QStringLiteral("clerk"));
    Child<QLineEdit>(&login, "TXTPW")->setText(QStringLiteral("wrong"));
    Child<QPushButton>(&login, "Command1")->click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("User name or Password is incorrect. Can not login."));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Login"));
    EXPECT_EQ(boxes_[0].icon, Icon::Error);
    EXPECT_EQ(login.focusWidget(), Child<QLineEdit>(&login, "TXTPW"));
    EXPECT_EQ(Child<QLineEdit>(&login, "TXTPW")->selectedText(), QStringLiteral("wrong"));
    EXPECT_EQ(loggedIn, 0);
    EXPECT_FALSE(session_.isLoggedIn);

    Child<QLineEdit>(&login, "TXTPW")->setText(QStringLiteral("clerk"));
    // Emitting the signal directly stands in for the Enter key, which triggers the same login path
    // as Command1.
    emit Child<QLineEdit>(&login, "TXTPW")->returnPressed();  // Enter in the password box logs in
    EXPECT_EQ(loggedIn, 1);
    EXPECT_TRUE(session_.isLoggedIn);
    EXPECT_EQ(session_.currentUserId, 2);
    // The name is remembered as typed, not as stored.
    EXPECT_EQ(RememberedUserName(), QStringLiteral("clerk"));
    frmLogin next(ctx);
    EXPECT_EQ(Child<QLineEdit>(&next, "txtUname")->text(), QStringLiteral("clerk"));
}

TEST_F(ShellTest, MissingRightGivesTheSameWarningEverywhere) {
    AppContext ctx = Context();
    frmMD main(ctx);
    // Without a login the side menu returns before any rights check, so no box is recorded.
    main.SideMenuClicked(4, 5);  // before a login the side menu does nothing
    EXPECT_TRUE(boxes_.empty());
    // LGN returns a false value on success, which is why every login here is asserted false.
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("Clerk"), QStringLiteral("clerk")));
    main.AfterLogin();

    QAction* menu = main.MenuAction(QStringLiteral("Accounts"), QStringLiteral("Cash Book"));
    ASSERT_NE(menu, nullptr);
    // The entry stays enabled without the right; the check happens only when it is triggered.
    ASSERT_TRUE(menu->isEnabled());
    menu->trigger();
    QAction* tool = main.ToolbarAction(QStringLiteral("7a"));
    ASSERT_NE(tool, nullptr);
    // Toolbar "7a" and side menu item (4, 5) reach the same cash book screen as the menu, giving
    // three warnings.
    tool->trigger();
    main.SideMenuClicked(4, 5);
    ASSERT_EQ(boxes_.size(), 3u);
    for (const MessageRequest& box : boxes_) {
        EXPECT_EQ(box.text, QStringLiteral("User Rights Restrictions. Can't display."));
        EXPECT_EQ(box.title, QStringLiteral("User Rights"));
        EXPECT_EQ(box.icon, Icon::Warning);
    }
    boxes_.clear();
    // Profit and loss has its own wording; options without the right do nothing at all.
    main.MenuAction(QStringLiteral("Accounts"), QStringLiteral("Profit and Loss"))->trigger();
    // Options without its right records no box, so only the profit and loss wording is counted.
    main.MenuAction(QStringLiteral("Main"), QStringLiteral("Options"))->trigger();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("User Right Restrictions. Can't open it."));
    // A user holding the right gets the screen and no rights warning.
    boxes_.clear();
    // The right is added straight to the session, and AfterLogin runs again so the window picks it
    // up.
    session_.userRightsSet.insert(QStringLiteral("RPT_CB"));
    main.AfterLogin();
    main.MenuAction(QStringLiteral("Accounts"), QStringLiteral("Cash Book"))->trigger();
    for (const MessageRequest& box : boxes_) EXPECT_NE(box.title, QStringLiteral("User Rights"));
    EXPECT_NE(main.findChild<QWidget*>(QStringLiteral("frmCashBook")), nullptr);
}

TEST_F(ShellTest, WorkersMenuAndBackupCaptionFollowTheSettings) {
    AppContext ctx = Context();
    frmMD main(ctx);
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    QAction* workers = main.findChild<QMenu*>(QStringLiteral("mnuWorkers"))->menuAction();
    EXPECT_FALSE(workers->isVisible());
    // The workers menu depends on this Sysop setting, and AfterLogin is called again so it is read
    // anew.
    db().Exec(QStringLiteral("UPDATE Sysop SET Valu3='1' WHERE NBR=2"));
    main.AfterLogin();
    EXPECT_TRUE(workers->isVisible());
    main.SetBackupFolder(QStringLiteral("/srv/backups"));
    EXPECT_NE(main.MenuAction(QStringLiteral("&Data"),
                              QStringLiteral("Backup Your Data to : /srv/backups")),
              nullptr);
    // With Yes answered to any question, the update runs through and ends with its single
    // completion box.
    main.MenuAction(QStringLiteral("&Data"), QStringLiteral("Update Customer Balance"))->trigger();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Updating completed."));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Update"));
}

TEST_F(ShellTest, ToolbarButtonsShowOneSetOfIconsOfOneSize) {
    AppContext ctx = Context();
    frmMD main(ctx);
    auto* bar = main.findChild<QToolBar*>(QStringLiteral("Tb1"));
    ASSERT_NE(bar, nullptr);
    QSet<qint64> pictures;
    for (QAction* action : bar->actions()) {
        SCOPED_TRACE(action->text().toStdString());
        ASSERT_FALSE(action->icon().isNull());
        const QImage image = action->icon().pixmap(bar->iconSize()).toImage();
        EXPECT_EQ(image.size(), QSize(kToolIconSize, kToolIconSize));
        // Each icon's raw pixel bytes are hashed into a set; two identical pictures would leave
        // the set smaller than the action count.
        pictures.insert(qHashBits(image.constBits(), image.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), bar->actions().size());  // no two buttons look alike
    EXPECT_FALSE(AppIcon().pixmap(256, 256).isNull());
}

TEST_F(ShellTest, MasterDataOpensOnTheTabOfTheEntry) {
    AppContext ctx = Context();
    frmMD main(ctx);
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("admin"), QStringLiteral("admin pw")));
    main.AfterLogin();
    // The screen is looked up again on each call because the first menu action is what creates it.
    auto currentTab = [&main] {
        auto* tabs = main.findChild<QWidget*>(QStringLiteral("frmAdd"))->findChild<QTabWidget*>();
        return tabs->tabText(tabs->currentIndex());
    };
    main.MenuAction(QStringLiteral("Add"), QStringLiteral("Guarantors"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Guarantors"));
    main.MenuAction(QStringLiteral("Add"), QStringLiteral("Payment Type"))->trigger();
    // The menu entry says "Payment Type" while the tab is labelled "Payment Types".
    EXPECT_EQ(currentTab(), QStringLiteral("Payment Types"));
    main.ToolbarAction(QStringLiteral("2a"))->trigger();
    EXPECT_EQ(currentTab(), QStringLiteral("Customers"));
    // Side menu item (2, 2) selects the Guarantors tab of the already open screen.
    main.SideMenuClicked(2, 2);
    EXPECT_EQ(currentTab(), QStringLiteral("Guarantors"));
    EXPECT_EQ(main.findChildren<QWidget*>(QStringLiteral("frmAdd")).size(),
              1);  // one window, brought to the front
}

TEST_F(ShellTest, RightsTreeSavesTickedLeavesOnly) {
    AppContext ctx = Context();
    frmAdmin admin(ctx);
    Child<QLineEdit>(&admin, "Text1")->setText(QStringLiteral("wrong"));
    Child<QPushButton>(&admin, "cmdLogin")->click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Password Invalid. Can not login"));
    // The surrounding spaces are ignored, since no further box is recorded after this login.
    Child<QLineEdit>(&admin, "Text1")->setText(QStringLiteral(" boss "));
    Child<QPushButton>(&admin, "cmdLogin")->click();
    EXPECT_EQ(boxes_.size(), 1u);

    auto* users = Child<QComboBox>(&admin, "Combo1");
    // The combo shows each user as the name padded with spaces, followed by the UID.
    const int clerk = users->findText(QStringLiteral("Clerk      2"));
    ASSERT_GE(clerk, 0);
    users->setCurrentIndex(clerk);
    admin.ChooseRightsUser(clerk);
    auto* tree = Child<QTreeWidget>(&admin, "TreeView1");
    auto node = [tree](const QString& caption) {
        return tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    ASSERT_NE(node(QStringLiteral("Add Deal")), nullptr);
    EXPECT_EQ(node(QStringLiteral("Add Deal"))->checkState(0), Qt::Checked);
    // The workers setting is off in this fixture, so that branch is not built.
    EXPECT_EQ(node(QStringLiteral("Workers")), nullptr);  // the workers branch needs the module
    EXPECT_FALSE(node(QStringLiteral("Reports"))->isExpanded());

    // Nothing ticked: every right goes.
    for (QTreeWidgetItem* item :
         tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        item->setCheckState(0, Qt::Unchecked);
    admin.SaveRights();
    EXPECT_TRUE(UserKeys(2).isEmpty());
    // A parent alone stores nothing; its ticked leaves are stored.
    node(QStringLiteral("Deals"))->setCheckState(0, Qt::Checked);
    admin.SaveRights();
    EXPECT_TRUE(UserKeys(2).isEmpty());
    node(QStringLiteral("Recovery"))->setCheckState(0, Qt::Checked);
    node(QStringLiteral("Cash Book"))->setCheckState(0, Qt::Checked);
    admin.SaveRights();
    // Recovery is stored as DLS_Rec and Cash Book as RPT_CB, listed in key order.
    EXPECT_EQ(UserKeys(2), (QStringList{QStringLiteral("DLS_Rec"), QStringLiteral("RPT_CB")}));
    EXPECT_EQ(boxes_.back().title, QStringLiteral("Save Rights"));
}

TEST_F(ShellTest, UsersAreSavedWithHashesAndKeepTheirPassword) {
    AppContext ctx = Context();
    frmAdmin admin(ctx);
    // With users 1 and 2 present, the form proposes 3 as the next UID.
    EXPECT_EQ(Child<QLineEdit>(&admin, "Text2")->text(), QStringLiteral("3"));
    Child<QLineEdit>(&admin, "Text3")->setText(QStringLiteral("  "));
    Child<QPushButton>(&admin, "Command3")->click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Enter User Name Please"));
    Child<QLineEdit>(&admin, "Text3")->setText(QStringLiteral("Zara O'Hara"));
    Child<QLineEdit>(&admin, "Text6")->setText(QStringLiteral("zz top"));
    Child<QPushButton>(&admin, "Command3")->click();
    Session probe;
    // The new user logs in with a lower-case name and the password entered in Text6.
    EXPECT_FALSE(LGN(db(), probe, QStringLiteral("zara o'hara"), QStringLiteral("zz top")));
    // Loaded again the password box stays empty, and saving keeps the password.
    admin.LoadUserFromGrid(2);
    EXPECT_EQ(Child<QLineEdit>(&admin, "Text3")->text(), QStringLiteral("Zara O'Hara"));
    EXPECT_TRUE(Child<QLineEdit>(&admin, "Text6")->text().isEmpty());
    // Saving with the password box empty keeps the stored hash rather than clearing it.
    Child<QPushButton>(&admin, "Command3")->click();
    EXPECT_FALSE(LGN(db(), probe, QStringLiteral("Zara O'Hara"), QStringLiteral("zz top")));
    EXPECT_EQ(CountRecords(db(), QStringLiteral("USR"), QString()), 3);
    // The user loaded last, Zara O'Hara, is the one deleted, so the count drops from 3 to 2.
    admin.DeleteUser();
    EXPECT_EQ(CountRecords(db(), QStringLiteral("USR"), QString()), 2);
}

}  // namespace
