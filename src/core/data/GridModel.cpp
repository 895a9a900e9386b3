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
    const auto it = spelled.find(returned.toLower());
    if (it != spelled.end()) return it.value();
    return CanonicalColumnName(returned);
}

}  // namespace

void GridModel::Fill(Database& db, const Statement& statement) {
    QSqlQuery query = db.Exec(statement.sql, statement.params);
    const QSqlRecord record = query.record();
    CheckColumnKinds(statement, record.count());
    QHash<QString, QString> spelled;
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (auto it = word.globalMatch(statement.sql); it.hasNext();) {
        const QString token = it.next().captured(0);
        if (!spelled.contains(token.toLower())) spelled.insert(token.toLower(), token);
    }
    QStringList headers{QStringLiteral("S.NO")};
    for (int c = 0; c < record.count(); ++c) headers << HeaderName(record.fieldName(c), spelled);
    std::vector<QStringList> rows;
    while (query.next()) {
        QStringList row{QString::number(static_cast<qint64>(rows.size()) + 1)};
        for (int c = 0; c < record.count(); ++c) row << ColumnText(query.value(c), statement.kinds[c]);
        rows.push_back(std::move(row));
    }
    beginResetModel();
    headers_ = headers;
    rows_ = std::move(rows);
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(headers_.size()); }

QString GridModel::text(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return rows_[static_cast<size_t>(row)][column];
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row(), index.column());
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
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
