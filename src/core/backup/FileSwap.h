#pragma once

#include <QString>

namespace vantora {

// Puts the file from in the place of the file to, replacing it in one step where the system allows
// (to is either the old file or the new one, never missing). Returns the system's reason when it
// could not, with both files as they were; empty on success.
QString ReplaceFile(const QString& from, const QString& to);

// Deletes the file and the engine's side files beside it (-journal, -wal, -shm). False when one of
// them stays.
bool RemoveDatabaseFile(const QString& path);

// Writes what the system still holds of the file to the disk.
void FlushToDisk(const QString& path);

}  // namespace vantora
