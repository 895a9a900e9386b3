/*
 * Makes the daily backup. It checks that the embedded file exists, resolves the backup folder from
 * the request or the settings, and refuses a folder where the copy's name would be the live file
 * itself. Only then does it copy and check the database. A checked copy goes to RenameFile for
 * dating and pruning. A server is dumped by DumpSchema and read back by DumpProblems, in place of
 * the engine's online copy and integrity check. A DbError on the way deletes the undated copy and
 * comes out as a BackupError titled "Database Backup", so the dated files stay as they were.
 */
#include "backup/Backup.h"

#include <QDir>
#include <QFileInfo>

#include "backup/BackupError.h"
#include "backup/BackupFiles.h"
#include "backup/EngineFiles.h"
#include "backup/FileSwap.h"
#include "backup/ServerDumps.h"
#include "common/Files.h"
#include "data/Database.h"

namespace vantora {
namespace {

const QString kFailureTitle = QStringLiteral("Database Backup");

QString Shown(const QString& file) {
    return QDir::toNativeSeparators(file);
}

}  // namespace

QString Data_Backup(Database& db, const BackupRequest& request) {
    const ConnectionSpec& connection = db.connection();
    // live stays empty for a server; only the embedded path reads it.
    const bool embedded = connection.backend == Backend::Sqlite;
    const QString live = embedded ? QFileInfo(connection.sqliteFile).absoluteFilePath() : QString();
    if (embedded && !QFileInfo::exists(live))
        throw BackupError(QStringLiteral("Backup"), QStringLiteral("Database file not found."));

    // An empty request folder falls back to the settings folder; the absolute path is what gets
    // returned at the end.
    const QString folder =
        QDir(request.folder.isEmpty() ? BackupFolderSetting(db) : request.folder).absolutePath();
    if (!QFileInfo(folder).isDir() && !MakePrivateFolder(folder))
        throw BackupError(
            kFailureTitle,
            QStringLiteral("The backup folder %1 cannot be created.").arg(Shown(folder)));
    const QString copy = QDir(folder).filePath(QLatin1String(kBackupCopyName));
    // canonicalFilePath is empty for a file that does not exist, so this only fires when an
    // existing file under the copy's name resolves to the live database file.
    if (embedded && QFileInfo(copy).canonicalFilePath() == QFileInfo(live).canonicalFilePath())
        throw BackupError(
            kFailureTitle,
            QStringLiteral("The backup folder %1 is the database's own folder. Choose another "
                           "backup folder in the Options.")
                .arg(Shown(folder)));

    try {
        if (embedded) {
            CopyLiveDatabase(live, copy, connection.busyTimeoutMs, request.progress);
        } else {
            if (request.progress) request.progress(QStringLiteral("Copying the database..."), -1);
            DumpSchema(connection, WorkingSchema(db), copy);
        }
        if (request.progress) request.progress(QStringLiteral("Checking the copy..."), -1);
        const QString problems = embedded ? IntegrityProblems(copy) : DumpProblems(copy);
        if (!problems.isEmpty()) {
            RemoveDatabaseFile(copy);
            throw BackupError(
                kFailureTitle,
                QStringLiteral("The copy of the database failed its check and was deleted; the "
                               "earlier backups were left as they were.\n%1")
                    .arg(problems));
        }
    } catch (const BackupError&) {
        // A BackupError is also a DbError, so it must be caught first and rethrown as is;
        // otherwise the handler below would rewrap it and lose its own title.
        throw;
    } catch (const DbError& e) {
        RemoveDatabaseFile(copy);
        throw BackupError(kFailureTitle, e.text());
    }
    // Reached only when the copy passed its check; a failure here throws RenameFile's own
    // BackupError titled "Backup".
    RenameFile(folder, request.today);
    return QDir(folder).filePath(DatedBackupName(request.today));
}

}  // namespace vantora
