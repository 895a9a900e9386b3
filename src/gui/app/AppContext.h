#pragma once

#include <QString>

namespace vantora {

class Database;
struct Session;

// What every screen works with: the one connection, the session and the data folder.
struct AppContext {
    Database& db;
    Session& session;
    QString dataDir;
};

}  // namespace vantora
