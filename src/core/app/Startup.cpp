/*
 * Decides where the data and the database live, then opens the database. Each choice falls through
 * in order: a command-line value, then an environment variable, then (for the database) the
 * workstation's saved QSettings choice, then a default under the data folder. OpenAndUpgrade makes
 * new files private before it opens and upgrades anything, so files made during the upgrade are
 * covered.
 */
#include "app/Startup.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "common/Files.h"

namespace vantora {
namespace {
QSettings WorkstationStore() { return QSettings(QStringLiteral("Vantora"), QStringLiteral("Workstation")); }
}  // namespace

QString ResolveDataDir(const QString& commandLineDir) {
    // A relative path is made absolute against the current working folder.
    if (!commandLineDir.isEmpty()) return QDir(commandLineDir).absolutePath();
    const QString env = qEnvironmentVariable("VANTORA_HOME");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // If the platform reports no writable data location, the home folder is used instead.
    if (dir.isEmpty()) dir = QDir::homePath();
    return QDir(dir).filePath(QStringLiteral("Vantora"));
}

QString SqliteFileFor(const QString& dataDir) {
    // Only the path is built here; no folder or file is created.
    return QDir(dataDir).filePath(QStringLiteral("Database/Vantora_Data.accdb"));
}

QString DefaultBackupFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\VTR_Data");
#else
    return QDir::home().filePath(QStringLiteral("VTR_Data"));
#endif
}

ConnectionSpec ChooseConnection(const QString& commandLineUrl, const QString& dataDir) {
    QString url = commandLineUrl;
    if (url.isEmpty()) url = qEnvironmentVariable("VANTORA_DATABASE");
    if (url.isEmpty()) url = WorkstationStore().value(QStringLiteral("Database")).toString();
    if (url.isEmpty()) return ConnectionSpec::Sqlite(SqliteFileFor(dataDir));
    return ConnectionSpec::FromUrl(url);
}

void SaveWorkstationDatabase(const QString& url) { WorkstationStore().setValue(QStringLiteral("Database"), url); }

StartupResult OpenAndUpgrade(const ConnectionSpec& connection, const QString& dataDir) {
    // The data holds identity-card pictures: what the program makes from here on (the data
    // folder, the database, pictures written for reports, the logo, backups) is its owner's only.
    KeepNewFilesPrivate();
    StartupResult result;
    result.db = Database::Open(connection);
    UpgradeOptions options;
    options.dataDir = dataDir;
    // The upgrade always gets the platform default backup folder, not a folder the user may have
    // saved in settings.
    options.backupFolder = DefaultBackupFolder();
    result.upgrade = RunUpgrade(*result.db, options);
    return result;
}

}  // namespace vantora
