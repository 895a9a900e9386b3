#pragma once

#include <QString>
#include <functional>

namespace vantora {

class Database;

// Inserts a new record under the next free number of its key column (largest + 1 at the moment of
// saving, 1 for an empty table). The insert runs with the number it is given; when another
// workstation took that number first, it is tried again with the next one. Returns the number used.
// Runs inside the caller's transaction, if any.
qint64 InsertWithNextKey(Database& db, const QString& table, const QString& keyColumn,
                         const std::function<void(qint64 key)>& insert);

}  // namespace vantora
