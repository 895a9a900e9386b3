#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace vantora {

class Database;

// An index the upgrade keeps: its name, its table and the statement that makes it.
struct IndexSql {
    QString name;
    QString table;
    QString sql;
    bool trigram = false;  // needs the server's trigram extension
};

// The names of the indexes the database has, in lower case.
QSet<QString> IndexNames(Database& db);
// The names of those of `indexes` the database lacks.
QStringList MissingIndexes(Database& db, const std::vector<IndexSql>& indexes);
// Has a server gather the statistics of the tables (nothing on the embedded file): an index on
// an expression is planned well only once it has them.
void GatherStatistics(Database& db, const QStringList& tables);

}  // namespace vantora
