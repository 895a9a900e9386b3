/*
 * Runs a Statement and turns its result into the text rows a grid shows, with an "S.NO" counter in
 * front. ReadRows does all reading and formatting. Fill and ShowRows replace the whole content
 * between beginResetModel and endResetModel, and fetchMore appends pages while more_ says rows
 * remain. fetchMore depends on db_ and statement_ kept from the last Fill, with the number of rows
 * already held serving as the next offset.
 */
#include "data/GridModel.h"

#include <QFont>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/Database.h"
#include "data/Schema.h"

namespace vantora {
namespace {

// PostgreSQL gives result names in lower case; take the spelling the statement itself uses,
// else the data model's.
QString HeaderName(const QString& returned, const QHash<QString, QString>& spelled) {
    // Keys of spelled are lower case, so the returned name is lowered before looking it up.
    const auto it = spelled.find(returned.toLower());
    if (it != spelled.end()) return it.value();
    return CanonicalColumnName(returned);
}

}  // namespace

std::vector<QStringList> GridModel::ReadRows(Database& db, const Statement& statement, int offset, QStringList* headers,
                                            bool* more) {
    QString sql = statement.sql;
    QVariantList params = statement.params;
    if (statement.pageable) {
        // One row beyond the page tells whether there is another page.
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        // LIMIT binds before OFFSET; at offset 50 the query asks for 51 rows starting at row 50.
        params << kPageRows + 1 << offset;
    }
    QSqlQuery query = db.Exec(sql, params);
    const QSqlRecord record = query.record();
    CheckColumnKinds(statement, record.count());
    if (headers) {
        QHash<QString, QString> spelled;
        // Collects every identifier in the statement, keeping the first spelling seen for each
        // lower-cased form.
        static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
        for (auto it = word.globalMatch(statement.sql); it.hasNext();) {
            const QString token = it.next().captured(0);
            if (!spelled.contains(token.toLower())) spelled.insert(token.toLower(), token);
        }
        *headers = QStringList{QStringLiteral("S.NO")};
        for (int c = 0; c < record.count(); ++c) *headers << HeaderName(record.fieldName(c), spelled);
    }
    std::vector<QStringList> rows;
    *more = false;
    while (query.next()) {
        if (statement.pageable && static_cast<int>(rows.size()) == kPageRows) {
            *more = true;
            break;
        }
        // Row numbers continue from the offset: the third row of the page at offset 50 shows 53.
        // The sum is done in 64 bits.
        QStringList row{QString::number(static_cast<qint64>(offset) + static_cast<qint64>(rows.size()) + 1)};
        for (int c = 0; c < record.count(); ++c) row << ColumnText(query.value(c), statement.kinds[c]);
        rows.push_back(std::move(row));
    }
    return rows;
}

void GridModel::Fill(Database& db, const Statement& statement) {
    QStringList headers;
    bool more = false;
    // Reads before resetting, so when ReadRows throws, the model keeps showing its old content.
    std::vector<QStringList> rows = ReadRows(db, statement, 0, &headers, &more);
    beginResetModel();
    db_ = &db;
    statement_ = statement;
    headers_ = headers;
    rows_ = std::move(rows);
    more_ = more;
    endResetModel();
}

void GridModel::ShowRows(const QStringList& headers, std::vector<QStringList> rows) {
    beginResetModel();
    // With no database, canFetchMore is false, so these rows never page.
    db_ = nullptr;
    statement_ = Statement();
    headers_ = headers;
    rows_ = std::move(rows);
    more_ = false;
    endResetModel();
}

bool GridModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && more_ && db_; }

void GridModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    std::vector<QStringList> rows;
    try {
        // The rows already held give the offset: after 100 rows, the next page starts at 100.
        // ReadRows writes more_ directly.
        rows = ReadRows(*db_, statement_, static_cast<int>(rows_.size()), nullptr, &more_);
    } catch (const DbError& e) {
        // Clearing more_ stops the view from asking again for a page that failed.
        more_ = false;
        emit fetchFailed(e.text());
        return;
    }
    // An empty page changes nothing, so no insert notification is sent.
    if (rows.empty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    for (QStringList& row : rows) rows_.push_back(std::move(row));
    endInsertRows();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(headers_.size()); }

QString GridModel::text(int row, int column) const {
    // Out-of-range cells give empty text instead of indexing past the rows.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return rows_[static_cast<size_t>(row)][column];
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row(), index.column());
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and out-of-range sections keep the base class behaviour.
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return headers_[section];
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

}  // namespace vantora
