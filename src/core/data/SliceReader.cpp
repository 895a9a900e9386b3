/*
 * Reads the rows of one query column by column along one of three paths, chosen in the
 * constructor. On PostgreSQL the whole answer arrives through libpq and is walked by row index. On
 * the embedded SQLite file a prepared statement is stepped. Otherwise a QSqlQuery from
 * Database::ExecSlice is used. Next, IsNull, Int and Text all test answer_ and then statement_ to
 * find the active path. Text views the engine's own buffers, so its result lasts only until the
 * next row.
 */
#include "data/SliceReader.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <vector>

#include "data/Database.h"
#include "data/EngineStatement.h"

namespace vantora {

namespace {

// "?" placeholders as the server numbers them ($1, $2, ...), outside quoted text.
QByteArray NumberedPlaceholders(const QString& sql) {
    // Example: "a=? AND b='?'" becomes "a=$1 AND b='?'". A doubled quote inside text closes and
    // reopens the quote, so counting stays right.
    QByteArray out;
    int number = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += '$' + QByteArray::number(++number);
            continue;
        }
        out += QString(c).toUtf8();
    }
    return out;
}

}  // namespace

// The path is chosen by which handle the Database gives: server first, then the embedded engine,
// else QSqlQuery.
SliceReader::SliceReader(Database& db, const QString& sql, const QVariantList& params) {
    if (PGconn* server = ServerConnection(db)) {
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
        // values points into the buffers of texts, which lives until PQexecParams returns. A Null
        // parameter is passed as a null pointer, which libpq sends as SQL NULL.
        texts.reserve(static_cast<size_t>(params.size()));
        for (const QVariant& raw : params) {
            const QVariant value = Database::ToDbValue(raw);
            texts.push_back(value.isNull() ? QByteArray() : value.toString().toUtf8());
            values.push_back(value.isNull() ? nullptr : texts.back().constData());
        }
        const QByteArray text = NumberedPlaceholders(sql);
        // No parameter types are given, so the server infers them. Result format 0 returns every
        // column as text.
        answer_ = PQexecParams(server, text.constData(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
        // Any status other than a row set is an error. The result is cleared before throwing, so
        // the destructor does not need to.
        if (PQresultStatus(answer_) != PGRES_TUPLES_OK) {
            const QString error = QString::fromUtf8(PQerrorMessage(server)).trimmed();
            PQclear(answer_);
            answer_ = nullptr;
            throw DbError(error);
        }
        // row_ starts at -1, so the first Next moves to row 0. With 0 rows it returns false at
        // once.
        rows_ = PQntuples(answer_);
        return;
    }
    sqlite3* engine = EmbeddedEngine(db);
    if (!engine) {
        query_ = db.ExecSlice(sql, params);
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(engine, text.constData(), static_cast<int>(text.size()), &statement_, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(engine)));
    // A throwing constructor runs no destructor, so a bind failure has to finalize the statement
    // here.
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
    if (answer_) PQclear(answer_);
}

bool SliceReader::Next() {
    if (answer_) return ++row_ < rows_;
    if (!statement_) return query_.next();
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any step result other than a row or done throws with the engine's message.
    throw DbError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement_))));
}

bool SliceReader::IsNull(int column) const {
    if (answer_) return PQgetisnull(answer_, row_, column) != 0;
    if (!statement_) return query_.isNull(column);
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 SliceReader::Int(int column) const {
    // libpq gives an empty string for Null, and strtoll reads that as 0.
    if (answer_) return std::strtoll(PQgetvalue(answer_, row_, column), nullptr, 10);
    if (!statement_) return query_.value(column).toLongLong();
    return sqlite3_column_int64(statement_, column);
}

QByteArray SliceReader::Text(int column) const {
    // No copy is made. The bytes belong to answer_ or to the current step of the statement.
    if (answer_) return QByteArray::fromRawData(PQgetvalue(answer_, row_, column), PQgetlength(answer_, row_, column));
    if (!statement_) return query_.value(column).toString().toUtf8();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // A Null column gives an empty QByteArray rather than a null pointer.
    return text ? QByteArray::fromRawData(text, sqlite3_column_bytes(statement_, column)) : QByteArray();
}

}  // namespace vantora
