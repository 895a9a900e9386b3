#pragma once

#include <QString>

namespace vantora {

// What an existing database file holds, found by reading it only: no journal mode is set, no lock
// is taken and no side file (-wal, -shm) is made, unless the file is in use, when the side files
// are there already.
struct SqliteFileContent {
    enum Kind {
        Empty,       // no bytes, or a database without a single table
        Vantora,     // has the settings table
        Foreign,     // a database of another program
        Unreadable,  // not a database, or a damaged one
    };
    Kind kind = Unreadable;
    int version = 0;  // SchemaVersion.Version of a Vantora file; 0 when it predates the record
    QString reason;   // the engine's own words when unreadable
};

SqliteFileContent InspectSqliteFile(const QString& file, int busyTimeoutMs);

}  // namespace vantora
