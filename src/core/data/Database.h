#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <stdexcept>

#include "data/Dialect.h"

namespace vantora {

// A database failure with the engine's own description, for the screen's error box.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Where the data lives: the embedded SQLite file, or a PostgreSQL server for several
// workstations.
struct ConnectionSpec {
    Backend backend = Backend::Sqlite;
    QString sqliteFile;
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString databaseName;
    QString schema;  // PostgreSQL schema to work in; the server's default when empty

    static ConnectionSpec Sqlite(const QString& file);
    // postgresql://user[:password]@host[:port]/database[?schema=name]
    static ConnectionSpec FromUrl(const QString& url);
    // For messages: never shows a password.
    QString Describe() const;
};

class Transaction;

// The one connection of a workstation. Every statement goes through Exec with bound values;
// table and column names come only from code.
class Database {
public:
    // Opens the database, creating the SQLite file and its folders when missing. Throws DbError
    // with the file or server named when it cannot be opened or is not a database; a file that is
    // not a database is left untouched.
    static std::unique_ptr<Database> Open(const ConnectionSpec& connection);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Dialect& dialect() const { return dialect_; }
    Backend backend() const { return dialect_.backend(); }
    const ConnectionSpec& connection() const { return connection_; }
    // True when Open made a new, empty SQLite file (or found an empty schema).
    bool isEmpty() const;

    // Runs one statement with positional "?" values; throws DbError on failure. The query is
    // positioned before its first row. Dates, Money and yes/no values are converted on the way.
    QSqlQuery Exec(const QString& sql, const QVariantList& params = {});
    // A prepared statement for loops: bind with Run.
    QSqlQuery Prepare(const QString& sql);
    void Run(QSqlQuery& query, const QVariantList& params);
    // The first column of the first row, or a Null QVariant when there is no row.
    QVariant Scalar(const QString& sql, const QVariantList& params = {});

    bool TableExists(const QString& name);
    bool ViewExists(const QString& name);
    bool ColumnExists(const QString& table, const QString& column);

    QSqlDatabase& handle() { return db_; }
    int transactionDepth() const { return depth_; }

    static QVariant ToDbValue(const QVariant& value);

private:
    friend class Transaction;
    Database(const ConnectionSpec& connection, const QString& connectionName);
    void OpenOrThrow();

    ConnectionSpec connection_;
    Dialect dialect_;
    QString connectionName_;
    QSqlDatabase db_;
    int depth_ = 0;
};

// A unit of work that rolls back unless committed. Nested scopes become savepoints, so a routine
// that opens its own transaction also works inside a caller's.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();
    void Rollback();

private:
    Database& db_;
    int level_;
    bool open_ = true;
};

}  // namespace vantora
