/*
 * Reaches past the Qt driver to the engine handles it wraps and runs one prepared SQLite statement
 * many times. EmbeddedEngine and ServerConnection return the native handle only when both the
 * backend and the handle's type name agree, otherwise nullptr. EngineStatement::On prepares the
 * statement once. Callers then, for each row, call Bind for each parameter and then Step, which
 * runs the statement and resets it for the next row. Errors from the engine are thrown as DbError
 * carrying SQLite's message.
 */
#include "data/EngineStatement.h"

#include <sqlite3.h>

#include <QSqlDriver>

#include "data/Database.h"

namespace vantora {

sqlite3* EmbeddedEngine(Database& db) {
    if (db.backend() != Backend::Sqlite) return nullptr;
    const QVariant handle = db.handle().driver()->handle();
    // The driver's QVariant names the pointer type it holds, so another driver's handle is refused
    // rather than cast.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    // The QVariant stores the pointer itself, so its data is read as a pointer to that pointer.
    return *static_cast<sqlite3* const*>(handle.constData());
}

pg_conn* ServerConnection(Database& db) {
    if (db.backend() != Backend::Postgres) return nullptr;
    const QVariant handle = db.handle().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "PGconn*") != 0) return nullptr;
    return *static_cast<pg_conn* const*>(handle.constData());
}

std::unique_ptr<EngineStatement> EngineStatement::On(Database& db, const QString& sql) {
    sqlite3* engine = EmbeddedEngine(db);
    if (!engine) return nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    // The UTF-8 length is passed in bytes, so SQLite need not search for a terminator.
    if (sqlite3_prepare_v2(engine, text.constData(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(engine)));
    return std::unique_ptr<EngineStatement>(new EngineStatement(statement));
}

// The destructor finalizes the statement it owns.
EngineStatement::~EngineStatement() { sqlite3_finalize(statement_); }

void BindEngineValue(sqlite3_stmt* statement, int index, const QVariant& raw) {
    // Converts the value first, so a bulk row stores the same as a row written through the general
    // path.
    const QVariant value = Database::ToDbValue(raw);
    int rc = SQLITE_OK;
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
        case QMetaType::UnknownType:
            // SQLite numbers parameters from 1, while callers count from 0.
            rc = sqlite3_bind_null(statement, index + 1);
            break;
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::ULongLong:
        case QMetaType::UInt:
            rc = sqlite3_bind_int64(statement, index + 1, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(statement, index + 1, value.toDouble());
            break;
        // Every other type is bound as its text form.
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because the UTF-8 buffer is freed at
            // the end of this block.
            rc = sqlite3_bind_text(statement, index + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK) throw DbError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))));
}

void EngineStatement::Bind(int index, const QVariant& value) { BindEngineValue(statement_, index, value); }

void EngineStatement::Step() {
    const int rc = sqlite3_step(statement_);
    // Resets at once, so the statement is ready for the next row's values; SQLite keeps the
    // bindings across a reset until they are bound again. A statement that yields rows stops at
    // its first row.
    sqlite3_reset(statement_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement_))));
}

}  // namespace vantora
