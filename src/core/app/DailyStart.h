#pragma once

#include <QDate>

namespace vantora {

class Database;

// The first start of a day is the first time the dashboard opens on a day other than the one
// settings row 4 Valu3 holds. That start makes the daily backup and begins the day's reminders
// afresh.
bool IsFirstStartOfDay(Database& db, const QDate& today);

// Marks the day as started: today into row 4 Valu3, and the day's reminder stage (row 11 Valu3)
// back to 0. One transaction.
void MarkDayStarted(Database& db, const QDate& today);

}  // namespace vantora
