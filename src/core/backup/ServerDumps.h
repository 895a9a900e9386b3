#pragma once

#include <QString>

#include "common/Progress.h"

namespace vantora {

class Database;
struct ConnectionSpec;

// Backups of a PostgreSQL database, made and read by the server's own client programs (pg_dump,
// pg_restore, psql), run with their arguments as a list and the password, when there is one, in
// the child's environment only. Each throws DbError with the program's own words.

// The schema the connection works in, whose tables a backup holds.
QString WorkingSchema(Database& db);

// Writes the schema's tables, data, views and functions into the file, in the custom archive
// format of pg_dump (compressed). The dump is the database as it was at one moment.
void DumpSchema(const ConnectionSpec& connection, const QString& schema, const QString& file);

// What a dump file holds, read from its table of contents and its version record.
struct DumpContent {
    bool readable = false;
    QString reason;        // why not, in the program's words
    QString schema;        // the schema of its tables
    bool vantora = false;  // it has the settings table
    int version = 0;       // its data version (0 when it predates the version record)
};
DumpContent ReadDump(const QString& file);

// Reads every part of the dump to its end, as a restore would: empty when all of it can be read,
// otherwise the reason.
QString DumpProblems(const QString& file);

// Replaces everything in the schema by the dump's content, in one transaction: the schema's own
// tables, views and functions are dropped, then the dump's are made and filled. When anything
// fails the transaction is undone and the schema is exactly as it was. lockTimeoutMs: how long to
// wait for another workstation's save to end.
void RestoreSchema(const ConnectionSpec& connection, const QString& schema, const QString& file,
                   int lockTimeoutMs, const ProgressFn& progress);

}  // namespace vantora
