#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "data/Dialect.h"

namespace vantora {

class Database;

struct ColumnDef {
    const char* name;
    ColType type;
    int length = 0;
};

// Assigned keys are numbered by the program; counter keys were once filled by the database. Both
// follow the one numbering rule of Keys.h now.
enum class KeyKind { None, Assigned, Counter };

struct IndexDef {
    const char* name;
    const char* columns;          // "DLID, VNo"
    const char* where = nullptr;  // a partial index covers only the rows this condition holds for
};

// One table of the data model. The first column is the key when key is not None. A column whose
// name is a reserved word of either engine ("Add", "CTID") is written quoted, here and in every
// statement that names it.
struct TableDef {
    const char* name;
    KeyKind key;
    std::vector<ColumnDef> columns;
    std::vector<IndexDef> indexes;
    const char* keyConstraint = nullptr;  // a named primary key, where the books name it
    const char* extra = nullptr;          // named foreign keys and the like, per column list
    // Room left free in each page for a row's new version, where the engine uses it: a table whose
    // rows are rewritten in bulk (running balances) then keeps its indexes untouched.
    int fillFactor = 0;
};

// The data model, defined once; rendered for either backend.
const std::vector<TableDef>& SchemaTables();
const TableDef* FindTable(const QString& name);
// The most characters a column holds: its declared length, else 255 for a text column (the width
// a text column is given), and 0 (no limit) for a memo or any other column. Names are compared
// without regard to case; a column the data model does not have throws DbError.
constexpr int kDefaultTextLength = 255;
int ColumnTextLength(const QString& table, const QString& column);
// The column name as the data model spells it, for names that come back in lower case.
QString CanonicalColumnName(const QString& name);

QString CreateTableSql(const Dialect& dialect, const TableDef& table);
QStringList CreateIndexSql(const TableDef& table);
// Indexes that earlier versions made and that nothing searches by any more.
QStringList ObsoleteIndexes();

// The version of the data model that this program writes. A database records how far it has come
// in SchemaVersion.
constexpr int kSchemaVersion = 5;

// Creates every table and index of an empty database and writes the seed rows, in the caller's
// transaction.
void CreateSchema(Database& db, const QString& backupFolder);

}  // namespace vantora
