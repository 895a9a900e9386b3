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

}  // namespace vantora
