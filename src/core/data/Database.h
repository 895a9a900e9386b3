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

// The refusal of a database written by a newer program, naming where it is and both data versions.
QString NewerDatabaseText(const QString& where, int version);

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
    int connectTimeoutSeconds = 10;  // how long a PostgreSQL server may take to answer at connecting
    int busyTimeoutMs = 10000;       // how long a save waits for another workstation's save to end

    static ConnectionSpec Sqlite(const QString& file);
    // postgresql://user[:password]@host[:port]/database[?schema=name][&connect_timeout=seconds]
    static ConnectionSpec FromUrl(const QString& url);
    // For messages: never shows a password.
    QString Describe() const;
};

class Transaction;
class PreparedStatements;

// The one connection of a workstation. Every statement goes through Exec with bound values;
// table and column names come only from code. Statements with values are prepared once and kept
// for the next call. When the connection to a server is lost, it is made again once and a
// statement outside a transaction is run again; inside a transaction the save fails whole.
class Database {
public:
    // Opens the database, creating the SQLite file and its folders (the owner's only) when missing.
    // Throws DbError with the file or server named when it cannot be opened, is read-only, is not
    // a Vantora database or was written by a newer program; such a file is left untouched, with
    // nothing beside it.
    static std::unique_ptr<Database> Open(const ConnectionSpec& connection);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Dialect& dialect() const { return dialect_; }
    Backend backend() const { return dialect_.backend(); }
    const ConnectionSpec& connection() const { return connection_; }
    // True when Open made a new, empty SQLite file (or found an empty schema).
    bool isEmpty() const;
    // True when the SQLite file was there but held nothing: the new database is made in it.
    bool foundEmptyFile() const { return foundEmptyFile_; }

    // Runs one statement with positional "?" values; throws DbError on failure, with the engine's
    // own words. The query is positioned before its first row. Dates, Money and yes/no values are
    // converted on the way.
    QSqlQuery Exec(const QString& sql, const QVariantList& params = {});
    // A prepared statement for loops: bind with Run. Kept for the next call once let go.
    QSqlQuery Prepare(const QString& sql);
    // A slice of a long pass over a big table: on a server its rows arrive in one answer rather
    // than one at a time, and the statement is not kept. Read it to its end before the next
    // statement. Throws DbError.
    QSqlQuery ExecSlice(const QString& sql, const QVariantList& params);
    void Run(QSqlQuery& query, const QVariantList& params);
    // The first column of the first row, or a Null QVariant when there is no row.
    QVariant Scalar(const QString& sql, const QVariantList& params = {});

    // Closes the connection, for work that needs the file to itself (compaction, a restore), and
    // opens it again afterwards with every check of Open. Kept statements are forgotten. Neither
    // may be called inside a transaction. Reopen throws DbError as Open does.
    void Close();
    void Reopen();
    bool isOpen() const { return db_.isOpen(); }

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
    void OpenSqlite();
    void OpenPostgres();
    void SetJournalMode(const QString& mode);
    // The settings of a new server session.
    void StartSession();
    // A statement that failed: returns when the connection was lost outside a transaction and has
    // been made again, so that the statement may run once more. Throws DbError otherwise.
    void Recovered(const QSqlError& error, bool retried);
    [[noreturn]] void Fail(const QSqlError& error);
    void TransactionEnded();

    ConnectionSpec connection_;
    Dialect dialect_;
    QString connectionName_;
    QSqlDatabase db_;
    std::unique_ptr<PreparedStatements> statements_;
    int depth_ = 0;
    bool foundEmptyFile_ = false;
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
