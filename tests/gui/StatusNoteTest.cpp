// A save that asks nothing more leaves a short note in the main window's status bar, from a screen
// inside the main window and from a dialog opened over it, and the note goes after a few seconds.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QTest>

#include "widgets/Messages.h"

using namespace vantora;

namespace {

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
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.statusBar()->currentMessage().isEmpty(); },
                                kStatusNoteMs + 2000));

    // A widget of no main window: nothing to show it in, and nothing fails.
    main.hide();
    QWidget alone;
    StatusNote(&alone, QStringLiteral("Saved"));
    EXPECT_TRUE(main.statusBar()->currentMessage().isEmpty());
}

}  // namespace
