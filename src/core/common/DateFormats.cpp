#include "common/DateFormats.h"

#include <QLocale>

namespace vantora {
namespace {
const QLocale& English() {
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
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ToSqlDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

QDateTime DateTimeFromDb(const QVariant& value) {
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
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                               "yyyy-MM-dd"}) {
        const QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
        if (parsed.isValid()) return parsed;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

QDate DateFromDb(const QVariant& value) { return DateTimeFromDb(value).date(); }

QTime ParseTimeOfDay(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"hh:mm:ss AP", "h:mm:ss AP", "hh:mm AP", "h:mm AP", "HH:mm:ss", "H:mm:ss", "HH:mm"}) {
        const QTime parsed = English().toTime(t, QLatin1String(format));
        if (parsed.isValid()) return parsed;
    }
    return {};
}

}  // namespace vantora
