#pragma once

#include <QString>
#include <functional>

#include "common/Progress.h"

namespace vantora {

class Database;

// Runs long work somewhere: a screen passes one that runs it on a thread of its own behind a
// progress window; without one it runs on the caller's thread. It returns when the work is done
// and passes on what the work throws.
using LongWorkRunner = std::function<void(const std::function<void(const ProgressFn&)>& work)>;

// The compaction work file beside the database file: Database/VTRCompact.accdb.
QString CompactionWorkFile(const QString& databaseFile);

// Compaction of the database. The embedded file: the work file is deleted, the connection closed,
// the file compacted into the work file (VACUUM INTO, then checked) which takes the file's place,
// and the connection opened again; refused while another workstation has the file open. A server
// tidies the tables of the working schema itself (VACUUM ANALYZE). The connection is open again
// afterwards also when the compaction failed. Throws BackupError (title "Compact and Repair
// Database").
void CompactDatabase(Database& db, const LongWorkRunner& runner = {});

}  // namespace vantora
