#include "data/DataAccess.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

#include "data/Database.h"

namespace vantora {
namespace {

const QString kListGap = QStringLiteral("      ");

QString WhereClause(const QString& condition) {
    return condition.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
}

// "VDate, VNo DESC" becomes "VDate DESC, VNo ASC": the last row first.
QString Reversed(const QString& order) {
    QStringList parts;
    for (QString part : order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        static const QRegularExpression direction(QStringLiteral("\\s+(ASC|DESC)$"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = direction.match(part);
        const bool descending = match.hasMatch() && match.captured(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        if (match.hasMatch()) part.chop(match.capturedLength());
        parts << part + (descending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    return parts.join(QStringLiteral(", "));
}

// A look-up whose failure the caller takes as "no value". Inside a transaction it runs under a
// savepoint of its own: on PostgreSQL a failed statement would otherwise spoil the whole
// transaction and every later statement of the save.
std::optional<QVariant> TryScalar(Database& db, const QString& sql, const QVariantList& params) {
    if (db.transactionDepth() == 0) {
        try {
            return db.Scalar(sql, params);
        } catch (const DbError&) {
            return std::nullopt;
        }
    }
    Transaction lookUp(db);
    try {
        QVariant value = db.Scalar(sql, params);
        lookUp.Commit();
        return value;
    } catch (const DbError&) {
        lookUp.Rollback();
        return std::nullopt;
    }
}

}  // namespace

QVariant GetFieldValue(Database& db, const QString& table, const QString& column, const QString& condition,
                       const QVariantList& params) {
    return TryScalar(db, QStringLiteral("SELECT %1 FROM %2%3").arg(column, table, WhereClause(condition)), params)
        .value_or(QVariant());
}

qint64 CountRecords(Database& db, const QString& table, const QString& condition, const QVariantList& params) {
    const auto count = TryScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(table, WhereClause(condition)), params);
    return count ? count->toLongLong() : 0;
}

qint64 NextNumber(Database& db, const QString& table, const QString& column) {
    return db.Scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table)).toLongLong() + 1;
}

qint64 NextNumberWhere(Database& db, const QString& table, const QString& column, const QString& condition,
                       const QVariantList& params) {
    const auto largest =
        TryScalar(db, QStringLiteral("SELECT MAX(%1) FROM %2%3").arg(column, table, WhereClause(condition)), params);
    return largest ? largest->toLongLong() + 1 : 0;
}

QVariant LastFieldValue(Database& db, const QString& table, const QString& column, const QString& condition,
                        const QString& order, const QVariantList& params) {
    const QVariant value = db.Scalar(
        QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT 1").arg(column, table, WhereClause(condition), Reversed(order)),
        params);
    return value.isValid() ? value : QVariant(0);
}

bool TableExists(Database& db, const QString& name) { return db.TableExists(name); }

Money SumColumn(Database& db, const QString& sql, const QVariantList& params, SumOf kind) {
    QSqlQuery query = db.Exec(sql, params);
    Money total;
    while (query.next()) total += kind == SumOf::Money ? Money::FromDb(query.value(0)) : Money::FromDecimal(query.value(0));
    return total;
}

QString SumColumnText(Database& db, const QString& sql, const QVariantList& params, bool twoDecimals, SumOf kind) {
    const Money total = SumColumn(db, sql, params, kind);
    return twoDecimals ? total.FormatFixed2() : total.FormatNoGroup0();
}

Money DealRecoveredTotal(Database& db, qint64 dealId) {
    return Money::FromDb(db.Scalar(QStringLiteral("SELECT SUM(AmtRec) AS R FROM CustAcc WHERE DLID=? AND LOC IN (2,3)"),
                                   {dealId}));
}

QStringList FillList(Database& db, const QString& sql, const QVariantList& params, bool twoColumns, bool blankFirst) {
    QSqlQuery query = db.Exec(sql, params);
    QStringList items;
    while (query.next()) {
        QString item = query.value(0).toString();
        if (twoColumns) item += kListGap + query.value(1).toString();
        items << item;
    }
    if (!items.isEmpty() && blankFirst) items.prepend(QString(8, QLatin1Char(' ')));
    return items;
}

QString ListItemFirst(const QString& item) {
    const int gap = item.indexOf(kListGap);
    return (gap < 0 ? item : item.left(gap)).trimmed();
}

QString ListItemSecond(const QString& item) {
    const int gap = item.lastIndexOf(kListGap);
    return gap < 0 ? QString() : item.mid(gap + kListGap.size()).trimmed();
}

}  // namespace vantora
