// A save that asks nothing more leaves a short note in the main window's status bar, from a screen
// inside the main window and from a dialog opened over it, and the note goes after a few seconds.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "app/Login.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "fixtures/DbFixture.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// StatusNote climbs from the given widget to a main window: through the MDI area for a screen, and
// through the dialog's parent for a dialog. It writes the note into that window's status bar, and
// the note clears on its own.
TEST(StatusNote, ShowsInTheMainWindowOfTheScreenForAFewSeconds) {
    QMainWindow main;
    auto* mdi = new QMdiArea(&main);
    main.setCentralWidget(mdi);
    auto* screen = new QWidget;
    auto* box = new QLineEdit(screen);
    mdi->addSubWindow(screen);
    main.show();

    StatusNote(box, QStringLiteral("Customer 12 saved"));
    EXPECT_EQ(main.statusBar()->currentMessage(), QStringLiteral("Customer 12 saved"));

    QDialog dialog(&main);
    auto* inDialog = new QLineEdit(&dialog);
    StatusNote(inDialog, QStringLiteral("Password Changed"));
    EXPECT_EQ(main.statusBar()->currentMessage(), QStringLiteral("Password Changed"));
    // The note must clear within kStatusNoteMs, and the extra 2000 ms allow for timer and event
    // loop delay.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.statusBar()->currentMessage().isEmpty(); },
                                kStatusNoteMs + 2000));

    // A widget of no main window: nothing to show it in, and nothing fails.
    main.hide();
    QWidget alone;
    // A top-level widget with no main window above it is accepted without error and touches no
    // status bar.
    StatusNote(&alone, QStringLiteral("Saved"));
    EXPECT_TRUE(main.statusBar()->currentMessage().isEmpty());
}

}  // namespace

namespace {

// Only YesNo questions are answered Yes here, so the customer screen's save and delete
// confirmations proceed.
class StatusNoteOfScreens : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            return box.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        });
    }
    void TearDown() override {
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    std::vector<MessageRequest> boxes_;
};

TEST_F(StatusNoteOfScreens, ACustomerSavedAndDeletedIsNotedInTheMainWindow) {
    Session session;
    AppContext ctx{db(), session, DataDir()};
    RegisterScreens();
    frmMD main(ctx);
    // User 1 is given a known password so LGN can log in as Admin, and AfterLogin then builds the
    // rights-dependent menus.
    SetUserPassword(db(), 1, QStringLiteral("pw"));
    ASSERT_FALSE(LGN(db(), session, QStringLiteral("Admin"), QStringLiteral("pw")));
    main.AfterLogin();
    main.show();
    QWidget* screen = main.OpenScreen(Target::MasterData, QStringLiteral("Customers"));
    ASSERT_NE(screen, nullptr);
    // Typing through QTest keystrokes runs the boxes' own key handling, which setText would skip.
    // ASSERT_NE inside the lambda only returns from the lambda.
    auto type = [screen](const char* name, const char* text) {
        auto* box = screen->findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        QTest::keyClicks(box, QLatin1String(text));
    };
    type("txtName", "Ali Raza");
    type("txtFName", "Raza");
    type("txtCNIC", "3520212345671");
    type("txtContact", "001234567");
    type("txtWA", "03001234567");
    type("txtOccup", "Trader");
    type("txtMInc", "50000");
    type("txtAdd2", "Main Road");
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
    // The only box is the confirmation question; the result goes to the status bar, with the new
    // customer numbered 1.
    ASSERT_EQ(boxes_.size(), 1u);  // the question alone, no box after the save
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Do you want to save this record?"));
    EXPECT_EQ(main.statusBar()->currentMessage(), QStringLiteral("Customer 1 saved"));

    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdDel")), Qt::LeftButton);
    // Delete adds one more box, its confirmation, and reports the deletion as a status note.
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(main.statusBar()->currentMessage(), QStringLiteral("Customer 1 deleted"));
}

}  // namespace
