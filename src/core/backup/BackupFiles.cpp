/*
 * Names, dates, prunes and lists the files of the backup folder. RenameFile turns the checked
 * undated copy into the day's file and deletes the dated files 7 to 365 days back. ListBackups
 * accepts only daily names and before-restore names. LastGoodBackup, BackupAgeSeconds,
 * BackupOverdue and BackupWarning each build on the one before to decide whether, and how, the
 * dashboard warns.
 */
#include "backup/BackupFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "app/Startup.h"
#include "backup/BackupError.h"
#include "backup/FileSwap.h"
#include "data/Settings.h"

namespace vantora {
namespace {

const QRegularExpression& DailyName() {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})\\.accdb$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& BeforeRestorePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^Before restore (\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2})\\.accdb$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

}  // namespace

QString BackupFolderSetting(Database& db) {
    // Settings row 4, column Valu2 holds the folder; it is trimmed so stray spaces do not become
    // part of the path.
    const QString folder = SettingText(db, 4, QStringLiteral("Valu2")).trimmed();
#ifndef Q_OS_WIN
    // A database brought from a Windows workstation names a drive this system does not have.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    // For example, D:\Backups matches here and gives the default folder instead.
    if (drive.match(folder).hasMatch()) return DefaultBackupFolder();
#endif
    return folder.isEmpty() ? DefaultBackupFolder() : folder;
}

QString DatedBackupName(const QDate& day) {
    // For 5 March 2025 this gives 2025-03-05.accdb, which DailyName matches back in ListBackups.
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".accdb");
}

QString BeforeRestoreName(const QDateTime& when) {
    return QStringLiteral("Before restore ") +
           when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) + QStringLiteral(".accdb");
}

void RenameFile(const QString& folder, const QDate& today) {
    const QDir dir(folder);
    const QString copy = dir.filePath(QLatin1String(kBackupCopyName));
    const QString dated = dir.filePath(DatedBackupName(today));
    // The earlier backup of the day is replaced by the new one in a single step: there is never a
    // moment without the day's file.
    const QString failure = ReplaceFile(copy, dated);
    if (!failure.isEmpty()) throw BackupError(QStringLiteral("Backup"), failure);
    // Example: with today 2025-03-10, files dated 2025-03-03 back to 2024-03-10 are deleted when
    // present, and 2025-03-04 through 2025-03-10 stay. A file that cannot be removed stops the
    // loop with a BackupError, so files further back stay too.
    for (int days = 7; days <= 365; ++days) {
        const QString old = dir.filePath(DatedBackupName(today.addDays(-days)));
        if (QFile::exists(old) && !QFile::remove(old)) {
            throw BackupError(QStringLiteral("Backup"),
                              QStringLiteral("The old backup %1 cannot be deleted.")
                                  .arg(QDir::toNativeSeparators(old)));
        }
    }
}

QList<BackupFile> ListBackups(const QString& folder) {
    QList<BackupFile> files;
    const QDir dir(folder);
    if (!dir.exists()) return files;
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.accdb")}, QDir::Files | QDir::Readable);
    for (const QFileInfo& info : entries) {
        BackupFile file;
        file.path = info.absoluteFilePath();
        file.name = info.fileName();
        file.made = info.lastModified();
        file.size = info.size();
        const QRegularExpressionMatch daily = DailyName().match(file.name);
        if (daily.hasMatch()) {
            file.day = QDate(daily.captured(1).toInt(), daily.captured(2).toInt(),
                             daily.captured(3).toInt());
            // A name such as 2025-02-30.accdb fits the pattern but is no real date, so it is
            // skipped rather than listed with an invalid day.
            if (!file.day.isValid()) continue;
        } else if (BeforeRestorePattern().match(file.name).hasMatch()) {
            file.beforeRestore = true;
        } else {
            // Any other .accdb file is left out, including the undated copy under kBackupCopyName.
            continue;
        }
        files.append(file);
    }
    // Newest modification time first; equal times fall back to descending name, so the order does
    // not depend on the directory listing.
    std::sort(files.begin(), files.end(), [](const BackupFile& a, const BackupFile& b) {
        if (a.made != b.made) return a.made > b.made;
        return a.name > b.name;
    });
    return files;
}

std::optional<BackupFile> LastGoodBackup(const QString& folder) {
    std::optional<BackupFile> newest;
    for (const BackupFile& file : ListBackups(folder)) {
        // Before-restore files never count. Among daily copies the day in the name decides first,
        // then the modification time within the same day.
        if (file.beforeRestore) continue;
        if (!newest || file.day > newest->day ||
            (file.day == newest->day && file.made > newest->made))
            newest = file;
    }
    return newest;
}

std::optional<qint64> BackupAgeSeconds(const QString& folder, const QDateTime& now) {
    const std::optional<BackupFile> last = LastGoodBackup(folder);
    if (!last) return std::nullopt;
    // A modification time later than now gives 0, not a negative age.
    return std::max<qint64>(0, last->made.secsTo(now));
}

bool BackupOverdue(const QString& folder, const QDateTime& now) {
    const std::optional<qint64> age = BackupAgeSeconds(folder, now);
    // Having no backup at all counts as overdue; an age of exactly 172800 seconds (two days) is
    // still current.
    return !age || *age > kBackupWarnAfterSeconds;
}

std::optional<QString> BackupWarning(const QString& folder, const QDateTime& now) {
    if (!BackupOverdue(folder, now)) return std::nullopt;
    const QString shownFolder = QDir::toNativeSeparators(folder);
    const std::optional<BackupFile> last = LastGoodBackup(folder);
    if (!last) {
        return QStringLiteral(
                   "No backup of the database is in %1. Make one now from the Data menu (Backup "
                   "Your Data).")
            .arg(shownFolder);
    }
    // Whole days, truncated: an age of 71 hours reads as 2 days, although BackupOverdue already
    // fired after 48 hours.
    const qint64 days = last->made.secsTo(now) / (24 * 60 * 60);
    return QStringLiteral(
               "The last backup of the database was made on %1, %2 days ago. Make one now from the "
               "Data menu "
               "(Backup Your Data).")
        .arg(last->made.toString(QStringLiteral("dd-MMM-yyyy")))
        .arg(days);
}

}  // namespace vantora
