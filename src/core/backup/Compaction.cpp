/*
 * Compacts the database along one of two paths. On a server, a separate connection vacuums the
 * working schema's tables. On the embedded file, the shared connection is closed,
 * CompactDatabaseFile does the work, and the connection is reopened whether the work succeeded or
 * not. The work runs through an optional LongWorkRunner. A plain DbError comes out as a
 * BackupError with an error icon.
 */
#include "backup/Compaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

#include "backup/BackupError.h"
#include "backup/EngineFiles.h"
#include "backup/ServerDumps.h"
#include "data/Database.h"
#include "data/OwnConnection.h"

namespace vantora {
namespace {

const QString kTitle = QStringLiteral("Compact and Repair Database");

// Without a runner the work runs on this thread with an empty progress function, which each work
// lambda tests before calling.
void Run(const LongWorkRunner& runner, const std::function<void(const ProgressFn&)>& work) {
    if (runner) {
        runner(work);
    } else {
        work(ProgressFn());
    }
}

// The tables of the working schema, quoted, for one VACUUM that touches nothing else on the server.
QString SchemaTables(Database& db) {
    QSqlQuery tables =
        db.Exec(QStringLiteral("SELECT quote_ident(tablename) FROM pg_tables WHERE schemaname = "
                               "current_schema() ORDER BY tablename"));
    QStringList names;
    while (tables.next()) names << tables.value(0).toString();
    return names.join(QStringLiteral(", "));
}

}  // namespace

QString CompactionWorkFile(const QString& databaseFile) {
    return QFileInfo(databaseFile).absoluteDir().filePath(QStringLiteral("VTRCompact.accdb"));
}

void CompactDatabase(Database& db, const LongWorkRunner& runner) {
    const ConnectionSpec connection = db.connection();
    try {
        if (connection.backend == Backend::Postgres) {
            Run(runner, [&connection](const ProgressFn& progress) {
                if (progress) progress(QStringLiteral("Compacting the database..."), -1);
                WithOwnConnection(connection, [](Database& own) {
                    const QString tables = SchemaTables(own);
                    // An empty schema yields an empty list, and a VACUUM with no table named would
                    // cover the whole database, so it is skipped.
                    if (!tables.isEmpty()) own.Exec(QStringLiteral("VACUUM (ANALYZE) ") + tables);
                });
            });
            return;
        }
        const QString file = QFileInfo(connection.sqliteFile).absoluteFilePath();
        // Closed first so the shared connection does not hold the file while the work locks it
        // exclusively and replaces it.
        db.Close();
        try {
            Run(runner, [&](const ProgressFn& progress) {
                CompactDatabaseFile(file, CompactionWorkFile(file), connection.busyTimeoutMs,
                                    progress);
            });
        } catch (...) {
            db.Reopen();
            throw;
        }
        db.Reopen();
    } catch (const BackupError&) {
        // Rethrown as is, so a BackupError keeps its own box instead of being rewrapped by the
        // DbError handler below.
        throw;
    } catch (const DbError& e) {
        throw BackupError(Refusal{Icon::Error, kTitle, e.text(), {}});
    }
}

}  // namespace vantora
