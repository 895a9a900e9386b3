/*
 * Reads and writes the reminder settings in Sysop rows 10, 11 and 12, and the daily message stage
 * in row 11 Valu3. On server engines the stage change and the day start lock their rows, so
 * workstations sharing the database move each of them once.
 */
#include "reminders/ReminderSettings.h"

#include <QSqlQuery>

#include "app/DailyStart.h"
#include "common/DateFormats.h"
#include "common/TextNumbers.h"
#include "data/Database.h"
#include "data/Settings.h"

namespace vantora {
namespace {
constexpr int kGuarantorRow = 12;

int Number(Database& db, int group, const char* column, int fallback) {
    const QString text = SettingText(db, group, QLatin1String(column)).trimmed();
    // A blank value keeps the fallback; any other text goes through LeadingInt.
    return text.isEmpty() ? fallback : static_cast<int>(LeadingInt(text));
}
}  // namespace

ReminderSettings LoadReminderSettings(Database& db) {
    ReminderSettings s;
    s.beforeDue = Number(db, 10, "Valu1", 0) == 1;
    s.onDue = Number(db, 10, "Valu2", 0) == 1;
    s.afterDue = Number(db, 10, "Valu3", 0) == 1;
    s.daysBefore = Number(db, 10, "Valu4", 3);
    s.daysAfter = Number(db, 10, "Valu5", 2);
    const QTime from = ParseTimeOfDay(SettingText(db, 11, QStringLiteral("Valu1")));
    const QTime to = ParseTimeOfDay(SettingText(db, 11, QStringLiteral("Valu2")));
    // An unparsable start or end keeps its default, 14:00 or 15:00.
    if (from.isValid()) s.windowStart = from;
    if (to.isValid()) s.windowEnd = to;
    s.guarantor = Number(db, kGuarantorRow, "Valu1", 0) == 1;
    s.guarantorDays = Number(db, kGuarantorRow, "Valu2", 7);
    return s;
}

void SaveGuarantorReminder(Database& db, bool on, int daysOverdue) {
    Transaction tx(db);
    // Creates row 12 only when it is missing, so saving twice leaves one row. A day count of 0 or
    // below is stored as 1.
    db.Exec(
        QStringLiteral(
            "INSERT INTO Sysop (NBR) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM Sysop WHERE NBR=?)"),
        {kGuarantorRow, kGuarantorRow});
    SetSetting(db, kGuarantorRow, QStringLiteral("Valu1"),
               on ? QStringLiteral("1") : QStringLiteral("0"));
    SetSetting(db, kGuarantorRow, QStringLiteral("Valu2"),
               QString::number(std::max(1, daysOverdue)));
    tx.Commit();
}

int MessageStage(Database& db) {
    return Number(db, 11, "Valu3", 0);
}

bool AdvanceMessageStage(Database& db, int from) {
    Transaction tx(db);
    if (!db.dialect().IsSqlite())
        db.Exec(QStringLiteral("SELECT NBR FROM Sysop WHERE NBR=11 FOR UPDATE"));
    // Compare-and-set: when two workstations both finish stage 1, the first moves it to 2; the
    // second finds 2, changes nothing and returns false.
    const bool moved = MessageStage(db) == from;
    if (moved) SetSetting(db, 11, QStringLiteral("Valu3"), QString::number(from + 1));
    tx.Commit();
    return moved;
}

bool StartNewDay(Database& db, const QDate& today) {
    Transaction tx(db);
    if (!db.dialect().IsSqlite())
        db.Exec(QStringLiteral("SELECT NBR FROM Sysop WHERE NBR=4 FOR UPDATE"));
    // Returns false without Commit when the day has already been started.
    if (!IsFirstStartOfDay(db, today)) return false;
    MarkDayStarted(db, today);
    tx.Commit();
    return true;
}

}  // namespace vantora
