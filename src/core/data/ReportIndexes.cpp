/*
 * Lists the report indexes for the connection's dialect, asks MissingIndexes which of their names
 * the database lacks, creates only those and then has the statistics of the tables it touched
 * gathered. ReportIndexes is rebuilt on each call, so the dialect alone decides each statement's
 * text.
 */
#include "data/ReportIndexes.h"

#include <vector>

#include "data/Database.h"
#include "data/IndexUpkeep.h"

namespace vantora {
namespace {

std::vector<IndexSql> ReportIndexes(const Dialect& d) {
    std::vector<IndexSql> indexes;
    // The day of a date column, written exactly as the stored queries write it.
    auto day = [&](const char* name, const char* table, const char* column) {
        // The expression sits in its own parentheses, as an index on an expression needs;
        // IX_CustAcc_Day, for instance, indexes the DateOnly text of CustAcc's VDate.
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
    // The customer's name beside his number: a server finds the names of a month's lines in the
    // index alone.
    indexes.push_back({QStringLiteral("IX_Customers_CID_Name"), QStringLiteral("Customers"),
                       QStringLiteral("CREATE INDEX IF NOT EXISTS IX_Customers_CID_Name ON "
                                      "Customers (CID, CName)")});
    // A partial index that holds only the lines with LOC = 3.
    indexes.push_back({QStringLiteral("IX_CustAcc_Adjustment"), QStringLiteral("CustAcc"),
                       QStringLiteral("CREATE INDEX IF NOT EXISTS IX_CustAcc_Adjustment ON CustAcc "
                                      "(LOC) WHERE LOC = 3")});
    return indexes;
}

}  // namespace

QStringList MissingReportIndexes(Database& db) {
    return MissingIndexes(db, ReportIndexes(db.dialect()));
}

bool CreateReportIndexes(Database& db) {
    const QStringList missing = MissingReportIndexes(db);
    // Nothing missing means no statement runs and no statistics are gathered.
    if (missing.isEmpty()) return false;
    QStringList tables;
    for (const IndexSql& index : ReportIndexes(db.dialect())) {
        if (!missing.contains(index.name)) continue;
        db.Exec(index.sql);
        // Each table is listed once, so CustAcc, with two new indexes, has its statistics gathered
        // once.
        if (!tables.contains(index.table)) tables << index.table;
    }
    GatherStatistics(db, tables);
    return true;
}

}  // namespace vantora
