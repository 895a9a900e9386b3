// Before a login nothing of the business opens: from the login window, and from the administrator
// screen opened at the login window (locked or unlocked), every toolbar button, side-menu entry
// and menu that leads to business data stays shut, and the login window stays in front.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QWindow>

#include "app/AppFlow.h"
#include "app/Login.h"
#include "app/Passwords.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmLogin.h"
#include "app/frmMD.h"
#include "fixtures/DbFixture.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class LoginGate : public DbTest {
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
        ASSERT_FALSE(SetAdministratorPassword(db(), QStringLiteral("boss")));
        AddCustomer(1, QStringLiteral("Private Person"));
    }
    void TearDown() override {
        Messages::ClearHandler();
        DbTest::TearDown();
    }

    // The captions of the screens open in the main window.
    static QStringList OpenScreens(frmMD* main) {
        QStringList names;
        for (QMdiSubWindow* window : main->mdiArea()->subWindowList())
            names << window->widget()->objectName();
        return names;
    }

    // Clicks every toolbar button and every side-menu entry as a user would, opening each group
    // of the side menu first.
    static void ClickEverything(frmMD* main) {
        auto* bar = main->findChild<QToolBar*>(QStringLiteral("Tb1"));
        ASSERT_NE(bar, nullptr);
        for (QAction* action : bar->actions()) {
            if (action->objectName() == QLatin1String("Tb1_11a"))
                continue;  // Close ends the program
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            ASSERT_NE(button, nullptr) << action->objectName().toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
        }
        auto* side = main->findChild<QToolBox*>(QStringLiteral("MnB1"));
        ASSERT_NE(side, nullptr);
        for (int g = 0; g < side->count(); ++g) {
            side->setCurrentIndex(g);
            auto* list = qobject_cast<QListWidget*>(side->widget(g));
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i) {
                const QPoint at = list->visualItemRect(list->item(i)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            }
        }
    }

    // Every way into the business is shut: toolbar buttons but Close, side-menu entries, and every
    // menu but About.
    static void ExpectShut(frmMD* main) {
        for (QAction* action : main->findChild<QToolBar*>(QStringLiteral("Tb1"))->actions())
            EXPECT_EQ(action->isEnabled(), action->objectName() == QLatin1String("Tb1_11a"))
                << action->objectName().toStdString();
        for (QListWidget* list :
             main->findChild<QToolBox*>(QStringLiteral("MnB1"))->findChildren<QListWidget*>())
            for (int i = 0; i < list->count(); ++i)
                EXPECT_FALSE(list->item(i)->flags() & Qt::ItemIsEnabled)
                    << list->item(i)->text().toStdString();
        for (QAction* menu : main->menuBar()->actions())
            EXPECT_EQ(menu->isEnabled(), menu->text() == QLatin1String("About"))
                << menu->text().toStdString();
    }

    Session session_;
    std::vector<MessageRequest> boxes_;
};

TEST_F(LoginGate, NothingOfTheBusinessOpensBeforeALogin) {
    AppContext ctx{db(), session_, DataDir()};
    AppFlow flow(ctx);
    ASSERT_TRUE(flow.Start());
    frmLogin* login = flow.login();
    ASSERT_NE(login, nullptr);
    // The login window alone: no window of the business is shown.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible() && window != login) << window->objectName().toStdString();

    // The administrator button of the login window opens the administrator screen alone.
    auto* admin = login->findChild<QPushButton*>(QStringLiteral("Command888"));
    ASSERT_NE(admin, nullptr);
    QTest::mouseClick(admin, Qt::LeftButton);
    frmMD* main = flow.Main();
    ASSERT_TRUE(main->isVisible());
    EXPECT_EQ(OpenScreens(main), QStringList{QStringLiteral("frmAdmin")});
    ExpectShut(main);
    ClickEverything(main);
    EXPECT_EQ(OpenScreens(main), QStringList{QStringLiteral("frmAdmin")});
    EXPECT_TRUE(boxes_.empty());
    // The entries refuse even when reached some other way than a click.
    for (const ToolButton& button : ToolbarButtons())
        if (button.entry.target != Target::Exit) main->Open(button.entry);
    for (const SideGroup& group : SideMenuGroups())
        for (const NavEntry& item : group.items) main->Open(item);
    EXPECT_EQ(OpenScreens(main), QStringList{QStringLiteral("frmAdmin")});

    // The login window stays in front of the main window, as a window of it.
    EXPECT_TRUE(login->isVisible());
    ASSERT_NE(login->windowHandle(), nullptr);
    EXPECT_EQ(login->windowHandle()->transientParent(), main->windowHandle());

    // The administrator password opens the users and rights, not the business.
    auto* adminScreen = main->findChild<QWidget*>(QStringLiteral("frmAdmin"));
    adminScreen->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("boss"));
    QTest::mouseClick(adminScreen->findChild<QPushButton*>(QStringLiteral("cmdLogin")),
                      Qt::LeftButton);
    ASSERT_TRUE(boxes_.empty());
    ExpectShut(main);
    ClickEverything(main);
    EXPECT_EQ(OpenScreens(main), QStringList{QStringLiteral("frmAdmin")});

    // A login opens the way: the toolbar's Add shows the customers.
    login->findChild<QLineEdit*>(QStringLiteral("TXTPW"))->setText(QStringLiteral("admin pw"));
    QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(session_.isLoggedIn);
    QAction* add = main->ToolbarAction(QStringLiteral("2a"));
    ASSERT_TRUE(add->isEnabled());
    QTest::mouseClick(main->findChild<QToolBar*>(QStringLiteral("Tb1"))->widgetForAction(add),
                      Qt::LeftButton);
    EXPECT_TRUE(OpenScreens(main).contains(QStringLiteral("frmAdd")));
}

}  // namespace
