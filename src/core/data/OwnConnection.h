#pragma once

#include <QString>
#include <functional>

namespace vantora {

class Database;
struct ConnectionSpec;

// How far a long job has come: what it is doing now, and the part done in percent (-1 while the
// part cannot be told).
using ProgressFn = std::function<void(const QString& what, int percent)>;

// Opens a connection of its own to the same database, runs the work on it and closes it again.
// Long work runs this way on a thread of its own, so the screen's connection stays free. Throws
// DbError.
void WithOwnConnection(const ConnectionSpec& connection, const std::function<void(Database&)>& work);

}  // namespace vantora
