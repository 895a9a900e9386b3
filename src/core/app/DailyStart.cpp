#include "app/DailyStart.h"

#include "data/Database.h"
#include "data/Settings.h"

namespace vantora {
namespace {

// The day row 4 Valu3 holds: written as yyyy-mm-dd, read also as the month-first text older
// databases may hold.
QDate StartedDay(const QString& text) {
    const QString day = text.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* format : {"yyyy-MM-dd", "M/d/yyyy", "MM/dd/yyyy"}) {
        const QDate date = QDate::fromString(day, QString::fromLatin1(format));
        if (date.isValid()) return date;
    }
    return {};
}

}  // namespace

bool IsFirstStartOfDay(Database& db, const QDate& today) {
    return StartedDay(SettingText(db, 4, QStringLiteral("Valu3"))) != today;
}

void MarkDayStarted(Database& db, const QDate& today) {
    Transaction tx(db);
    SetSetting(db, 4, QStringLiteral("Valu3"), today.toString(Qt::ISODate));
    SetSetting(db, 11, QStringLiteral("Valu3"), QStringLiteral("0"));
    tx.Commit();
}

}  // namespace vantora
