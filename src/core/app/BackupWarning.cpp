/*
 * Gives the dashboard's backup warning. It is empty unless BackupOverdue reports the folder
 * overdue. Otherwise it names the folder in native separators, along with either the time of the
 * last good backup or the fact that there is none.
 */
#include "app/BackupWarning.h"

#include <QDir>

#include "backup/BackupFiles.h"
#include "common/DateFormats.h"

namespace vantora {

QString BackupWarningText(const QString& backupFolder, const QDateTime& now) {
    if (!BackupOverdue(backupFolder, now)) return {};
    const QString where = QDir::toNativeSeparators(backupFolder);
    const std::optional<BackupFile> last = LastGoodBackup(backupFolder);
    if (!last)
        return QStringLiteral(
                   "No good backup of the data is in %1. Back up your data now from the Data menu.")
            .arg(where);
    return QStringLiteral(
               "The last good backup in %1 was made on %2, more than two days ago. "
               "Back up your data now from the Data menu.")
        .arg(where, FormatDateTimeLong(last->made));
}

}  // namespace vantora
