#pragma once

#include <QString>
#include <memory>

#include "data/Database.h"
#include "data/Upgrade.h"

namespace vantora {

// Where the program keeps its data: --data-dir, else VANTORA_HOME, else the platform's
// application-data folder.
QString ResolveDataDir(const QString& commandLineDir);
// The embedded database file under the data folder.
QString SqliteFileFor(const QString& dataDir);
// The backup folder used until the user sets one: C:\VTR_Data on Windows, ~/VTR_Data elsewhere.
QString DefaultBackupFolder();

// The database to use: --database, else VANTORA_DATABASE, else the workstation's saved choice,
// else the embedded file.
ConnectionSpec ChooseConnection(const QString& commandLineUrl, const QString& dataDir);
void SaveWorkstationDatabase(const QString& url);

struct StartupResult {
    std::unique_ptr<Database> db;
    UpgradeReport upgrade;
};

// Opens the database and brings it to the current schema. Throws DbError.
StartupResult OpenAndUpgrade(const ConnectionSpec& connection, const QString& dataDir);

}  // namespace vantora
