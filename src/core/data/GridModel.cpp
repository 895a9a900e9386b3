#include "data/GridModel.h"

#include <QFont>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/DateFormats.h"
#include "common/Money.h"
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

QString CellText(const QVariant& value, bool money) {
    if (value.isNull() || !value.isValid()) return QStringLiteral("0");
    if (money) return Money::FromDb(value).FormatPlain();
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return ToSqlDateTime(value.toDateTime());
        case QMetaType::QDate:
            return value.toDate().toString(Qt::ISODate);
        case QMetaType::Double:
            return QString::number(value.toDouble(), 'g', 15);
        default:
            return value.toString();
    }
}

}  // namespace

void GridModel::Fill(Database& db, const QString& sql, const QVariantList& params, const QStringList& extraMoneyColumns) {
    QSqlQuery query = db.Exec(sql, params);
    QHash<QString, QString> spelled;
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (auto it = word.globalMatch(sql); it.hasNext();) {
        const QString token = it.next().captured(0);
        if (!spelled.contains(token.toLower())) spelled.insert(token.toLower(), token);
    }
    const QSqlRecord record = query.record();
    QStringList headers{QStringLiteral("S.NO")};
    std::vector<bool> money;
    for (int c = 0; c < record.count(); ++c) {
        const QString name = HeaderName(record.fieldName(c), spelled);
        headers << name;
        money.push_back(IsMoneyColumn(name) || extraMoneyColumns.contains(name, Qt::CaseInsensitive));
    }
    std::vector<QStringList> rows;
    while (query.next()) {
        QStringList row{QString::number(static_cast<qint64>(rows.size()) + 1)};
        for (int c = 0; c < record.count(); ++c) row << CellText(query.value(c), money[static_cast<size_t>(c)]);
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
