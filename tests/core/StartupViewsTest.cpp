/*
 * Checks that a restart redefines a stored view only when its definition differs from the expected
 * one, and leaves current views untouched. The fixture fingerprints views by what a drop and
 * create changes: each view's catalog oid on the server, or the single schema_version counter in
 * the embedded file. Tests compare fingerprints across Restart calls. Columns confirms that a
 * rewritten view got back its full column list.
 */
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/Views.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

class StartupViews : public DbTest {
protected:
    // What changes whenever a view is dropped and created: its catalog row's identity on the
    // server; the schema's change counter in the embedded file.
    QMap<QString, QString> ViewIdentities() {
        QMap<QString, QString> ids;
        if (IsPostgres()) {
            QSqlQuery q = db().Exec(QStringLiteral(
                "SELECT c.relname, c.oid::text FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE c.relkind = 'v' AND n.nspname = current_schema()"));
            while (q.next()) ids.insert(q.value(0).toString(), q.value(1).toString());
        } else {
            ids.insert(QStringLiteral("schema_version"), db().Scalar(QStringLiteral("PRAGMA schema_version")).toString());
        }
        return ids;
    }
    int Columns(const QString& view) {
        // WHERE 1 = 0 returns no rows but still gives the record its columns, so the count is the
        // view's width without reading data.
        QSqlQuery q = db().Exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(view));
        return q.record().count();
    }
    void ReplaceView(const QString& view, const QString& sql) {
        db().Exec(db().dialect().DropView(view));
        db().Exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(view, sql));
    }
};

// The first restart settles the database, so the baseline is taken from a started state. Two
// further restarts must each report no failures and keep every fingerprint.
TEST_F(StartupViews, StartOfACurrentDatabaseLeavesEveryViewAlone) {
    Restart();
    const QMap<QString, QString> before = ViewIdentities();
    // An empty map would make the later equality pass trivially.
    ASSERT_FALSE(before.isEmpty());
    for (int i = 0; i < 2; ++i) {
        const UpgradeReport report = Restart();
        EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ViewIdentities(), before);
    }
}

TEST_F(StartupViews, AViewWhoseDefinitionChangedIsDefinedAgain) {
    const int cashBook = Columns(QStringLiteral("QCashBook"));
    const int deals = Columns(QStringLiteral("QDeals"));
    // Both widths must exceed one, so that the one-column replacements below differ from the real
    // definitions.
    ASSERT_GT(cashBook, 1);
    ASSERT_GT(deals, 1);
    // Views as an older program left them.
    ReplaceView(QStringLiteral("QCashBook"), QStringLiteral("SELECT 1 AS TrDate"));
    ReplaceView(QStringLiteral("QDeals"), QStringLiteral("SELECT DLID FROM Deals"));
    const UpgradeReport report = Restart();
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Columns(QStringLiteral("QCashBook")), cashBook);
    EXPECT_EQ(Columns(QStringLiteral("QDeals")), deals);
    // Every stored view must exist after the upgrade, not just the two that were replaced.
    for (const ViewDef& view : StoredViews()) EXPECT_TRUE(db().ViewExists(QLatin1String(view.name))) << view.name;
    // Once defined, left alone.
    const QMap<QString, QString> defined = ViewIdentities();
    Restart();
    EXPECT_EQ(ViewIdentities(), defined);
}
