/*
 * Turns raw stored values into the typed values and display text that a result column's declared
 * kind calls for, and checks that a statement declares one kind per result column. ColumnText
 * reads each value through ColumnValue first, so both agree on how a stored value is understood. A
 * null stays null in ColumnValue but shows as "0" in ColumnText.
 */
#include "data/Statement.h"

#include "common/DateFormats.h"
#include "common/Money.h"
#include "data/Database.h"

namespace vantora {
namespace {

// An invalid QVariant and a typed SQL NULL both count as null, so a missing value and a NULL
// column are treated alike.
bool IsNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

// An exact integer read is tried first; if it fails, as for the text "3.7", the double value is
// truncated toward zero by the cast, giving 3, and text that is no number gives 0.
qlonglong WholeNumber(const QVariant& value) {
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (ok) return number;
    return static_cast<qlonglong>(value.toDouble());
}

}  // namespace

QVariant ColumnValue(const QVariant& stored, ColumnKind kind) {
    if (IsNull(stored)) return {};
    switch (kind) {
        case ColumnKind::Money:
            return QVariant::fromValue(Money::FromDb(stored));
        case ColumnKind::Number:
            return QVariant::fromValue(Money::FromDecimal(stored));
        case ColumnKind::Count:
            return QVariant::fromValue(WholeNumber(stored));
        case ColumnKind::Date:
        case ColumnKind::DateTime: {
            const QDateTime moment = DateTimeFromDb(stored);
            // A date that DateTimeFromDb cannot read is kept as its stored text, so a Date or
            // DateTime column may yield a QString rather than a QDateTime.
            return moment.isValid() ? QVariant(moment) : QVariant(stored.toString());
        }
        case ColumnKind::YesNo:
            // Yes/no goes through the whole-number reading, so any non-zero stored value,
            // including -1, reads as true.
            return QVariant(WholeNumber(stored) != 0);
        case ColumnKind::Text:
            break;
    }
    return QVariant(stored.toString());
}

QString ColumnText(const QVariant& stored, ColumnKind kind) {
    const QVariant value = ColumnValue(stored, kind);
    if (IsNull(value)) return QStringLiteral("0");
    switch (kind) {
        case ColumnKind::Money:
        case ColumnKind::Number:
            return value.value<Money>().FormatPlain();
        case ColumnKind::Count:
            return QString::number(value.toLongLong());
        case ColumnKind::Date:
            // Only a value that ColumnValue read as a QDateTime is formatted; unreadable date text
            // breaks out and is shown as stored.
            if (value.typeId() == QMetaType::QDateTime) return FormatDate(value.toDateTime().date());
            break;
        case ColumnKind::DateTime:
            if (value.typeId() == QMetaType::QDateTime) return FormatDateTimeLong(value.toDateTime());
            break;
        case ColumnKind::YesNo:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case ColumnKind::Text:
            break;
    }
    return value.toString();
}

void CheckColumnKinds(const Statement& statement, int columnCount) {
    // Only the count of declared kinds is compared with columnCount, so kinds listed in the wrong
    // order still pass; the SQL goes into the message so the statement can be found.
    if (statement.kinds.size() == columnCount) return;
    throw DbError(QStringLiteral("The statement returns %1 columns but declares the kind of %2:\n%3")
                      .arg(columnCount)
                      .arg(statement.kinds.size())
                      .arg(statement.sql));
}

}  // namespace vantora
