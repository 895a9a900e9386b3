/*
 * Tests Data_Backup and RestoreBackup end to end. A restore must give back exactly the backed-up
 * rows and keep the database it replaced as a dated copy, which can be restored in its turn.
 * Damaged, foreign or newer files are refused with the same text CheckBackup gives. A restore
 * stopped halfway by a lock must leave the database as it was. Each test compares whole-database
 * snapshots taken with the backup fixture.
 */
#include <QFileInfo>

#include "backup/Backup.h"
#include "backup/BackupError.h"
#include "backup/Restore.h"
#include "backup/ServerDumps.h"
#include "core/BackupFixture.h"

using namespace vantora;
using namespace vantora::test;

namespace {

const QDate kDay(2025, 3, 5);

class BackupRestore : public BackupTest {
  protected:
    // The fixed clock gives the kept copy a predictable name. Only the test that waits on another
    // workstation's lock lowers the lock timeout.
    RestoreRequest Request(int lockTimeoutMs = 10000) {
        return {DataDir(), QDateTime(kDay, QTime(15, 45, 10)), lockTimeoutMs, {}};
    }

    // Changes in many tables: rows gone, rows changed, rows new.
    void ChangeEverything() {
        // Deletes, updates and inserts in several tables, and adds a customer with a quote in the
        // name, so the restore has to undo each kind of change.
        db().Exec(QStringLiteral("DELETE FROM Customers WHERE CID=901"));
        db().Exec(QStringLiteral("UPDATE Deals SET Product='changed', FinAmt=? WHERE DLID=902"),
                  {M("12.5").ToDb()});
        db().Exec(QStringLiteral("DELETE FROM DealInvestorLedger WHERE SHID=902"));
        db().Exec(QStringLiteral("INSERT INTO DealInvestorLedger (DLID, SHID, Invested, Recovered, "
                                 "Profit, Balance) VALUES (903, 901, ?, 0, 0, 0)"),
                  {M("77").ToDb()});
        db().Exec(QStringLiteral("UPDATE Sysop SET Valu2='Another name' WHERE NBR=1"));
        AddCustomer(5, QStringLiteral("O'Brien"));
    }

    void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Kept copies are found by the name prefix a restore gives them.
    QStringList KeptCopies() {
        return QDir(Folder()).entryList({QStringLiteral("Before restore*")}, QDir::Files);
    }
};

}  // namespace

TEST_F(BackupRestore, ABackupRestoredOverAChangedDatabaseGivesBackExactlyItsRows) {
    FillEveryTable();
    const QStringList backedUp = Snapshot();
    const QString backup = Data_Backup(db(), {kDay, {}});
    ChangeEverything();
    const QStringList changed = Snapshot();
    ASSERT_NE(changed, backedUp);

    // Request uses the fixed clock, so the kept copy is named after that time.
    const RestoreResult restored = RestoreBackup(db(), backup, Request());
    EXPECT_EQ(Snapshot(), backedUp);
    EXPECT_TRUE(restored.upgrade.failed.isEmpty())
        << restored.upgrade.failed.join(QLatin1Char('\n')).toStdString();

    // The database as it was is kept, checked, and gives back the changed rows in its turn.
    EXPECT_EQ(QFileInfo(restored.keptAs).fileName(),
              QStringLiteral("Before restore 2025-03-05 15-45-10.accdb"));
    EXPECT_FALSE(CheckBackup(db(), restored.keptAs).has_value());
    RestoreRequest later = Request();
    // A minute later, so the second kept copy gets a name different from the first.
    later.now = later.now.addSecs(60);
    RestoreBackup(db(), restored.keptAs, later);
    EXPECT_EQ(Snapshot(), changed);

    // The reopened connection saves as before.
    AddCustomer(6);
    EXPECT_EQ(Count(QStringLiteral("Customers"), QStringLiteral("CID=6")), 1);
}

TEST_F(BackupRestore, DamagedForeignOrNewerBackupsAreRefusedAndTheDatabaseIsUnchanged) {
    FillEveryTable();
    const QString good = Data_Backup(db(), {kDay, {}});
    const QByteArray bytes = ReadFile(good);
    ASSERT_GT(bytes.size(), 10000);

    // A backup written by a newer program.
    db().Exec(QStringLiteral("UPDATE SchemaVersion SET Version=?"), {kSchemaVersion + 1});
    const QString newer = Data_Backup(db(), {kDay.addDays(-1), {}});
    db().Exec(QStringLiteral("UPDATE SchemaVersion SET Version=?"), {kSchemaVersion});

    // Another program's data, or this program's data of another server schema.
    const QString foreign = InFolder(QStringLiteral("2025-03-01.accdb"));
    // On the server, a foreign backup is a dump of a separately upgraded schema, which is dropped
    // again afterwards. On SQLite it is a database file holding an unrelated table.
    if (IsPostgres()) {
        ConnectionSpec elsewhere = connection_;
        elsewhere.schema += QStringLiteral("_b");
        {
            std::unique_ptr<Database> other = Database::Open(elsewhere);
            UpgradeOptions options;
            options.backupFolder = Folder();
            RunUpgrade(*other, options);
            DumpSchema(elsewhere, elsewhere.schema, foreign);
            other->Exec(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(elsewhere.schema));
        }
    } else {
        std::unique_ptr<Database> other = Database::Open(ConnectionSpec::Sqlite(foreign));
        other->Exec(QStringLiteral("CREATE TABLE Accounts (id INTEGER)"));
    }

    // Garbage over table pages of the file, or over the compressed rows at the end of a dump.
    QByteArray garbled = bytes;
    // In the file, from the start of a page, so that the page itself is spoiled and not only room
    // it leaves free.
    const int from = IsPostgres() ? bytes.size() - 2100 : bytes.size() / 3 / 4096 * 4096;
    // Overwrites 2048 bytes with a pattern that changes with each position.
    for (int i = from; i < from + 2048; ++i) garbled[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    struct Case {
        const char* what;
        QString file;
    };
    const QString cut = InFolder(QStringLiteral("2025-02-01.accdb"));
    const QString spoiled = InFolder(QStringLiteral("2025-02-02.accdb"));
    const QString text = InFolder(QStringLiteral("2025-02-03.accdb"));
    // Half a file, garbled contents and plain text cover a truncated file, a corrupted one and a
    // file of no known format.
    WriteFile(cut, bytes.left(bytes.size() / 2));
    WriteFile(spoiled, garbled);
    WriteFile(text, QByteArrayLiteral("these are not the data you are looking for\n"));
    const Case cases[] = {{"cut short", cut},
                          {"garbage over its contents", spoiled},
                          {"a text file", text},
                          {"written by a newer program", newer},
                          {"not this database's", foreign}};

    const QStringList before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // CheckBackup must refuse each file, and RestoreBackup must throw the same refusal text
        // without touching the database or keeping a copy.
        const std::optional<Refusal> refusal = CheckBackup(db(), c.file);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->title, QStringLiteral("Restore"));
        try {
            RestoreBackup(db(), c.file, Request());
            ADD_FAILURE() << "restored";
        } catch (const BackupError& e) {
            EXPECT_EQ(e.refusal().text, refusal->text);
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(KeptCopies().isEmpty());  // refused before anything was done
    }
    EXPECT_FALSE(CheckBackup(db(), good).has_value());
}

TEST_F(BackupRestore, ARestoreThatFailsHalfwayLeavesTheDatabaseAsItWas) {
    FillEveryTable();
    const QString backup = Data_Backup(db(), {kDay, {}});
    ChangeEverything();
    const QStringList changed = Snapshot();
    {
        // Another workstation is in the middle of its work on the customers and does not let go.
        std::unique_ptr<Database> other = Database::Open(connection_);
        // The open transaction keeps the other connection's lock until rollback: on the server
        // through an explicit table lock, on SQLite through a write that takes the write lock.
        Transaction busy(*other);
        if (IsPostgres()) {
            other->Exec(QStringLiteral("LOCK TABLE Customers IN ACCESS SHARE MODE"));
        } else {
            other->Exec(QStringLiteral("UPDATE Customers SET CName=CName WHERE CID=5"));
        }
        try {
            // A 300 ms lock timeout makes the restore give up quickly.
            RestoreBackup(db(), backup, Request(300));
            ADD_FAILURE() << "restored under another workstation's lock";
        } catch (const BackupError& e) {
            EXPECT_EQ(e.refusal().title, QStringLiteral("Restore"));
            EXPECT_TRUE(e.refusal().text.startsWith(
                QStringLiteral("The backup was not restored; the database is as it was.")))
                << e.refusal().text.toStdString();
        }
        // The rollback releases the lock before the other connection is closed at the end of the
        // block.
        busy.Rollback();
    }
    // Every changed row is still there, so no part of the failed restore was kept.
    EXPECT_EQ(Snapshot(), changed);
    AddCustomer(6);  // and the connection still works
    EXPECT_EQ(Count(QStringLiteral("Customers"), QStringLiteral("CID=6")), 1);
}
