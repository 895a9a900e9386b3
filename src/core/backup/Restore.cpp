/*
 * Checks a backup and puts it in the place of the database, for either backend. CheckBackup sends
 * embedded files to CheckEmbeddedBackup and everything else to CheckServerBackup; each returns a
 * Refusal box instead of throwing. RestoreBackup runs its steps in a fixed order: check, keep a
 * copy of the current database and verify it, replace, then reopen and upgrade. DbError from any
 * step up to and including the replacement becomes a BackupError saying nothing changed. DbError
 * from the reopen or upgrade becomes a BackupError saying the restore happened.
 */
#include "backup/Restore.h"

#include <QDir>
#include <QFileInfo>

#include "app/Startup.h"
#include "backup/BackupError.h"
#include "backup/BackupFiles.h"
#include "backup/EngineFiles.h"
#include "backup/FileSwap.h"
#include "backup/ServerDumps.h"
#include "common/Files.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqliteFile.h"

namespace vantora {
namespace {

// The title of every refusal box made in this file.
const QString kTitle = QStringLiteral("Restore");

QString Shown(const QString& file) {
    return QDir::toNativeSeparators(file);
}

// Every refusal gets the error icon and leaves the last member empty.
Refusal Refused(const QString& text) {
    return Refusal{Icon::Error, kTitle, text, {}};
}

// Only a version above kSchemaVersion is refused; an equal or older one gives an empty text,
// because the upgrade after the restore handles older data. For example, with kSchemaVersion 12,
// version 13 is refused and version 9 passes.
QString VersionProblem(const QString& file, int version) {
    if (version > kSchemaVersion) {
        return QStringLiteral(
                   "The backup %1 was written by a newer Vantora (data version %2). This program "
                   "knows data "
                   "version %3 and cannot restore it.")
            .arg(Shown(file))
            .arg(version)
            .arg(kSchemaVersion);
    }
    return {};
}

// The cheap checks come first. The kind is checked, then the version, and the integrity check,
// which reads the whole file, runs only for a file already known to be a current or older database
// of this program.
std::optional<Refusal> CheckEmbeddedBackup(const QString& file, int busyTimeoutMs) {
    const SqliteFileContent content = InspectSqliteFile(file, busyTimeoutMs);
    switch (content.kind) {
        case SqliteFileContent::Unreadable:
            return Refused(QStringLiteral("The backup %1 cannot be read as a Vantora database: %2")
                               .arg(Shown(file), content.reason));
        // An empty database and a foreign one get the same answer.
        case SqliteFileContent::Empty:
        case SqliteFileContent::Foreign:
            return Refused(QStringLiteral("The file %1 is not a backup of a Vantora database.")
                               .arg(Shown(file)));
        case SqliteFileContent::Vantora:
            break;
    }
    const QString version = VersionProblem(file, content.version);
    if (!version.isEmpty()) return Refused(version);
    const QString problems = IntegrityProblems(file);
    if (!problems.isEmpty())
        return Refused(QStringLiteral("The backup %1 is damaged and cannot be restored:\n%2")
                           .arg(Shown(file), problems));
    return std::nullopt;
}

// The dump's schema must equal the connection's current schema exactly. A dump of "branch2" is
// refused while the program works in "public". Only then come the version and DumpProblems, which
// reads the whole dump.
std::optional<Refusal> CheckServerBackup(Database& db, const QString& file) {
    const DumpContent content = ReadDump(file);
    if (!content.readable)
        return Refused(QStringLiteral("The backup %1 cannot be read as a Vantora database: %2")
                           .arg(Shown(file), content.reason));
    if (!content.vantora)
        return Refused(
            QStringLiteral("The file %1 is not a backup of a Vantora database.").arg(Shown(file)));
    const QString schema = WorkingSchema(db);
    if (content.schema != schema)
        return Refused(
            QStringLiteral(
                "The backup %1 holds the database of schema \"%2\", not of this one (\"%3\").")
                .arg(Shown(file), content.schema, schema));
    const QString version = VersionProblem(file, content.version);
    if (!version.isEmpty()) return Refused(version);
    const QString problems = DumpProblems(file);
    if (!problems.isEmpty())
        return Refused(QStringLiteral("The backup %1 is damaged and cannot be restored:\n%2")
                           .arg(Shown(file), problems));
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> CheckBackup(Database& db, const QString& backupFile) {
    // QFileInfo::isFile also rejects folders, not only missing paths.
    if (!QFileInfo(backupFile).isFile())
        return Refused(QStringLiteral("The backup %1 is not there.").arg(Shown(backupFile)));
    if (db.backend() == Backend::Sqlite) {
        // canonicalFilePath resolves links and relative parts, so the live file is recognised even
        // when reached by another path. The backup exists at this point, so its own canonical path
        // is never empty.
        const QString live = QFileInfo(db.connection().sqliteFile).canonicalFilePath();
        if (QFileInfo(backupFile).canonicalFilePath() == live)
            return Refused(
                QStringLiteral("%1 is the database itself, not a backup.").arg(Shown(backupFile)));
        return CheckEmbeddedBackup(backupFile, db.connection().busyTimeoutMs);
    }
    // Every backend other than SQLite is treated as a server dump.
    return CheckServerBackup(db, backupFile);
}

RestoreResult RestoreBackup(Database& db, const QString& backupFile,
                            const RestoreRequest& request) {
    // Only the text is reported; -1 is passed in place of an amount.
    const auto say = [&](const QString& what) {
        if (request.progress) request.progress(what, -1);
    };
    say(QStringLiteral("Checking the backup..."));
    // A refused backup is thrown before anything is written anywhere.
    if (const std::optional<Refusal> refusal = CheckBackup(db, backupFile))
        throw BackupError(*refusal);

    // A copy of the connection settings, taken before db is touched, serves every later step.
    const ConnectionSpec connection = db.connection();
    const bool embedded = connection.backend == Backend::Sqlite;
    RestoreResult result;
    try {
        // The database as it is now is kept first, checked like every backup.
        const QString folder = QDir(BackupFolderSetting(db)).absolutePath();
        // An existing folder is used as it is; a missing one is created private, and failure to
        // create it aborts before any copy.
        if (!QFileInfo(folder).isDir() && !MakePrivateFolder(folder))
            throw DbError(
                QStringLiteral("The backup folder %1 cannot be created.").arg(Shown(folder)));
        // The name comes from request.now, so a fixed now in the request gives a predictable file
        // name.
        result.keptAs = QDir(folder).filePath(BeforeRestoreName(request.now));
        say(QStringLiteral("Keeping the database as it is now..."));
        const QString live =
            embedded ? QFileInfo(connection.sqliteFile).absoluteFilePath() : QString();
        if (embedded) {
            // An empty ProgressFn is passed, so keeping the copy reports only the text said above.
            CopyLiveDatabase(live, result.keptAs, connection.busyTimeoutMs, ProgressFn());
        } else {
            DumpSchema(connection, WorkingSchema(db), result.keptAs);
        }
        const QString problems =
            embedded ? IntegrityProblems(result.keptAs) : DumpProblems(result.keptAs);
        // A copy that fails its check is deleted with its side files, and the live database has
        // not been touched yet.
        if (!problems.isEmpty()) {
            RemoveDatabaseFile(result.keptAs);
            throw DbError(
                QStringLiteral(
                    "The copy of the database as it is now failed its check, so nothing was "
                    "restored:\n%1")
                    .arg(problems));
        }

        if (embedded) {
            // The replacement waits request.lockTimeoutMs for other workstations, while the checks
            // use the connection's busyTimeoutMs.
            CopyOverLiveDatabase(backupFile, live, request.lockTimeoutMs, request.progress);
        } else {
            RestoreSchema(connection, WorkingSchema(db), backupFile, request.lockTimeoutMs,
                          request.progress);
        }
    } catch (const DbError& e) {
        // Only DbError is translated; any other exception passes through unchanged. The message
        // relies on the replacement being a single transaction.
        throw BackupError(
            Refused(QStringLiteral("The backup was not restored; the database is as it was.\n%1")
                        .arg(e.text())));
    }

    // The restored database, perhaps of an earlier version, is brought up to date as at a start.
    say(QStringLiteral("Bringing the restored database up to date..."));
    try {
        // Reopening is needed so that db works on the replaced file or schema before the upgrade
        // runs. The upgrade uses DefaultBackupFolder, not the folder setting used above.
        db.Reopen();
        UpgradeOptions options;
        options.dataDir = request.dataDir;
        options.backupFolder = DefaultBackupFolder();
        result.upgrade = RunUpgrade(db, options);
    } catch (const DbError& e) {
        // At this point the backup is already in place and keptAs holds the earlier state, so the
        // message says the restore happened.
        throw BackupError(Refused(
            QStringLiteral("The backup was restored, but bringing it up to date failed:\n%1")
                .arg(e.text())));
    }
    return result;
}

}  // namespace vantora
