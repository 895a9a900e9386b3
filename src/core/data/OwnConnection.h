#pragma once

#include <functional>

#include "common/Progress.h"

namespace vantora {

class Database;
struct ConnectionSpec;

// Opens a connection of its own to the same database, runs the work on it and closes it again.
// Long work runs this way on a thread of its own, so the screen's connection stays free. Throws
// DbError.
void WithOwnConnection(const ConnectionSpec& connection, const std::function<void(Database&)>& work);

}  // namespace vantora
