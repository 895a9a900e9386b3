// The first start of a day: the daily backup and the day's reminders begin afresh.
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

}  // namespace
