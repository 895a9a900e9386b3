// The administrator screen driven as an administrator uses it: log in, open the rights tab, pick a
// user in the list, tick the tree, save; the database must then hold what the screen showed.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/Login.h"
#include "app/Passwords.h"
#include "app/RightKeys.h"
#include "app/Session.h"
#include "app/frmAdmin.h"
#include "fixtures/DbFixture.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Lists compared as text, so a failure prints the names.
std::string J(const QStringList& list) {
    return list.join(QStringLiteral(" | ")).toStdString();
}

template <typename T>
T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

class AdminScreen : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return box.buttons == Buttons::YesNo || box.buttons == Buttons::YesNoCancel
                       ? Answer::Yes
                       : Answer::Ok;
        });
        SetAdministratorPassword(db(), QStringLiteral("boss"));
        db().Exec(
            QStringLiteral("INSERT INTO USR (UID, UName, PW, Act) VALUES (2, 'Clerk', ?, -1)"),
            {HashPassword(QStringLiteral("clerk"))});
        db().Exec(
            QStringLiteral("INSERT INTO UserRights (UID, RightKey, Allowed) VALUES (2, 'DLS_Add', "
                           "-1), (2, 'MST_Save', -1)"));
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        admin_ = std::make_unique<frmAdmin>(*ctx_);
        admin_->show();
        tabs_ = Child<QTabWidget>(admin_.get(), "SSTab1");
        list_ = Child<QComboBox>(admin_.get(), "Combo1");
        tree_ = Child<QTreeWidget>(admin_.get(), "TreeView1");
    }
    void TearDown() override {
        admin_.reset();
        Messages::ClearHandler();
        DbTest::TearDown();
    }

    QStringList UserKeys(qint64 uid) {
        QStringList keys;
        QSqlQuery q =
            db().Exec(QStringLiteral("SELECT RightKey FROM UserRights WHERE UID=?"), {uid});
        while (q.next()) keys << q.value(0).toString().trimmed();
        keys.sort();
        return keys;
    }
    void Click(const char* name) {
        QTest::mouseClick(Child<QAbstractButton>(admin_.get(), name), Qt::LeftButton);
    }
    void LogIn() {
        QTest::keyClicks(Child<QLineEdit>(admin_.get(), "Text1"), QStringLiteral("boss"));
        Click("cmdLogin");
        ASSERT_TRUE(tabs_->isTabVisible(1));
    }
    void OpenTab(int index) {
        QTabBar* bar = tabs_->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(tabs_->currentIndex(), index);
        QApplication::processEvents();  // the page is laid out before the next click
    }
    // Opens the drop-down of the user list and clicks the user's line.
    void PickUser(const QString& name) {
        const int index = list_->findText(name, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << name.toStdString();
        list_->showPopup();
        QAbstractItemView* view = list_->view();
        const QRect line = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center());
        ASSERT_EQ(list_->currentIndex(), index);
    }
    QTreeWidgetItem* Node(const QString& path) {
        QTreeWidgetItemIterator it(tree_);
        for (; *it; ++it)
            if (PathOf(*it) == path) return *it;
        ADD_FAILURE() << "no node " << path.toStdString();
        return nullptr;
    }
    // Ticks or clears a node the way the keyboard does: make it current, press Space.
    void Toggle(const QString& path) {
        QTreeWidgetItem* item = Node(path);
        ASSERT_NE(item, nullptr);
        const Qt::CheckState before = item->checkState(0);
        tree_->setFocus();
        tree_->setCurrentItem(item);
        QTest::keyClick(tree_, Qt::Key_Space);
        ASSERT_NE(item->checkState(0), before) << path.toStdString();
    }
    static QString PathOf(QTreeWidgetItem* item) {
        QStringList parts;
        for (; item; item = item->parent()) parts.prepend(item->text(0));
        return parts.join(QLatin1Char('/'));
    }
    QStringList TickedInTree() {
        QStringList paths;
        for (QTreeWidgetItemIterator it(tree_); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked) paths << PathOf(*it);
        paths.sort();
        return paths;
    }
    // The tree paths of the given keys, as the rights tree lays them out.
    QStringList PathsOf(const QStringList& keys) {
        QHash<QString, QString> pathByKey;
        QStringList paths;
        for (const RightNode& node : RightTree()) {
            if (node.workersOnly && session_.softwareId != 1) continue;
            const QString parent = pathByKey.value(QLatin1String(node.parent));
            const QString path = parent.isEmpty()
                                     ? QLatin1String(node.caption)
                                     : parent + QLatin1Char('/') + QLatin1String(node.caption);
            pathByKey.insert(QLatin1String(node.key), path);
            if (keys.contains(QLatin1String(node.key), Qt::CaseInsensitive)) paths << path;
        }
        paths.sort();
        return paths;
    }
    qint64 ListedUid() { return list_->currentText().section(QLatin1Char(' '), -1).toLongLong(); }
    // What the list shows and what the tree shows belong to the same user, as stored.
    void ExpectTreeShowsStoredRightsOf(qint64 uid) {
        EXPECT_EQ(ListedUid(), uid);
        EXPECT_EQ(J(TickedInTree()), J(PathsOf(UserKeys(uid))));
    }

    Session session_;
    std::vector<MessageRequest> boxes_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmAdmin> admin_;
    QTabWidget* tabs_ = nullptr;
    QComboBox* list_ = nullptr;
    QTreeWidget* tree_ = nullptr;
};

TEST_F(AdminScreen, EnterInThePasswordBoxLogsIn) {
    auto* box = Child<QLineEdit>(admin_.get(), "Text1");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("wrong"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Password Invalid. Can not login"));
    EXPECT_FALSE(tabs_->isTabVisible(1));

    box->clear();
    QTest::keyClicks(box, QStringLiteral("boss"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(tabs_->isTabVisible(1));
    EXPECT_TRUE(tabs_->isTabVisible(2));
    EXPECT_TRUE(Child<QGroupBox>(admin_.get(), "Frame3")->isVisible());
}

TEST_F(AdminScreen, SavingRightsAtOnceKeepsTheFirstUsersRights) {
    const QStringList adminKeys = UserKeys(1);
    ASSERT_EQ(adminKeys.size(), AllRightKeys().size());
    LogIn();
    OpenTab(1);
    ExpectTreeShowsStoredRightsOf(1);
    Click("cmdSave");
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back().title, QStringLiteral("Save Rights"));
    // Rights the tree does not show (the share-holder report, the hidden workers branch) stay too.
    EXPECT_EQ(J(UserKeys(1)), J(adminKeys));
    EXPECT_EQ(J(UserKeys(2)), "DLS_Add | MST_Save");
}

TEST_F(AdminScreen, TreeFollowsTheListedUserThroughRefillsAndSaveWritesOnlyHim) {
    const QStringList adminKeys = UserKeys(1);
    LogIn();
    OpenTab(1);
    PickUser(QStringLiteral("Clerk"));
    ExpectTreeShowsStoredRightsOf(2);
    Toggle(QStringLiteral("Reports/Cash Book"));
    Toggle(QStringLiteral("Masters/Save"));

    // Saving another user and changing the users filter refill the list; the clerk stays listed
    // and his unsaved ticks stay with him.
    OpenTab(0);
    QTest::keyClicks(Child<QLineEdit>(admin_.get(), "Text3"), QStringLiteral("Zed"));
    Click("Command3");
    Click("Option3");
    ASSERT_TRUE(Child<QRadioButton>(admin_.get(), "Option3")->isChecked());
    OpenTab(1);
    ASSERT_GE(list_->findText(QStringLiteral("Zed"), Qt::MatchStartsWith), 0);
    EXPECT_EQ(ListedUid(), 2);
    EXPECT_EQ(J(TickedInTree()), J(PathsOf({QStringLiteral("DLS_Add"), QStringLiteral("RPT_CB")})));
    Click("cmdSave");
    EXPECT_EQ(J(UserKeys(2)), "DLS_Add | RPT_CB");
    EXPECT_EQ(J(UserKeys(1)), J(adminKeys));
    ExpectTreeShowsStoredRightsOf(2);

    // Picking another user shows his rights, and picking the clerk again shows the clerk's.
    PickUser(QStringLiteral("Admin"));
    ExpectTreeShowsStoredRightsOf(1);
    PickUser(QStringLiteral("Clerk"));
    Toggle(QStringLiteral("Deals/Recovery"));

    // The clerk made inactive leaves the list: the tree then shows whoever the list shows.
    OpenTab(0);
    auto* grid = Child<Grid>(admin_.get(), "GRD");
    int clerkRow = -1;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->Cell(row, 2) == QLatin1String("Clerk")) clerkRow = row;
    ASSERT_GE(clerkRow, 0);
    const QRect cell = grid->visualRect(grid->model()->index(clerkRow, 2));
    // A double click as the system delivers it: press and release, then the double click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(Child<QLineEdit>(admin_.get(), "Text3")->text(), QStringLiteral("Clerk"));
    QTest::keyClick(Child<QCheckBox>(admin_.get(), "Check1"), Qt::Key_Space);
    ASSERT_FALSE(Child<QCheckBox>(admin_.get(), "Check1")->isChecked());
    Click("Command3");
    OpenTab(1);
    EXPECT_EQ(list_->findText(QStringLiteral("Clerk"), Qt::MatchStartsWith), -1);
    ExpectTreeShowsStoredRightsOf(1);
    Click("cmdSave");
    EXPECT_EQ(J(UserKeys(1)), J(adminKeys));
    EXPECT_EQ(J(UserKeys(2)), "DLS_Add | RPT_CB");
}

}  // namespace
