// The first start of a day (the daily backup and the day's reminders begin afresh) and the
// dashboard's warning of a backup that has stopped.
#include <QDir>
#include <QFile>

#include "app/BackupWarning.h"
#include "app/DailyStart.h"
#include "data/Settings.h"
#include "fixtures/DbFixture.h"
#include "reminders/ReminderSettings.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class DailyStart : public DbTest {};

TEST_F(DailyStart, TheDayIsStartedOnceAndTheRemindersBeginAgain) {
    const QDate today(2025, 3, 5);
    SetSetting(db(), 4, QStringLiteral("Valu3"), QStringLiteral("2025-03-04"));
    SetSetting(db(), 11, QStringLiteral("Valu3"), QStringLiteral("2"));
    EXPECT_TRUE(IsFirstStartOfDay(db(), today));
    MarkDayStarted(db(), today);
    EXPECT_FALSE(IsFirstStartOfDay(db(), today));
    EXPECT_EQ(SettingText(db(), 4, QStringLiteral("Valu3")), QStringLiteral("2025-03-05"));
    EXPECT_EQ(SettingText(db(), 11, QStringLiteral("Valu3")), QStringLiteral("0"));
    EXPECT_TRUE(IsFirstStartOfDay(db(), today.addDays(1)));
    EXPECT_TRUE(IsFirstStartOfDay(db(), today.addDays(-1)));  // a clock put back is another day too

    // A day written month first, as older books have it, is the same day; nothing readable is none.
    const std::pair<const char*, bool> stored[] = {{"3/5/2025", false},
                                                   {"03/05/2025 12:00:00 AM", false},
                                                   {"3/4/2025", true},
                                                   {"", true},
                                                   {"soon", true}};
    for (const auto& [text, first] : stored) {
        SetSetting(db(), 4, QStringLiteral("Valu3"), QLatin1String(text));
        EXPECT_EQ(IsFirstStartOfDay(db(), today), first) << text;
    }
}

// The dashboard's opening and the reminders' midnight check both claim the day through this: only
// the first claim of a day makes its backup and resets the reminders' stage.
TEST_F(DailyStart, ADayIsClaimedOnceWhoeverAsks) {
    const QDate today(2025, 3, 5);
    SetSetting(db(), 4, QStringLiteral("Valu3"), QStringLiteral("3/4/2025"));
    SetSetting(db(), 11, QStringLiteral("Valu3"), QStringLiteral("3"));
    EXPECT_TRUE(StartNewDay(db(), today));
    EXPECT_EQ(SettingText(db(), 11, QStringLiteral("Valu3")), QStringLiteral("0"));
    SetSetting(db(), 11, QStringLiteral("Valu3"),
               QStringLiteral("2"));  // the day's batches moved on
    EXPECT_FALSE(StartNewDay(db(), today));
    EXPECT_EQ(SettingText(db(), 11, QStringLiteral("Valu3")), QStringLiteral("2"));
    EXPECT_TRUE(StartNewDay(db(), today.addDays(1)));
}

TEST_F(DailyStart, WarnsOfABackupOlderThanTwoDays) {
    const QString folder = QDir(DataDir()).filePath(QStringLiteral("Backups"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDateTime now(QDate(2025, 3, 5), QTime(10, 0));
    EXPECT_TRUE(BackupWarningText(folder, now)
                    .startsWith(QStringLiteral("No good backup of the data is in ")));

    // The copy of 2 March, finished at 9 in the morning.
    const QString file = QDir(folder).filePath(QStringLiteral("2025-03-02.accdb"));
    QFile copy(file);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("copy");
    copy.close();
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    ASSERT_TRUE(copy.setFileTime(QDateTime(QDate(2025, 3, 2), QTime(9, 0)),
                                 QFileDevice::FileModificationTime));
    copy.close();
    EXPECT_EQ(BackupWarningText(folder, now),
              QStringLiteral("The last good backup in %1 was made on 02-Mar-2025, 09:00:00 AM, "
                             "more than two days ago. "
                             "Back up your data now from the Data menu.")
                  .arg(QDir::toNativeSeparators(folder)));
    // Two days to the second is not yet too old.
    EXPECT_EQ(BackupWarningText(folder, QDateTime(QDate(2025, 3, 4), QTime(9, 0))), QString());
    EXPECT_EQ(BackupWarningText(folder, QDateTime(QDate(2025, 3, 2), QTime(18, 0))), QString());
}

}  // namespace
