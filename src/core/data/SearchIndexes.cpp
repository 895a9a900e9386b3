/*
 * Names, builds and maintains the indexes behind the customer and guarantor searches. One local
 * function renders the whole list for a dialect, and each public function filters it.
 * MissingSearchIndexes compares names only, so it renders with no trigram schema.
 * CreateSearchIndexes first tries to install the trigram extension, then renders again with the
 * schema it found, runs only the missing statements and gathers statistics for the tables it
 * touched. WithoutSearchOrderIndex takes its drop-and-recreate SQL from the same list.
 */
#include "data/SearchIndexes.h"

#include <vector>

#include "data/Database.h"
#include "data/IndexUpkeep.h"

namespace vantora {
namespace {

// trigramSchema only changes the SQL text of the trigram entries. Names and tables stay the same
// whatever it holds.
std::vector<IndexSql> SearchIndexes(const Dialect& d, const QString& trigramSchema) {
    std::vector<IndexSql> indexes;
    auto order = [&](const char* name, const char* table, const QStringList& keys,
                     const QStringList& shown) {
        indexes.push_back(
            {QLatin1String(name), QLatin1String(table),
             d.SearchOrderIndex(QLatin1String(name), QLatin1String(table), keys, shown)});
    };
    // The fourth field marks the entry as a trigram index, so callers can skip it when no trigram
    // schema is known.
    auto trigram = [&](const char* name, const char* table, const char* column) {
        indexes.push_back({QLatin1String(name), QLatin1String(table),
                           d.TrigramIndex(QLatin1String(name), QLatin1String(table),
                                          d.SearchKey(QLatin1String(column)), trigramSchema),
                           true});
    };
    // SearchKey may give an expression rather than the bare column. The comparison below tells the
    // two cases apart.
    const QString name = d.SearchKey(QStringLiteral("CName"));
    order("IX_Customers_Search", "Customers",
          {QStringLiteral("Balance DESC"), name, QStringLiteral("CID")},
          {QStringLiteral("Status"), QStringLiteral("Add1"), QStringLiteral("Add2"),
           QStringLiteral("Contact"), QStringLiteral("WAPN")});
    // Where the key is the column itself, its plain index finds the name's start.
    if (name != QLatin1String("CName")) order("IX_Customers_NameKey", "Customers", {name}, {});
    order("IX_Guarantors_Search", "Guarantors",
          {d.SearchKey(QStringLiteral("GName")), QStringLiteral("GNID")},
          {QStringLiteral("CNIC"), QStringLiteral("Contact"), QStringLiteral("WAPN"),
           QStringLiteral("\"Add\"")});
    // Trigram indexes are listed only for a dialect that has a query for locating the trigram
    // extension.
    if (!d.TrigramSchemaSql().isEmpty()) {
        trigram("IX_Customers_Add1_Trgm", "Customers", "Add1");
        trigram("IX_Customers_Add2_Trgm", "Customers", "Add2");
        trigram("IX_Customers_Contact_Trgm", "Customers", "Contact");
        trigram("IX_Customers_WAPN_Trgm", "Customers", "WAPN");
        trigram("IX_Guarantors_Add_Trgm", "Guarantors", "\"Add\"");
        trigram("IX_Guarantors_Contact_Trgm", "Guarantors", "Contact");
        trigram("IX_Guarantors_WAPN_Trgm", "Guarantors", "WAPN");
    }
    return indexes;
}

// Empty when the dialect has no such query, or when the query yields Null, since a Null QVariant
// converts to an empty string.
QString TrigramSchema(Database& db) {
    const QString sql = db.dialect().TrigramSchemaSql();
    return sql.isEmpty() ? QString() : db.Scalar(sql).toString();
}

}  // namespace

QStringList MissingSearchIndexes(Database& db) {
    return MissingIndexes(db, SearchIndexes(db.dialect(), QString()));
}

bool CreateSearchIndexes(Database& db) {
    const QStringList missing = MissingSearchIndexes(db);
    if (missing.isEmpty()) return false;
    QString schema = TrigramSchema(db);
    const QString install = db.dialect().InstallTrigramsSql();
    // The install runs in a Transaction of its own. If it fails with DbError, schema stays empty
    // and the loop below skips every trigram index.
    if (schema.isEmpty() && !install.isEmpty()) {
        // A user who may not install extensions searches those columns by scanning.
        try {
            Transaction attempt(db);
            db.Exec(install);
            attempt.Commit();
            schema = TrigramSchema(db);
        } catch (const DbError&) {
        }
    }
    QStringList tables;
    for (const IndexSql& index : SearchIndexes(db.dialect(), schema)) {
        // An index already present is skipped. A trigram index is also skipped while no schema is
        // known.
        if (!missing.contains(index.name) || (index.trigram && schema.isEmpty())) continue;
        db.Exec(index.sql);
        if (!tables.contains(index.table)) tables << index.table;
    }
    GatherStatistics(db, tables);
    // True only when at least one CREATE statement ran.
    return !tables.isEmpty();
}

void WithoutSearchOrderIndex(Database& db, const QString& index, const std::function<void()>& write) {
    // IndexNames is compared in lower case. On SQLite, or when the index is absent, nothing is
    // dropped.
    if (db.dialect().IsSqlite() || !IndexNames(db).contains(index.toLower())) {
        write();
        return;
    }
    // Only a non-trigram entry whose name matches without regard to case is dropped, written
    // around and created again from its own SQL.
    for (const IndexSql& made : SearchIndexes(db.dialect(), QString())) {
        if (made.name.compare(index, Qt::CaseInsensitive) != 0 || made.trigram) continue;
        db.Exec(QStringLiteral("DROP INDEX %1").arg(made.name));
        write();
        db.Exec(made.sql);
        return;
    }
    // A name that is not among the search indexes leaves every index in place.
    write();
}

}  // namespace vantora
