/*
 * Batches rows for one table and writes them either as updates or as inserts of keys not yet
 * present. Rows gather in rows_ as keys followed by values. Flush picks Update or InsertMissing by
 * mode, and each first tries one prepared statement per row through EngineStatement. When none is
 * available, it builds a single statement whose rows arrive as one JSON text that the dialect
 * unpacks. Json, Field and Rows must agree on the layout: an object when Pairs holds, otherwise an
 * array of arrays indexed by column position. A write that completes clears rows_.
 */
#include "data/BulkWrite.h"

#include <QDateTime>

#include "common/DateFormats.h"
#include "data/Database.h"
#include "data/EngineStatement.h"

namespace vantora {
namespace {

// Writes one value as JSON: null for a Null or invalid value, bare digits for the signed integer
// types, and a quoted string for everything else, with date-times in the SQL date-time format.
void AppendJson(QByteArray& out, const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        out += "null";
        return;
    }
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::Short:
            out += QByteArray::number(value.toLongLong());
            return;
        default:
            break;
    }
    const QString text = value.typeId() == QMetaType::QDateTime ? ToSqlDateTime(value.toDateTime()) : value.toString();
    out += '"';
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += QByteArray::number(static_cast<int>(c), 16).rightJustified(2, '0');
            continue;
        }
        out += c;
    }
    out += '"';
}

}  // namespace

BulkWrite::BulkWrite(Database& db, QString table, std::vector<Column> keys, std::vector<Column> values, Mode mode)
    : db_(db), table_(std::move(table)), keys_(std::move(keys)), values_(std::move(values)), mode_(mode) {}

void BulkWrite::Add(const QVariantList& row) { rows_.push_back(row); }

void BulkWrite::FlushIfFull() {
    // Writing at kBatchRows rows keeps the buffer bounded.
    if (size() >= kBatchRows) Flush();
}

void BulkWrite::Flush() {
    if (mode_ == Mode::Update) Update();
    else InsertMissing();
}

// All rows as one JSON array of arrays, bound as a single value: the database unpacks it, so a
// million rows cost one statement instead of a million bindings.
QByteArray BulkWrite::Json() const {
    QByteArray out;
    if (Pairs()) {
        // One key and one value: an object {"key": value}, the lightest form to unpack.
        out.reserve(static_cast<qsizetype>(rows_.size()) * 20);
        out += '{';
        bool first = true;
        for (const QVariantList& row : rows_) {
            if (!first) out += ',';
            first = false;
            out += '"';
            // Pairs holds only for a whole-number key, so the key is written as its integer text,
            // as a JSON object key must be a string.
            out += QByteArray::number(row[0].toLongLong());
            out += "\":";
            AppendJson(out, row[1]);
        }
        out += '}';
        return out;
    }
    out.reserve(static_cast<qsizetype>(rows_.size()) * 24);
    out += '[';
    bool firstRow = true;
    for (const QVariantList& row : rows_) {
        if (!firstRow) out += ',';
        firstRow = false;
        out += '[';
        for (int i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            AppendJson(out, row[i]);
        }
        out += ']';
    }
    out += ']';
    return out;
}

bool BulkWrite::Pairs() const {
    // Byte, Int and Long count as whole-number keys.
    const auto whole = [](ColType t) { return t == ColType::Long || t == ColType::Int || t == ColType::Byte; };
    return keys_.size() == 1 && values_.size() == 1 && whole(keys_[0].type);
}

QString BulkWrite::Field(int index, ColType type) const {
    if (Pairs()) {
        return QStringLiteral("CAST(%1 AS %2)")
            .arg(index == 0 ? db_.dialect().JsonKey(QStringLiteral("J")) : db_.dialect().JsonValue(QStringLiteral("J")),
                 db_.dialect().CastType(type));
    }
    return QStringLiteral("CAST(%1 AS %2)").arg(db_.dialect().JsonElement(QStringLiteral("J"), index), db_.dialect().CastType(type));
}

QString BulkWrite::Rows() const {
    return Pairs() ? db_.dialect().JsonPairs(QStringLiteral("J")) : db_.dialect().JsonRows(QStringLiteral("J"));
}

// On the embedded engine a statement prepared once and run per row is the quickest way in; a
// server takes the rows as one value in one statement.
bool BulkWrite::WriteRowByRow(bool update) {
    QStringList keyMatch;
    for (const Column& c : keys_) keyMatch << QStringLiteral("%1 = ?").arg(c.name);
    QString sql;
    if (update) {
        QStringList sets;
        for (const Column& c : values_) sets << QStringLiteral("%1 = ?").arg(c.name);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(table_, sets.join(QStringLiteral(", ")), keyMatch.join(QStringLiteral(" AND ")));
    } else {
        QStringList names;
        for (const auto* group : {&keys_, &values_})
            for (const Column& c : *group) names << c.name;
        sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4)")
                  .arg(table_, names.join(QStringLiteral(", ")),
                       QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
                       keyMatch.join(QStringLiteral(" AND ")));
    }
    std::unique_ptr<EngineStatement> statement = EngineStatement::On(db_, sql);
    // When EngineStatement yields no statement, false sends the caller to the single JSON
    // statement, and rows_ is left for it.
    if (!statement) return false;
    const int keys = static_cast<int>(keys_.size());
    for (const QVariantList& row : rows_) {
        const int width = static_cast<int>(row.size());
        // An update binds the values first, then the keys; an insert the whole row, then the keys.
        for (int i = 0; i < width; ++i) {
            // With one key and two values the row is [k, v1, v2] and the SQL reads SET a = ?, b =
            // ? WHERE k = ?, so k goes to position 2, v1 to 0 and v2 to 1.
            const int at = update ? (i < keys ? width - keys + i : i - keys) : i;
            statement->Bind(at, row[i]);
        }
        if (!update)
            for (int i = 0; i < keys; ++i) statement->Bind(width + i, row[i]);
        statement->Step();
    }
    rows_.clear();
    return true;
}

void BulkWrite::Update() {
    if (rows_.empty()) return;
    if (WriteRowByRow(true)) return;
    QStringList sets;
    // In each JSON row the value fields follow the keys, so their indices start at the key count.
    int index = static_cast<int>(keys_.size());
    for (const Column& c : values_) sets << QStringLiteral("%1 = %2").arg(c.name, Field(index++, c.type));
    QStringList match;
    index = 0;
    for (const Column& c : keys_) match << QStringLiteral("%1.%2 = %3").arg(table_, c.name, Field(index++, c.type));
    // The whole batch is bound as one string parameter that Rows() unpacks under the alias J.
    db_.Exec(QStringLiteral("UPDATE %1 SET %2 FROM %3 WHERE %4")
                 .arg(table_, sets.join(QStringLiteral(", ")), Rows(),
                      match.join(QStringLiteral(" AND "))),
             {QString::fromUtf8(Json())});
    rows_.clear();
}

void BulkWrite::InsertMissing() {
    if (rows_.empty()) return;
    if (WriteRowByRow(false)) return;
    QStringList names;
    QStringList fields;
    int index = 0;
    for (const auto* group : {&keys_, &values_}) {
        for (const Column& c : *group) {
            names << c.name;
            fields << Field(index++, c.type);
        }
    }
    QStringList match;
    index = 0;
    // The target is aliased T in the subquery so its key columns are told apart from the unpacked
    // row fields.
    for (const Column& c : keys_) match << QStringLiteral("T.%1 = %2").arg(c.name, Field(index++, c.type));
    db_.Exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE NOT EXISTS (SELECT 1 FROM %1 T WHERE %5)")
                 .arg(table_, names.join(QStringLiteral(", ")), fields.join(QStringLiteral(", ")),
                      Rows(), match.join(QStringLiteral(" AND "))),
             {QString::fromUtf8(Json())});
    rows_.clear();
}

}  // namespace vantora
