/*
 * Finds which of the expected indexes a database lacks and gathers statistics for tables. Index
 * names compare in lower case on both sides, so a difference in letter case does not count as
 * missing.
 */
#include "data/IndexUpkeep.h"

#include <QSqlQuery>

#include "data/Database.h"

namespace vantora {

QSet<QString> IndexNames(Database& db) {
    QSet<QString> names;
    QSqlQuery q = db.Exec(db.dialect().IndexNamesSql());
    while (q.next()) names.insert(q.value(0).toString().toLower());
    return names;
}

QStringList MissingIndexes(Database& db, const std::vector<IndexSql>& indexes) {
    const QSet<QString> present = IndexNames(db);
    QStringList missing;
    for (const IndexSql& index : indexes)
        if (!present.contains(index.name.toLower())) missing << index.name;
    return missing;
}

void GatherStatistics(Database& db, const QStringList& tables) {
    for (const QString& table : tables) {
        const QString gather = db.dialect().GatherStatisticsSql(table);
        // An empty statement means the engine gathers none, as on SQLite.
        if (!gather.isEmpty()) db.Exec(gather);
    }
}

}  // namespace vantora
