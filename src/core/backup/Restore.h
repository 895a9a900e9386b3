#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "common/Progress.h"
#include "common/Refusal.h"
#include "data/Upgrade.h"

namespace vantora {

class Database;

// Whether a backup may replace the database: nothing when it may, else the box that says why not.
// It must be a backup of this kind of database (an embedded file, or a dump of this server schema),
// pass the engine's check read whole, be a Vantora database and be of a data version this program
// knows (a newer one is refused, an older one is brought up to date after the restore).
std::optional<Refusal> CheckBackup(Database& db, const QString& backupFile);

struct RestoreRequest {
    QString dataDir;                               // for the upgrade that follows
    QDateTime now = QDateTime::currentDateTime();  // names the copy of the database as it was
    int lockTimeoutMs = 10000;  // how long to wait for another workstation's save
    ProgressFn progress;
};

struct RestoreResult {
    QString keptAs;         // the copy of the database as it was before the restore
    UpgradeReport upgrade;  // what the start-up upgrade did to the restored database
};

// Puts a backup in the place of the database: checks it (CheckBackup), keeps the database as it
// is now as a checked copy in the backup folder (BeforeRestoreName), then replaces the whole
// database by the backup in one transaction (the embedded engine's online backup into the file;
// on a server the dump restored by psql in one transaction), then runs the start-up upgrade on
// it. db is reopened, so it works on the restored database. A restore that fails at any point
// leaves the database exactly as it was. Throws BackupError (title "Restore").
RestoreResult RestoreBackup(Database& db, const QString& backupFile, const RestoreRequest& request);

}  // namespace vantora
