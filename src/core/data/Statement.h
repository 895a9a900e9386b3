#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace vantora {

// What a result column holds. A statement that feeds a grid, report, chart or export declares the
// kind of each of its columns next to its SQL; readers show a column by its kind alone, never by
// its name (a stored amount is a count of ten-thousandths and reads wrong under any other kind).
enum class ColumnKind {
    Text,      // as stored
    Money,     // an amount: BIGINT ten-thousandths, or the exact sum of such
    Number,    // a plain decimal number: a rate, a quantity, an income
    Count,     // a whole number: a key, a voucher number, a count of rows
    Date,      // a date or moment shown as its day: 05-Mar-2025
    DateTime,  // a moment: 05-Mar-2025, 02:07:09 PM
    YesNo,     // a yes/no column (any non-zero is yes): True / False
};

// A statement with its bound values and the kind of each result column, in order.
struct Statement {
    QString sql;
    QVariantList params;
    QList<ColumnKind> kinds;
    // Set when the statement ends in an ORDER BY whose last column is a key, so that its rows always
    // come in the same order and a grid may read them a page at a time ("LIMIT … OFFSET …" appended).
    bool pageable = false;
};

// A stored value as its kind holds it: Money for money and numbers, qlonglong for counts,
// QDateTime for dates and moments, bool for yes/no, QString for text. Null stays Null.
QVariant ColumnValue(const QVariant& stored, ColumnKind kind);
// The text a grid or an export shows for a stored value of the kind: money and numbers exactly
// and without groups (1234.5678), dates as 05-Mar-2025, moments as 05-Mar-2025, 02:07:09 PM,
// yes/no as True or False. Null shows as 0, whatever the kind.
QString ColumnText(const QVariant& stored, ColumnKind kind);
// Throws DbError unless the statement declares exactly one kind for each of the columnCount
// columns its result has.
void CheckColumnKinds(const Statement& statement, int columnCount);

}  // namespace vantora
