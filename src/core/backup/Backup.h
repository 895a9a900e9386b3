#pragma once

#include <QDate>
#include <QString>

#include "common/Progress.h"

namespace vantora {

class Database;

struct BackupRequest {
    QDate today = QDate::currentDate();  // names the copy and decides which old copies go
    ProgressFn progress;
    QString folder;  // the backup folder of the settings when empty
};

// The daily backup: a copy of the database as it is at this moment, made while the program runs,
// written into the backup folder (made when missing) as "Vantora_Data.accdb", checked, and only
// then dated by RenameFile. On the embedded file the engine's online backup copies it and the
// engine's integrity check reads the copy; on a server pg_dump writes it and pg_restore reads it
// through. A copy that fails its check is deleted and the day's earlier backup is left as it was.
// Returns the dated file. Throws BackupError with the box to show: "Database file not found."
// (title "Backup"), a failure of the copy (title "Database Backup"), of the dating (title
// "Backup"). db is any connection to the database; the backup folder is read through it.
QString Data_Backup(Database& db, const BackupRequest& request = {});

}  // namespace vantora
