// Where the typing goes on the master-data screen: after Clear, or after a record is loaded, the
// cursor stands in the first box of the tab the user is looking at, never in a hidden tab.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/Session.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Customers.h"
#include "masterdata/frmAdd.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Fixture: YesNo boxes are answered Yes and all others Ok. The session gets the four MST rights,
// and the screen is shown and must become the active window, since QApplication::focusWidget is
// only meaningful for an active window.
class MasterFocus : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return box.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        });
        session_.userRightsSet = {QStringLiteral("MST_SAVE"), QStringLiteral("MST_DEL"),
                                  QStringLiteral("MST_EDIT"), QStringLiteral("MST_REP")};
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        screen_ = std::make_unique<frmAdd>(*ctx_);
        screen_->show();
        screen_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
    }
    void TearDown() override {
        // The screen is destroyed first, while the handler and the database still exist, so
        // anything it does on closing still goes through them.
        screen_.reset();
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    // A missing child records a failure naming it, and findChild's result is returned as is.
    template <typename T>
    T* Child(const QString& name) {
        T* child = screen_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    // When two tabs share a caption the later one wins. The tab is picked by a mouse click on its
    // centre, as a user would, and events are then processed so the focus move caused by the
    // switch has happened.
    void OpenTab(const QString& caption) {
        QTabWidget* tabs = screen_->tabs();
        int index = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption) index = i;
        ASSERT_GE(index, 0) << caption.toStdString();
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(index).center());
        ASSERT_EQ(tabs->currentIndex(), index);
        QApplication::processEvents();
    }
    // Gives "(none)" when no widget has focus.
    std::string FocusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : "(none)";
    }

    Session session_;
    std::vector<MessageRequest> boxes_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<frmAdd> screen_;
};

// For each tab: dirty the search box if it has one, click that tab's Clear button, then check
// where the cursor is and that the search box is empty.
TEST_F(MasterFocus, ClearPutsTheCursorInItsOwnTabAndEmptiesItsSearch) {
    const struct {
        const char* tab;
        const char* clear;
        const char* first;   // the box that takes the cursor
        const char* search;  // the tab's search box, when it has one
    } cases[] = {
        {"Guarantors", "cmdClear2", "txtGName", "txtGSearch"},
        {"Customers", "cmdClear", "txtName", "txtCSearch"},
        {"Payment Types", "cmdClear3", "Text14", nullptr},
        {"Formula", "CmdClear4", "Text3", nullptr},
        {"Workers", "WanButton3", "Text9", "txtSearch"},
        {"Suppliers", "WanButton5", "Text10", nullptr},
    };
    EXPECT_EQ(FocusName(), "txtName");  // the screen opens on the customers tab
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        OpenTab(QLatin1String(c.tab));
        if (c.search) {
            auto* search = Child<QLineEdit>(QLatin1String(c.search));
            search->setFocus();
            // Typing "zz" and confirming it landed shows the box takes input, so its emptiness
            // afterwards is Clear's doing.
            QTest::keyClicks(search, QStringLiteral("zz"));
            ASSERT_EQ(search->text(), QStringLiteral("zz"));
        }
        QTest::mouseClick(Child<QPushButton>(QLatin1String(c.clear)), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(FocusName(), c.first);
        if (c.search) EXPECT_EQ(Child<QLineEdit>(QLatin1String(c.search))->text(), QString());
        // What is typed next lands in the box the user sees.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        // "contains" is used because Clear may leave other text in the box.
        EXPECT_TRUE(Child<QLineEdit>(QLatin1String(c.first))->text().contains(QLatin1Char('7')));
    }
}

TEST_F(MasterFocus, LoadingAGuarantorKeepsTheCursorOnTheGuarantorsTab) {
    // The two guarantors differ only in name, so the search "Tar" leaves exactly one row.
    for (const char* name : {"Bashir", "Tariq"}) {
        GuarantorInput g;
        g.name = QLatin1String(name);
        g.fatherName = QStringLiteral("Father");
        g.cnic = QStringLiteral("35202-1234567-1");
        g.contact = QStringLiteral("0300-1234567");
        g.whatsapp = QStringLiteral("03001234567");
        g.occupation = QStringLiteral("Trader");
        g.address = QStringLiteral("Main Road");
        SaveGuarantor(db(), g);
    }
    OpenTab(QStringLiteral("Guarantors"));
    auto* search = Child<QLineEdit>(QStringLiteral("txtGSearch"));
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Tar"));
    auto* grid = Child<Grid>(QStringLiteral("MSGR"));
    // Waits until the search has narrowed the grid to the one match.
    ASSERT_TRUE(QTest::qWaitFor(
        [grid] { return grid->model()->rowCount() == 1; }));  // once the typing pauses
    // The click selects the row, then the double click on the same cell loads it into the boxes.
    const QPoint cell = grid->visualRect(grid->model()->index(0, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QApplication::processEvents();
    EXPECT_EQ(Child<QLineEdit>(QStringLiteral("txtGName"))->text(), QStringLiteral("Tariq"));
    EXPECT_EQ(screen_->tabs()->tabText(screen_->tabs()->currentIndex()),
              QStringLiteral("Guarantors"));
    EXPECT_EQ(FocusName(), "txtGName");
    // The list the guarantor was picked from stays as searched.
    EXPECT_EQ(search->text(), QStringLiteral("Tar"));
    EXPECT_EQ(grid->model()->rowCount(), 1);
}

}  // namespace
