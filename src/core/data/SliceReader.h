#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

struct sqlite3_stmt;
struct pg_result;

namespace vantora {

class Database;

// The rows of one slice of a long pass over a big table, read a column at a time without turning
// every value into a QVariant: whole numbers, Nulls and text. On the embedded file the rows are read
// straight from the engine; on a server the slice arrives in one answer. Read it to its end (or let
// it go) before the next statement. On PostgreSQL the slice is read through the client library
// under the connection, as text, without the conversions of the general path. Throws DbError.
class SliceReader {
public:
    SliceReader(Database& db, const QString& sql, const QVariantList& params);
    ~SliceReader();
    SliceReader(const SliceReader&) = delete;
    SliceReader& operator=(const SliceReader&) = delete;

    bool Next();
    bool IsNull(int column) const;
    qint64 Int(int column) const;  // 0 for Null
    // The text of a column as UTF-8, valid until the next row.
    QByteArray Text(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    pg_result* answer_ = nullptr;
    int row_ = -1;
    int rows_ = 0;
    QSqlQuery query_;
};

}  // namespace vantora
