#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "data/Dialect.h"

namespace vantora {

class Database;

// Many rows of new values for one table, written in one statement: the rows travel as one bound
// JSON value that the database unpacks.
class BulkWrite {
public:
    struct Column {
        QString name;
        ColType type;
    };
    // keys identify the row of the target table; values are the columns to set.
    BulkWrite(Database& db, QString table, std::vector<Column> keys, std::vector<Column> values);

    void Add(const QVariantList& row);  // keys first, then values
    qsizetype size() const { return static_cast<qsizetype>(rows_.size()); }

    // Sets the values on the rows whose keys match.
    void Update();
    // Inserts the rows whose keys are not in the table yet.
    void InsertMissing();

private:
    QByteArray Json() const;
    QString Field(int index, ColType type) const;
    bool Pairs() const;
    QString Rows() const;

    Database& db_;
    QString table_;
    std::vector<Column> keys_;
    std::vector<Column> values_;
    std::vector<QVariantList> rows_;
};

}  // namespace vantora
