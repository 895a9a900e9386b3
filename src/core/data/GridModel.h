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
//
// A pageable statement is read a page at a time: Fill shows the first page, and a view asks for
// the next one (fetchMore) as the user scrolls to the end. Each page runs the statement again
// with LIMIT and OFFSET, so no result stays open on the connection between pages. Any other
// statement is read whole.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPageRows = 50;

    explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Runs the statement and replaces the content. Throws DbError, also when the statement does
    // not declare the kind of each of its columns. The database must outlive the model's use.
    void Fill(Database& db, const Statement& statement);
    // Shows rows that were read and formatted elsewhere (a list worked out whole, off the screen's
    // thread), under the given headings; "S.NO" is not added and nothing more is fetched.
    void ShowRows(const QStringList& headers, std::vector<QStringList> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // True while a pageable statement has rows beyond those shown.
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    // Appends the next page. A failure ends the paging and is told through fetchFailed.
    void fetchMore(const QModelIndex& parent = {}) override;

    // The text of a cell: column 0 is "S.NO", column c the c-th result column.
    QString text(int row, int column) const;
    QStringList headers() const { return headers_; }

signals:
    void fetchFailed(const QString& error);

private:
    // Runs the statement for a page from offset on (all its rows when it does not page) and
    // converts the rows to text; tells whether more rows follow, and the headings when asked.
    static std::vector<QStringList> ReadRows(Database& db, const Statement& statement, int offset, QStringList* headers,
                                             bool* more);

    Database* db_ = nullptr;
    Statement statement_;
    QStringList headers_;
    std::vector<QStringList> rows_;
    bool more_ = false;
};

}  // namespace vantora
