#pragma once

#include <QString>
#include <QStringList>

#include "common/Progress.h"

namespace vantora {

class Database;

struct UpgradeOptions {
    QString dataDir;        // the Charts folder is made under <dataDir>/Database
    QString backupFolder;   // written into the settings when none is set
    bool forceRecompute = false;  // "Database Update": the balances are recomputed every time
    ProgressFn progress;          // told how far the balance recomputation has come
};

// What the start-up upgrade did, for the window that reports it and for the log of a test.
struct UpgradeReport {
    bool createdNew = false;
    int versionBefore = 0;
    int versionAfter = 0;
    bool schemaChanged = false;
    bool balancesRecomputed = false;
    QStringList done;    // steps that changed something
    QStringList failed;  // "step: reason"; tried again at the next start
};

// Brings the database to the current schema: creates a new one with its seed rows, or runs each
// upgrade step of an older one in order, each on its own and idempotent. A database already at the
// current version does only the few steps that are repeated at every start. Throws DbError only
// when the database is not one of ours.
UpgradeReport RunUpgrade(Database& db, const UpgradeOptions& options);

// Marks the stored balances as not to be trusted, so that the next start recomputes them.
void MarkBalancesUntrusted(Database& db);

}  // namespace vantora
