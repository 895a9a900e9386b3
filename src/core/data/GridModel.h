#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "data/Statement.h"

namespace vantora {

class Database;

// What a grid shows for a statement: the first column "S.NO" counts the rows from 1, then one
// column per result column headed by its name, each shown by the kind the statement declares for
// it (ColumnText); a Null value shows as 0.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Runs the statement and replaces the content. Throws DbError, also when the statement does
    // not declare the kind of each of its columns.
    void Fill(Database& db, const Statement& statement);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell: column 0 is "S.NO", column c the c-th result column.
    QString text(int row, int column) const;
    QStringList headers() const { return headers_; }

private:
    QStringList headers_;
    std::vector<QStringList> rows_;
};

}  // namespace vantora
