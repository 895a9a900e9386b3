/*
 * Turns dates and times into the program's display texts, always with English month names, and
 * into the text written to the database. It also reads them back from whatever type either backend
 * returns. Reading tries ParseStoredMoment first, a fixed-position parse of the stored form. After
 * that it tries a list of formats, and finally ISO form. ParseTimeOfDay accepts 12-hour forms
 * before 24-hour ones.
 */
#include "common/DateFormats.h"

#include <QLocale>

namespace vantora {
namespace {
const QLocale& English() {
    // The locale is built once, on first use, as a function-local static.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}
}  // namespace

QString FormatDate(const QDate& date) { return English().toString(date, QStringLiteral("dd-MMM-yyyy")); }

QString FormatDateTimeLong(const QDateTime& moment) {
    return English().toString(moment, QStringLiteral("dd-MMM-yyyy, hh:mm:ss AP"));
}

QString FormatMonthYear(const QDate& date) { return English().toString(date, QStringLiteral("MMM-yyyy")); }

QString FormatTime12(const QTime& time) { return English().toString(time, QStringLiteral("hh:mm:ss AP")); }

QString ToSqlDateTime(const QDateTime& moment) {
    // No locale is used, so the digits are always ASCII and HH gives 24-hour time.
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Midnight is appended so that dates have the same length and form as moments and sort among them.
QString ToSqlDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

namespace {

// "yyyy-MM-dd HH:mm:ss", the form the embedded file stores, read without a format's parsing: the
// lists read a moment for every row.
bool ParseStoredMoment(const QString& text, QDate* day, QTime* time) {
    // The length and each separator must be exact. number returns -1 for any non-digit, which
    // makes the date or time invalid and the result false. "2025-03-05 14:07:09" gives 5 Mar 2025
    // at 14:07:09, while "2025-02-30 10:00:00" fails as an impossible day.
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':')
        return false;
    const auto number = [&text](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    *day = QDate(number(0, 4), number(5, 2), number(8, 2));
    *time = QTime(number(11, 2), number(14, 2), number(17, 2));
    return day->isValid() && time->isValid();
}

}  // namespace

QDateTime DateTimeFromDb(const QVariant& value) {
    // Null and invalid values give an invalid QDateTime.
    if (value.isNull() || !value.isValid()) return {};
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value.toDateTime();
        case QMetaType::QDate:
            return value.toDate().startOfDay();
        default:
            break;
    }
    const QString text = value.toString().trimmed();
    QDate day;
    QTime time;
    if (ParseStoredMoment(text, &day, &time)) return QDateTime(day, time);
    // These forms cover text the fast path rejected: milliseconds, a T separator and a bare date,
    // which gives midnight.
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                               "yyyy-MM-dd"}) {
        const QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
        if (parsed.isValid()) return parsed;
    }
    // The last attempt is ISO form, which also accepts offsets; failure gives an invalid
    // QDateTime.
    return QDateTime::fromString(text, Qt::ISODate);
}

QDate DateFromDb(const QVariant& value) {
    // A day is taken as it is, without the moment that starts it.
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QString) {
        QDate day;
        QTime time;
        if (ParseStoredMoment(value.toString(), &day, &time)) return day;
    }
    return DateTimeFromDb(value).date();
}

QTime ParseTimeOfDay(const QString& text) {
    const QString t = text.trimmed();
    // 12-hour forms come first, so "2:00 PM" matches h:mm AP. When no form matches, an invalid
    // QTime is returned.
    for (const char* format : {"hh:mm:ss AP", "h:mm:ss AP", "hh:mm AP", "h:mm AP", "HH:mm:ss", "H:mm:ss", "HH:mm"}) {
        const QTime parsed = English().toTime(t, QLatin1String(format));
        if (parsed.isValid()) return parsed;
    }
    return {};
}

}  // namespace vantora
