#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace vantora {

class Database;
struct TableDef;

// Every numbered table follows one rule on both backends: a new record's number is one more than
// the largest number in the table at the moment it is saved, 1 for an empty table. The program
// takes the number itself (InsertWithNextKey); an insert that leaves the number out gets it from
// the database by the same rule. Nothing else numbers rows (no identity, no sequence), so no
// counter can fall behind a number written by hand.

// Inserts a new record under the next free number of its key column. The insert runs with the
// number it is given; when another workstation took that number first, it is tried again with the
// next one. Returns the number used. Runs inside the caller's transaction, if any; on PostgreSQL
// the workstations numbering the same table take turns until that transaction ends.
qint64 InsertWithNextKey(Database& db, const QString& table, const QString& keyColumn,
                         const std::function<void(qint64 key)>& insert);

// Inserts one record under the next free number of its key column in a single statement and
// returns the number: the columns named, the values bound in their order, the key left to the
// rule. Runs inside the caller's transaction, if any. Throws DbError.
qint64 InsertNumbered(Database& db, const QString& table, const QString& keyColumn, const QStringList& columns,
                      const QVariantList& values);

// Puts the rule on one numbered table: on PostgreSQL a number left out of an insert is filled in
// by the database, and a counter that an earlier version put on the key column is removed. SQLite's
// integer keys follow the rule by themselves. Runs in the caller's transaction.
void ApplyKeyRule(Database& db, const TableDef& table);

}  // namespace vantora
