/*
 * Exercises the startup upgrade through the DbTest fixture. Each test shapes the database, calls
 * Restart() and checks both the UpgradeReport it returns and the tables, views and rows left
 * behind. Tests that imitate an older database drop views, tables and columns by hand so the
 * upgrade has something to rebuild. They then restart once more to show that a second run changes
 * nothing. The two OpenDatabase tests skip the fixture and call Database::Open and OpenAndUpgrade
 * directly on their own temporary folder.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "app/RightKeys.h"
#include "app/Startup.h"
#include "data/DataAccess.h"
#include "data/Schema.h"
#include "data/Views.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

// Adds to DbTest a way to drop single tables, so a test can imitate a database made before those
// tables existed.
class Upgrade : public DbTest {
protected:
    // Takes the database back to before a table existed.
    void DropTable(const char* table) {
        // On PostgreSQL, CASCADE also drops the objects that depend on the table, such as views,
        // which would otherwise block the drop; the other dialect gets the plain statement.
        db().Exec(QStringLiteral("DROP TABLE %1%2").arg(QLatin1String(table), IsPostgres() ? QStringLiteral(" CASCADE") : QString()));
    }
};

// A freshly created database must hold every schema table and stored view, every view must be
// selectable without error, and the seed rows must be present.
TEST_F(Upgrade, NewDatabaseHasEveryTableViewAndSeedRow) {
    for (const TableDef& table : SchemaTables()) EXPECT_TRUE(db().TableExists(QLatin1String(table.name))) << table.name;
    for (const ViewDef& view : StoredViews()) {
        EXPECT_TRUE(db().ViewExists(QLatin1String(view.name))) << view.name;
        EXPECT_NO_THROW(db().Exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(view.name)))) << view.name;
    }
    QStringList groups;
    // Sysop is seeded with exactly these NBR values; joining them in ascending order makes a
    // missing or extra row fail in one comparison.
    QSqlQuery q = db().Exec(QStringLiteral("SELECT NBR FROM Sysop ORDER BY NBR"));
    while (q.next()) groups << q.value(0).toString();
    EXPECT_EQ(groups.join(QLatin1Char(',')), QStringLiteral("1,2,3,4,6,10,11"));
    EXPECT_EQ(GetFieldValue(db(), QStringLiteral("Sysop"), QStringLiteral("Valu5"), QStringLiteral("NBR=2")).toString(), QStringLiteral("1"));
    EXPECT_EQ(GetFieldValue(db(), QStringLiteral("Sysop"), QStringLiteral("Valu1"), QStringLiteral("NBR=11")).toString(), QStringLiteral("02:00:00 PM"));
    // The NBR=6 setting is seeded with no Valu2 at all, so NULL is expected rather than an empty
    // string.
    EXPECT_TRUE(GetFieldValue(db(), QStringLiteral("Sysop"), QStringLiteral("Valu2"), QStringLiteral("NBR=6")).isNull());
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Formula"), QStringLiteral("FID IN (1,2)")), 2);
    EXPECT_EQ(GetFieldValue(db(), QStringLiteral("PRole"), QStringLiteral("RName"), QStringLiteral("RID=2")).toString(), QStringLiteral("Investor"));
    EXPECT_EQ(GetFieldValue(db(), QStringLiteral("PayMethods"), QStringLiteral("PayMethod"), QStringLiteral("PyMID=0")).toString(), QStringLiteral("No Transaction"));
    EXPECT_EQ(CountRecords(db(), QStringLiteral("ExpHD"), QStringLiteral("HID=0")), 1);
    // The first user starts with no password and one UserRights row per key in AllRightKeys, so
    // the row count equals the size of that list.
    EXPECT_TRUE(GetFieldValue(db(), QStringLiteral("USR"), QStringLiteral("PW"), QStringLiteral("UID=1")).isNull());
    EXPECT_EQ(CountRecords(db(), QStringLiteral("UserRights"), QStringLiteral("UID=1")), AllRightKeys().size());
    EXPECT_EQ(CountRecords(db(), QStringLiteral("UserRights"), QStringLiteral("UID=1 AND RightKey='RPT_SHR'")), 1);
    // Creating the database also creates the Database/Charts folder under the data directory.
    EXPECT_TRUE(QDir(DataDir()).exists(QStringLiteral("Database/Charts")));
}

// A restart on a database that is already current creates nothing, changes no schema, recomputes
// no balances and reports no steps done.
TEST_F(Upgrade, CurrentDatabaseDoesOnlyTheRepeatedSteps) {
    const UpgradeReport second = Restart();
    EXPECT_FALSE(second.createdNew);
    EXPECT_FALSE(second.schemaChanged);
    EXPECT_FALSE(second.balancesRecomputed);
    EXPECT_TRUE(second.done.isEmpty()) << second.done.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(second.versionAfter, kSchemaVersion);
    // "Database Update" recomputes the balances every time and changes nothing else.
    for (int run = 0; run < 2; ++run) {
        // Restart(true) takes the Database Update path; running it twice shows that the balance
        // recompute happens on every call and is the only step reported.
        const UpgradeReport update = Restart(true);
        EXPECT_TRUE(update.balancesRecomputed);
        EXPECT_EQ(update.done, QStringList{QStringLiteral("balances")});
    }
}

// A LOC 0 line of 11200 due and a LOC 1 line of 2000 received are added; after the upgrade no LOC
// 1 line remains and the customer balance is the 11200 alone.
TEST_F(Upgrade, DownPaymentLinesGoAndBalancesFollow) {
    AddCustomer(1);
    AddDeal(1, 1, 1);
    AddLine(1, 1, 0, M("11200"), Money());
    AddLine(1, 1, 1, Money(), M("2000"));
    const UpgradeReport report = Restart();
    EXPECT_TRUE(report.balancesRecomputed);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("CustAcc"), QStringLiteral("LOC=1")), 0);
    EXPECT_EQ(Money::FromDb(GetFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("Balance"), QStringLiteral("CID=1"))), M("11200"));
    // Flagging the balances as untrusted makes the next restart recompute them once; the restart
    // after that finds them trusted and skips the work.
    MarkBalancesUntrusted(db());
    EXPECT_TRUE(Restart().balancesRecomputed);
    EXPECT_FALSE(Restart().balancesRecomputed);
}

TEST_F(Upgrade, OlderDatabaseGetsTheMissingTablesRolesAndSplits) {
    // A database from before roles, the message log and the supplier books.
    db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, Status) VALUES (1, 'Aslam', 1), (2, 'Bilal', 1), (3, 'Chand', 1)"));
    db().Exec(QStringLiteral("INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES "
                             "('2025-01-01 00:00:00', 1, ?, 0), ('2025-01-01 00:00:00', 2, ?, 0), ('2025-01-01 00:00:00', 3, ?, ?)"),
              {M("60000").ToDb(), M("30000").ToDb(), M("20000").ToDb(), M("10000").ToDb()});
    AddCustomer(1);
    AddDeal(1, 1, 1);
    // This 933 LOC 2 recovery is inserted with no principal, so the upgrade has to split it.
    const qint64 recovery = AddLine(1, 1, 2, Money(), M("933"));
    db().Exec(QStringLiteral("INSERT INTO InvM (CID, dat, Disc, DLID) VALUES (1, '2025-01-01 00:00:00', 0, 0)"));
    const auto& views = StoredViews();
    // Views are dropped last to first, so each view goes before any earlier view it may select
    // from.
    for (auto it = views.rbegin(); it != views.rend(); ++it) db().Exec(db().dialect().DropView(QLatin1String(it->name)));
    DropTable("SuppAcc");
    DropTable("Suppliers");
    DropTable("WhatsAppLog");
    DropTable("SchemaVersion");
    // Role ids are cleared before PRole goes, so the upgrade must assign them again after
    // recreating the table.
    db().Exec(QStringLiteral("UPDATE ShareHolders SET RID=NULL"));
    DropTable("PRole");
    // The index on InvM.SID is dropped first because SQLite will not drop a column that an index
    // still uses.
    db().Exec(QStringLiteral("DROP INDEX IX_InvM_SID"));
    db().Exec(QStringLiteral("ALTER TABLE InvM DROP COLUMN SID"));
    db().Exec(QStringLiteral("ALTER TABLE ShareHolders DROP COLUMN ProfitPct"));

    const UpgradeReport report = Restart();
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(QLatin1Char('\n')).toStdString();
    // With SchemaVersion dropped, the starting version reads as 0.
    EXPECT_EQ(report.versionBefore, 0);
    EXPECT_EQ(report.versionAfter, kSchemaVersion);
    for (const char* table : {"Suppliers", "SuppAcc", "PRole", "WhatsAppLog", "SchemaVersion"}) EXPECT_TRUE(db().TableExists(QLatin1String(table))) << table;
    // The re-added SID column is filled with 0 on the existing invoice.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("InvM"), QStringLiteral("SID=0")), 1);
    // After the upgrade holder 1 carries role 1 and the other two holders role 2, and PRole holds
    // exactly two rows.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("ShareHolders"), QStringLiteral("RID=1 AND SHID=1")), 1);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("ShareHolders"), QStringLiteral("RID=2")), 2);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("PRole"), QString()), 2);
    // Capital 60000, 30000 and 10000 of 100000.
    QSqlQuery pct = db().Exec(QStringLiteral("SELECT ProfitPct FROM ShareHolders ORDER BY SHID"));
    // Percentages come from net capital (holder 3 counts 20000 − 10000), and EXPECT_NEAR allows
    // for rounding in the stored value.
    for (double expected : {60.0, 30.0, 10.0}) {
        ASSERT_TRUE(pct.next());
        EXPECT_NEAR(pct.value(0).toDouble(), expected, 1e-4);
    }
    // The 933 recovery gets a principal of 833.33, which leaves 99.67 as profit.
    EXPECT_EQ(Money::FromDb(GetFieldValue(db(), QStringLiteral("CustAcc"), QStringLiteral("Principal"), QStringLiteral("VNo=?"), {recovery})), M("833.33"));
    for (const ViewDef& view : StoredViews()) EXPECT_TRUE(db().ViewExists(QLatin1String(view.name))) << view.name;
    // A further restart finds no schema work left to do.
    EXPECT_FALSE(Restart().schemaChanged);
}

// Holders with no ShareCapital rows have no total to divide by, so both ProfitPct values must stay
// NULL.
TEST_F(Upgrade, RolesWithoutCapitalLeavePercentagesEmpty) {
    db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, Status) VALUES (1, 'Aslam', 1), (2, 'Bilal', 1)"));
    // Emptying SchemaVersion makes the upgrade run its steps again.
    db().Exec(QStringLiteral("DELETE FROM SchemaVersion"));
    DropTable("PRole");
    const UpgradeReport report = Restart();
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(CountRecords(db(), QStringLiteral("ShareHolders"), QStringLiteral("ProfitPct IS NULL")), 2);
}

TEST_F(Upgrade, FailedStepLeavesTheDatabaseUsableAndIsTriedAgain) {
    DropTable("WhatsAppLog");
    db().Exec(QStringLiteral("DELETE FROM SchemaVersion"));
    db().Exec(QStringLiteral("CREATE VIEW WhatsAppLog AS SELECT 1 AS LogID"));  // blocks the table's creation
    const UpgradeReport failed = Restart();
    ASSERT_FALSE(failed.failed.isEmpty());
    // A failure entry starts with the label of its step, here "message log".
    EXPECT_TRUE(failed.failed.first().startsWith(QStringLiteral("message log"))) << failed.failed.first().toStdString();
    // The version is not advanced to kSchemaVersion while a step has failed.
    EXPECT_LT(failed.versionAfter, kSchemaVersion);
    // The database stays writable after the failed step.
    AddCustomer(7, QStringLiteral("still works"));
    // Removing the blocking view lets the retried step create the table and finish the version.
    db().Exec(db().dialect().DropView(QStringLiteral("WhatsAppLog")));
    const UpgradeReport retried = Restart();
    EXPECT_TRUE(retried.failed.isEmpty()) << retried.failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(db().TableExists(QStringLiteral("WhatsAppLog")));
    EXPECT_EQ(retried.versionAfter, kSchemaVersion);
}

// Opening a plain text file as SQLite must throw a DbError that names the file, and must leave the
// file and its folder untouched.
TEST(OpenDatabase, FileThatIsNotADatabaseIsRefusedAndLeftAlone) {
    QTemporaryDir dir;
    const QString path = SqliteFileFor(dir.path());
    // The parent folder is made by hand because the file is written directly here and not through
    // OpenAndUpgrade.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray content("This is a letter to the supplier, not a database.\n");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    try {
        Database::Open(ConnectionSpec::Sqlite(path));
        FAIL() << "opened a text file";
    } catch (const DbError& e) {
        // The message must hold the absolute path with native separators.
        EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))) << e.text().toStdString();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
    // Only the original file remains in the folder, so the failed open left no side files beside
    // it.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Vantora_Data.accdb")});
}

// Opening a path that does not exist creates the Database folder and the file, and reports
// createdNew.
TEST(OpenDatabase, MissingFileIsCreatedWithItsFolders) {
    QTemporaryDir dir;
    StartupResult start = OpenAndUpgrade(ConnectionSpec::Sqlite(SqliteFileFor(dir.path())), dir.path());
    EXPECT_TRUE(start.upgrade.createdNew);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Database/Vantora_Data.accdb"))));
}
