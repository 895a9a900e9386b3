#include "data/ReportIndexes.h"

#include <QSet>
#include <QSqlQuery>
#include <vector>

#include "data/Database.h"

namespace vantora {
namespace {

struct IndexSql {
    QString name;
    QString table;
    QString sql;
};

std::vector<IndexSql> ReportIndexes(const Dialect& d) {
    std::vector<IndexSql> indexes;
    // The day of a date column, written exactly as the stored queries write it.
    auto day = [&](const char* name, const char* table, const char* column) {
        indexes.push_back({QLatin1String(name), QLatin1String(table),
                           QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 ((%3))")
                               .arg(QLatin1String(name), QLatin1String(table),
                                    d.DateOnly(QLatin1String(column)))});
    };
    day("IX_CustAcc_Day", "CustAcc", "VDate");
    day("IX_ShareCapital_Day", "ShareCapital", "TrDate");
    day("IX_SuppAcc_Day", "SuppAcc", "VDate");
    day("IX_BankTransactions_Day", "BankTransactions", "dat");
    day("IX_Expenses_Day", "Expenses", "dat");
    day("IX_Advances_Day", "Advances", "AdDate");
    day("IX_Payments_Day", "Payments", "PayDate");
    indexes.push_back({QStringLiteral("IX_CustAcc_Adjustment"), QStringLiteral("CustAcc"),
                       QStringLiteral("CREATE INDEX IF NOT EXISTS IX_CustAcc_Adjustment ON CustAcc "
                                      "(LOC) WHERE LOC = 3")});
    return indexes;
}

QSet<QString> IndexNames(Database& db) {
    QSet<QString> names;
    QSqlQuery q = db.Exec(db.dialect().IndexNamesSql());
    while (q.next()) names.insert(q.value(0).toString().toLower());
    return names;
}

}  // namespace

QStringList MissingReportIndexes(Database& db) {
    const QSet<QString> present = IndexNames(db);
    QStringList missing;
    for (const IndexSql& index : ReportIndexes(db.dialect()))
        if (!present.contains(index.name.toLower())) missing << index.name;
    return missing;
}

bool CreateReportIndexes(Database& db) {
    const QStringList missing = MissingReportIndexes(db);
    if (missing.isEmpty()) return false;
    QStringList tables;
    for (const IndexSql& index : ReportIndexes(db.dialect())) {
        if (!missing.contains(index.name)) continue;
        db.Exec(index.sql);
        if (!tables.contains(index.table)) tables << index.table;
    }
    // An index on an expression is planned well once the server has its statistics.
    for (const QString& table : tables) {
        const QString gather = db.dialect().GatherStatisticsSql(table);
        if (!gather.isEmpty()) db.Exec(gather);
    }
    return true;
}

}  // namespace vantora
