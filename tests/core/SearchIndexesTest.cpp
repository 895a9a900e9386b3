// The searches read indexes that a new database has and an older one gains at its next start.
#include <QSqlQuery>

#include "data/SearchIndexes.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Customers.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class SearchIndexes : public DbTest {
  protected:
    // The plan of the statement's first page. PostgreSQL cannot prepare an EXPLAIN, so there the
    // values are written into the text (they are this test's own).
    QString Plan(const Statement& s) {
        QVariantList params = s.params;
        params << 101 << 0;
        QString sql = s.sql + QStringLiteral(" LIMIT ? OFFSET ?");
        if (IsPostgres()) {
            for (const QVariant& value : params) {
                const QString literal =
                    value.typeId() == QMetaType::QString
                        ? QLatin1Char('\'') +
                              value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                              QLatin1Char('\'')
                        : value.toString();
                sql.replace(sql.indexOf(QLatin1Char('?')), 1, literal);
            }
            params.clear();
        }
        const QString explain = IsPostgres() ? QStringLiteral("EXPLAIN (COSTS OFF) ")
                                             : QStringLiteral("EXPLAIN QUERY PLAN ");
        QSqlQuery q = db().Exec(explain + sql, params);
        QStringList lines;
        while (q.next()) lines << q.value(IsPostgres() ? 0 : 3).toString();
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_F(SearchIndexes, AnOlderDatabaseGainsThemAtStart) {
    EXPECT_EQ(MissingSearchIndexes(db()), QStringList());
    AddCustomer(1, QStringLiteral("Ali"));
    db().Exec(QStringLiteral("DROP INDEX IX_Customers_Search"));
    if (IsPostgres()) db().Exec(QStringLiteral("DROP INDEX IX_Customers_Add1_Trgm"));
    EXPECT_TRUE(MissingSearchIndexes(db()).contains(QStringLiteral("IX_Customers_Search")));
    UpgradeReport report = Restart();
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(report.done.contains(QStringLiteral("search indexes")));
    EXPECT_EQ(MissingSearchIndexes(db()), QStringList());
    if (IsPostgres()) {
        // The statistics of the new index's expressions are there for the planner at once.
        EXPECT_GT(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stats WHERE "
                                             "schemaname=current_schema() AND "
                                             "tablename='ix_customers_search'"))
                      .toInt(),
                  0);
    }
    report = Restart();
    EXPECT_FALSE(report.done.contains(
        QStringLiteral("search indexes")));  // nothing to do once they are there
}

TEST_F(SearchIndexes, SearchesReadThem) {
    AddCustomer(1, QStringLiteral("Ali"));
    // On PostgreSQL the status filter is left to the statistics, which this small table lacks.
    const StatusFilter filter = IsPostgres() ? StatusFilter::All : StatusFilter::Active;
    const Statement all = CustomerSearch(db().dialect(), QString(), filter);
    const Statement typed = CustomerSearch(db().dialect(), QStringLiteral("ali r"), filter);
    const Statement guarantors = GuarantorSearch(db().dialect(), QStringLiteral("ali r"));
    if (!IsPostgres()) {
        // One pass over the search index in the grid's order, which stops with the page.
        for (const auto& [statement, index] :
             {std::pair{all, "COVERING INDEX IX_Customers_Search"},
              std::pair{typed, "COVERING INDEX IX_Customers_Search"},
              std::pair{guarantors, "COVERING INDEX IX_Guarantors_Search"}}) {
            const QString plan = Plan(statement);
            EXPECT_TRUE(plan.contains(QLatin1String(index))) << plan.toStdString();
            EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
        }
        return;
    }
    // Whatever the statistics say, each part of a search can be answered from an index: the order
    // index gives the rows sorted, and the name key and trigram indexes find the typed text.
    Transaction tx(db());
    db().Exec(QStringLiteral("SET LOCAL enable_seqscan = off"));
    QString plan = Plan(all);
    EXPECT_TRUE(plan.contains(QLatin1String("ix_customers_search"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("Sort"))) << plan.toStdString();
    db().Exec(QStringLiteral("SET LOCAL enable_indexscan = off"));
    for (const Statement& s : {typed, guarantors}) {
        plan = Plan(s);
        EXPECT_FALSE(plan.contains(QLatin1String("Seq Scan"))) << plan.toStdString();
        EXPECT_TRUE(plan.contains(QLatin1String("_trgm"))) << plan.toStdString();
    }
}

}  // namespace
