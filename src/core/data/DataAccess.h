#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "common/Money.h"

namespace vantora {

class Database;

// The shared look-ups every screen uses. Table, column and order names come from code; a
// condition is SQL text with "?" for each value, and the values are bound, never pasted. A look-up
// that answers a failed statement with its empty result leaves the caller's transaction usable.

// The first column of the first row of "SELECT column FROM table WHERE condition"; a Null
// QVariant when there is no row or the statement fails.
QVariant GetFieldValue(Database& db, const QString& table, const QString& column, const QString& condition,
                       const QVariantList& params = {});
// Rows of "table WHERE condition"; 0 when the statement fails.
qint64 CountRecords(Database& db, const QString& table, const QString& condition, const QVariantList& params = {});
// One more than the largest value of the column, 1 for an empty table. Throws DbError.
qint64 NextNumber(Database& db, const QString& table, const QString& column);
// As NextNumber over the rows matching the condition; 0 when the statement fails.
qint64 NextNumberWhere(Database& db, const QString& table, const QString& column, const QString& condition,
                       const QVariantList& params = {});
// The column of the last row in the given order ("VNo", "VDate, VNo DESC"); 0 when no row.
QVariant LastFieldValue(Database& db, const QString& table, const QString& column, const QString& condition,
                        const QString& order, const QVariantList& params = {});
bool TableExists(Database& db, const QString& name);

// The exact sum of the first column over the statement's rows (Null counts as 0). A money column
// holds ten-thousandths; any other column holds plain numbers.
enum class SumOf { Money, Numbers };
Money SumColumn(Database& db, const QString& sql, const QVariantList& params = {}, SumOf kind = SumOf::Money);
// The same sum as text: "0.00" with the two-decimals flag, else "0".
QString SumColumnText(Database& db, const QString& sql, const QVariantList& params, bool twoDecimals,
                      SumOf kind = SumOf::Money);

// The amount received on a deal (installments and cash adjustments); 0 when none.
Money DealRecoveredTotal(Database& db, qint64 dealId);

// List entries: the first column, or the first column, six spaces and the second column; an entry of
// eight spaces first when asked. Throws DbError.
QStringList FillList(Database& db, const QString& sql, const QVariantList& params, bool twoColumns,
                     bool blankFirst);
// The parts of a two-column list entry.
QString ListItemFirst(const QString& item);
QString ListItemSecond(const QString& item);

}  // namespace vantora
