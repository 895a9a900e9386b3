#include <QSqlQuery>

#include "data/Schema.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class AccountIndexes : public DbTest {
protected:
    QStringList IndexesOfCustAcc() {
        QStringList names;
        QSqlQuery q = db().Exec(IsPostgres()
                                    ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                                                     "AND tablename = 'custacc'")
                                    : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'CustAcc'"));
        while (q.next()) names << q.value(0).toString().toLower();
        return names;
    }
    QString FillFactor() {
        if (!IsPostgres()) return QString();
        return db().Scalar(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = 'custacc'::regclass"))
            .toString();
    }
};

// Account lines are indexed only where they are searched: by deal, customer and date, and the few
// down-payment lines by their kind; on PostgreSQL their pages keep room for a rewritten balance.
TEST_F(AccountIndexes, NewAndUpgradedDatabasesIndexOnlyWhatIsSearched) {
    const auto check = [&] {
        const QStringList names = IndexesOfCustAcc();
        EXPECT_FALSE(names.contains(QStringLiteral("ix_custacc_loc"))) << names.join(u' ').toStdString();
        EXPECT_FALSE(names.contains(QStringLiteral("ix_custacc_pymid"))) << names.join(u' ').toStdString();
        for (const char* kept : {"ix_custacc_dlid_vno", "ix_custacc_cid", "ix_custacc_vdate", "ix_custacc_downpayment"})
            EXPECT_TRUE(names.contains(QLatin1String(kept))) << kept;
        if (IsPostgres()) EXPECT_EQ(FillFactor(), QStringLiteral("fillfactor=50"));
    };
    check();

    // A database of the version before, with the old indexes and full pages.
    db().Exec(QStringLiteral("DROP INDEX IX_CustAcc_DownPayment"));
    db().Exec(QStringLiteral("CREATE INDEX IX_CustAcc_LOC ON CustAcc (LOC)"));
    db().Exec(QStringLiteral("CREATE INDEX IX_CustAcc_PyMID ON CustAcc (PyMID)"));
    if (IsPostgres()) db().Exec(QStringLiteral("ALTER TABLE CustAcc RESET (fillfactor)"));
    const QString pagesBefore = IsPostgres() ? db().Scalar(QStringLiteral("SELECT relfilenode FROM pg_class WHERE oid = 'custacc'::regclass")).toString() : QString();
    db().Exec(QStringLiteral("UPDATE SchemaVersion SET Version = 2"));
    AddCustomer(1);
    AddDeal(1, 1, 1);
    AddLine(1, 1, 0, M("11200"), Money());

    const UpgradeReport report = Restart();
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(u'\n').toStdString();
    EXPECT_EQ(report.versionAfter, kSchemaVersion);
    EXPECT_FALSE(report.balancesRecomputed);  // an index change needs no recomputation at start
    check();
    if (IsPostgres())  // the rows were written again, so that they have the room too
        EXPECT_NE(db().Scalar(QStringLiteral("SELECT relfilenode FROM pg_class WHERE oid = 'custacc'::regclass")).toString(), pagesBefore);
    // The start-up clean-up of down-payment lines finds them through the partial index.
    if (!IsPostgres()) {
        QStringList plan;
        QSqlQuery q = db().Exec(QStringLiteral("EXPLAIN QUERY PLAN DELETE FROM CustAcc WHERE LOC=1"));
        while (q.next()) plan << q.value(3).toString();
        EXPECT_TRUE(plan.join(u' ').contains(QStringLiteral("IX_CustAcc_DownPayment"))) << plan.join(u' ').toStdString();
    }
}

}  // namespace
