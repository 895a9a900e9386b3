/*
 * Runs the work on a Database opened for it alone, which the unique_ptr destroys once the work
 * returns or throws.
 */
#include "data/OwnConnection.h"

#include "data/Database.h"

namespace vantora {

void WithOwnConnection(const ConnectionSpec& connection, const std::function<void(Database&)>& work) {
    std::unique_ptr<Database> db = Database::Open(connection);
    work(*db);
}

}  // namespace vantora
