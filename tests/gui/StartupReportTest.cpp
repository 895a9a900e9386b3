#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "app/Startup.h"
#include "app/StartupReport.h"

using namespace vantora;

// A database file left empty (a first start cut short) becomes the new database, and the window
// shown before the login says the file was empty.
TEST(StartupReportWindow, SaysTheFileWasEmpty) {
    QTemporaryDir dir;
    const ConnectionSpec connection = ConnectionSpec::Sqlite(SqliteFileFor(dir.path()));
    QDir().mkpath(QFileInfo(connection.sqliteFile).absolutePath());
    {
        QFile empty(connection.sqliteFile);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    const StartupResult start = OpenAndUpgrade(connection, dir.path());
    StartupReport window(connection.Describe(), start.upgrade);
    const auto* text = window.findChild<QLabel*>(QStringLiteral("lblReport"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(QStringLiteral("was empty"))) << text->text().toStdString();
    EXPECT_TRUE(text->text().contains(QDir::toNativeSeparators(connection.sqliteFile)))
        << text->text().toStdString();
}
