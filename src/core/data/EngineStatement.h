#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

namespace vantora {

class Database;

// The embedded engine under a connection, for the few long passes that read or write a big table
// row by row; nullptr on a server.
sqlite3* EmbeddedEngine(Database& db);
// The client library's connection to the server under a connection; nullptr on the embedded file.
pg_conn* ServerConnection(Database& db);
// Binds one value (numbered from 0) to a statement of the embedded engine, converted as every
// statement converts it. Throws DbError.
void BindEngineValue(sqlite3_stmt* statement, int index, const QVariant& value);

// One statement prepared on the embedded engine and run once per row with bound values, without
// the per-call work of the general path. For bulk writes inside the caller's transaction.
class EngineStatement {
public:
    // nullptr when the connection is not to the embedded engine. Throws DbError.
    static std::unique_ptr<EngineStatement> On(Database& db, const QString& sql);
    ~EngineStatement();
    EngineStatement(const EngineStatement&) = delete;
    EngineStatement& operator=(const EngineStatement&) = delete;

    // Binds each value (numbered from 0), then runs the statement. Throws DbError.
    void Bind(int index, const QVariant& value);
    void Step();

private:
    explicit EngineStatement(sqlite3_stmt* statement) : statement_(statement) {}
    sqlite3_stmt* statement_;
};

}  // namespace vantora
