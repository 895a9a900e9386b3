#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vantora {

// Display formats of the program; month names are always English.
QString FormatDate(const QDate& date);                 // 05-Mar-2025
QString FormatDateTimeLong(const QDateTime& moment);   // 05-Mar-2025, 02:07:09 PM
QString FormatMonthYear(const QDate& date);            // Mar-2025
QString FormatTime12(const QTime& time);               // 02:00:00 PM

// The one way a date or a moment is written into the database: ISO-8601 text that both backends
// take for a timestamp and that sorts correctly in SQLite.
QString ToSqlDateTime(const QDateTime& moment);
QString ToSqlDate(const QDate& date);  // the day at midnight

// A date or timestamp read back from either backend (text in SQLite, a timestamp or date in
// PostgreSQL). An invalid QDateTime when the value is Null or unreadable.
QDateTime DateTimeFromDb(const QVariant& value);
QDate DateFromDb(const QVariant& value);

// A time of day typed or stored as "02:00:00 PM" or "14:00:00".
QTime ParseTimeOfDay(const QString& text);

}  // namespace vantora
