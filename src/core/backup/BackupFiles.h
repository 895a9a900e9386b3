#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace vantora {

class Database;

// The daily copies live in the backup folder (settings row 4 Valu2), one per day, named for the
// day: "2025-03-05.accdb". A copy is written under kBackupCopyName first and takes its dated name
// only once it has been checked.
inline constexpr char kBackupCopyName[] = "Vantora_Data.accdb";

// The backup folder set in the settings, trimmed; the default folder when none is set.
QString BackupFolderSetting(Database& db);
// "yyyy-mm-dd.accdb" for the day.
QString DatedBackupName(const QDate& day);
// The name under which a restore keeps the database as it was: "Before restore 2025-03-05
// 14-30-00.accdb". It is no day's name, so no backup replaces it and no pruning removes it.
QString BeforeRestoreName(const QDateTime& when);

// The dating and pruning step of a backup: the checked copy kBackupCopyName in the folder becomes
// the day's file (replacing an earlier backup of the same day in one step, so the day always has
// a file), then the files of the 7th to the 365th day before today are deleted. Copies of today
// and the six days before stay; older than 365 days are never touched. Throws BackupError
// (title "Backup").
void RenameFile(const QString& folder, const QDate& today);

// A backup in the folder, as the restore list shows it.
struct BackupFile {
    QString path;
    QString name;
    QDateTime made;              // when the copy was finished (the file's last change)
    qint64 size = 0;             // bytes
    bool beforeRestore = false;  // kept by a restore, not a daily copy
    QDate day;                   // the day in a daily copy's name
};
// The daily copies and the copies kept by restores, newest first.
QList<BackupFile> ListBackups(const QString& folder);

// The newest daily copy: only checked copies ever take a day's name, so it is the last good
// backup. Nothing when the folder holds none.
std::optional<BackupFile> LastGoodBackup(const QString& folder);
// How long ago the last good backup was made, in seconds; nothing when there is none.
std::optional<qint64> BackupAgeSeconds(const QString& folder, const QDateTime& now);
// True when there is no good backup, or the last one is more than two days old: the warning a
// backup that silently stopped deserves.
inline constexpr qint64 kBackupWarnAfterSeconds = 2 * 24 * 60 * 60;
bool BackupOverdue(const QString& folder, const QDateTime& now);
// What the dashboard says when the backups are overdue; nothing while they are current.
std::optional<QString> BackupWarning(const QString& folder, const QDateTime& now);

}  // namespace vantora
