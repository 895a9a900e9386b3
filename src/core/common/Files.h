#pragma once

#include <QString>

namespace vantora {

// A new, unique, empty file in the user's temporary folder whose name starts with "per". The
// caller owns it and removes it.
QString TempFileName();

// Deletes replace + ".jpg" in the folder (or, when that is absent, replace + ".jpeg"), then renames
// every file of the folder whose name contains find so that find becomes replace. Returns false
// when a rename or delete failed.
bool ReplaceInFileNames(const QString& folder, const QString& find, const QString& replace);

// The data folder holds identity-card pictures: what the program creates there is its owner's only.
// Makes the folder and its missing parents, each new one open to its owner only (rwx------).
bool MakePrivateFolder(const QString& path);
// Creates the file empty and open to its owner only (rw-------); true when it exists afterwards,
// also when another workstation made it a moment before.
bool CreatePrivateFile(const QString& path);
// Every file and folder the program creates from now on is its owner's only.
void KeepNewFilesPrivate();
// True when the file or folder may be written: its permission bits allow writing and this account
// is let in. Read by the bits, so an administrator's account, which the system lets write
// anywhere, still sees a file marked read-only as read-only.
bool HasWriteAccess(const QString& path);

}  // namespace vantora
