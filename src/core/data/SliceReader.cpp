#include "data/SliceReader.h"

#include <sqlite3.h>

#include "data/Database.h"
#include "data/EngineStatement.h"

namespace vantora {

SliceReader::SliceReader(Database& db, const QString& sql, const QVariantList& params) {
    sqlite3* engine = EmbeddedEngine(db);
    if (!engine) {
        query_ = db.ExecSlice(sql, params);
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(engine, text.constData(), static_cast<int>(text.size()), &statement_, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(engine)));
    try {
        for (int i = 0; i < params.size(); ++i) BindEngineValue(statement_, i, params[i]);
    } catch (const DbError&) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        throw;
    }
}

SliceReader::~SliceReader() {
    if (statement_) sqlite3_finalize(statement_);
}

bool SliceReader::Next() {
    if (!statement_) return query_.next();
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DbError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement_))));
}

bool SliceReader::IsNull(int column) const {
    if (!statement_) return query_.isNull(column);
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 SliceReader::Int(int column) const {
    if (!statement_) return query_.value(column).toLongLong();
    return sqlite3_column_int64(statement_, column);
}

QByteArray SliceReader::Text(int column) const {
    if (!statement_) return query_.value(column).toString().toUtf8();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? QByteArray::fromRawData(text, sqlite3_column_bytes(statement_, column)) : QByteArray();
}

}  // namespace vantora
