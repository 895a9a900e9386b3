#pragma once

#include <QDateTime>
#include <QString>

namespace vantora {

// What the dashboard warns of when the last good backup in the folder is more than two days old,
// or there is none: a backup that has silently stopped is how data gets lost. Empty when the last
// good backup is recent.
QString BackupWarningText(const QString& backupFolder, const QDateTime& now);

}  // namespace vantora
