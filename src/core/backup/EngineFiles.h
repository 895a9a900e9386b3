#pragma once

#include <QString>

#include "common/Progress.h"

namespace vantora {

// Work on database files of the embedded engine, done through the engine itself beside the
// program's connection; safe to run on a thread of its own. Each throws DbError with the engine's
// own words.

// Copies the database in the file source into a new file target through the engine's online
// backup. The copy is read in one read transaction, so it is the database as it was at one moment,
// whatever other workstations save meanwhile (they are not held up). The copy is left in
// rollback-journal mode: one self-contained file. An existing target is replaced.
void CopyLiveDatabase(const QString& source, const QString& target, int busyTimeoutMs,
                      const ProgressFn& progress);

// The engine's full integrity check of a file that nobody writes, read as it lies: empty when it
// is sound, otherwise the problems found (or why it could not be read at all).
QString IntegrityProblems(const QString& file);

// Writes the database of the file backup over the database in the file target, through the
// engine's online backup, in one write transaction of target: other workstations see it before or
// after, never half, and a failure leaves target as it was.
void CopyOverLiveDatabase(const QString& backup, const QString& target, int busyTimeoutMs,
                          const ProgressFn& progress);

// Compacts the database file: takes the file to itself (refusing while another connection has it
// open), writes its compacted form into work with VACUUM INTO, checks it, and puts it in the
// place of the file. The file is as it was when anything fails before that last step.
void CompactDatabaseFile(const QString& file, const QString& work, int busyTimeoutMs,
                         const ProgressFn& progress);

}  // namespace vantora
