#pragma once

#include <QStringList>
#include <functional>

namespace vantora {

class Database;

// The indexes behind the customer and guarantor searches: one that lists the rows in the
// search's order, so that a common text fills the first page after reading a few hundred entries;
// one for the name's start; and on PostgreSQL, when the pg_trgm extension is installed or may be
// installed, trigram indexes that find a text anywhere in the other searched columns. A database
// where pg_trgm cannot be had searches those columns by scanning.

// The search indexes this database lacks; on PostgreSQL the trigram ones are lacking until pg_trgm
// is installed and they are made.
QStringList MissingSearchIndexes(Database& db);
// Creates the missing ones, in the caller's transaction; true when it made any.
bool CreateSearchIndexes(Database& db);

// Runs a write that changes the ordering column of many rows of the index's table with the
// search-order index set aside, and makes the index again afterwards, all in the caller's
// transaction. On PostgreSQL a row whose indexed column changes is entered anew in every index of
// its table, trigram ones included; with the order index aside the new balances stay on their
// pages and touch no index. Elsewhere the write just runs.
void WithoutSearchOrderIndex(Database& db, const QString& index, const std::function<void()>& write);

}  // namespace vantora
