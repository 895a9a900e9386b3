#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "data/Dialect.h"

namespace vantora {

class Database;

// Many rows of new values for one table, written a batch at a time: on a server each batch is one
// statement whose rows travel as one bound JSON value that the database unpacks; the embedded
// engine runs one prepared statement per row. Memory stays bounded however many rows pass through.
class BulkWrite {
public:
    struct Column {
        QString name;
        ColType type;
    };
    // Update sets the values on the rows whose keys match; InsertMissing inserts the rows whose keys
    // are not in the table yet.
    enum class Mode { Update, InsertMissing };
    static constexpr qsizetype kBatchRows = 50000;

    // keys identify the row of the target table; values are the columns to set.
    BulkWrite(Database& db, QString table, std::vector<Column> keys, std::vector<Column> values,
              Mode mode = Mode::Update);

    void Add(const QVariantList& row);  // keys first, then values
    qsizetype size() const { return static_cast<qsizetype>(rows_.size()); }
    // Writes the rows added so far when a batch is full. Call it where no other statement's rows
    // are still being read on the connection.
    void FlushIfFull();
    // Writes every row added so far.
    void Flush();

    // Writes the rows added so far, as Update or InsertMissing whatever the mode.
    void Update();
    void InsertMissing();

private:
    bool WriteRowByRow(bool update);
    QByteArray Json() const;
    QString Field(int index, ColType type) const;
    bool Pairs() const;
    QString Rows() const;

    Database& db_;
    QString table_;
    std::vector<Column> keys_;
    std::vector<Column> values_;
    Mode mode_;
    std::vector<QVariantList> rows_;
};

}  // namespace vantora
