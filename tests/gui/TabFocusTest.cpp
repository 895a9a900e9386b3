// Switching the tabs of a screen puts the cursor in the first box of the tab the user can type in,
// never in a read-only number box: every tabbed screen of the main window, each tab clicked as a
// user clicks it.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "app/Login.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "fixtures/DbFixture.h"
#include "widgets/Messages.h"
#include "widgets/TabFocus.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class TabFocus : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        RegisterScreens();
        Messages::SetHandler([](const MessageRequest&) { return Answer::No; });
        SetUserPassword(db(), 1, QStringLiteral("pw"));
        ASSERT_FALSE(SetAdministratorPassword(db(), QStringLiteral("boss")));
        db().Exec(QStringLiteral("UPDATE Sysop SET Valu3='1' WHERE NBR=2"));  // the workers too
    }
    void TearDown() override {
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    Session session_;
};

// A box that takes typing: an entry, number, date or text box, or a list one may type into.
bool Typing(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           (qobject_cast<const QComboBox*>(w) && qobject_cast<const QComboBox*>(w)->isEditable());
}

bool ReadOnly(const QWidget* w) {
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) return box->isReadOnly();
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(w)) return box->isReadOnly();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(w)) return box->isReadOnly();
    return false;
}

TEST_F(TabFocus, EveryTabPutsTheCursorInItsFirstTypingBox) {
    AppContext ctx{db(), session_, DataDir()};
    frmMD main(ctx);
    ASSERT_FALSE(LGN(db(), session_, QStringLiteral("Admin"), QStringLiteral("pw")));
    main.AfterLogin();
    main.resize(1366, 768);
    main.show();
    QApplication::setActiveWindow(&main);
    // The master-data tabs, by the box a user types in first.
    const QHash<QString, QString> known = {
        {QStringLiteral("Guarantors"), QStringLiteral("txtGName")},
        {QStringLiteral("Payment Types"), QStringLiteral("Text14")},
        {QStringLiteral("Formula"), QStringLiteral("Text3")},
        {QStringLiteral("Workers"), QStringLiteral("Text9")},
        {QStringLiteral("Suppliers"), QStringLiteral("Text10")},
    };
    int tabsClicked = 0;
    for (const Target target : {Target::MasterData, Target::ShareHolders, Target::Deal,
                                Target::Recovery, Target::Reports, Target::Options}) {
        if (!frmMD::IsAvailable(target)) continue;
        QWidget* screen = main.OpenScreen(target, QString());
        ASSERT_NE(screen, nullptr);
        auto* tabs = screen->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr) << screen->objectName().toStdString();
        // From the last tab back to the first, so that every tab becomes current by a click.
        for (int i = tabs->count() - 1; i >= 0; --i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i) || i == tabs->currentIndex())
                continue;
            SCOPED_TRACE(screen->objectName().toStdString() + " / " +
                         tabs->tabText(i).toStdString());
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(i).center());
            ASSERT_EQ(tabs->currentIndex(), i);
            ++tabsClicked;
            // The cursor is in a box of the tab the user can type in: the tab's first one, or the
            // one the tab itself puts it in (a search box).
            QWidget* page = tabs->widget(i);
            if (!FirstTypingBox(page)) continue;  // nothing to type in on this tab
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(page->isAncestorOf(focus)) << focus->objectName().toStdString();
            EXPECT_TRUE(Typing(focus)) << focus->objectName().toStdString();
            EXPECT_FALSE(ReadOnly(focus)) << focus->objectName().toStdString();
            if (target == Target::MasterData && known.contains(tabs->tabText(i)))
                EXPECT_EQ(focus->objectName(), known.value(tabs->tabText(i)));
        }
    }
    EXPECT_GT(tabsClicked, 10);
}

}  // namespace
