/*
 * Checks the daily backup of the database: one dated file per day, pruning of older copies, a copy
 * that keeps only committed data, failures that leave the day's file as it was, the age and list
 * of good backups, and how the backup folder setting is read. Each test works on the fixture's
 * database and backup folder. Tests that name a database file are skipped on a server. On a server
 * the backup is checked as a dump; on the embedded engine it is checked as a file.
 */
#include <QFileInfo>
#include <QSqlDatabase>
#include <QUuid>

#include "app/Startup.h"
#include "backup/Backup.h"
#include "backup/BackupError.h"
#include "backup/EngineFiles.h"
#include "backup/Restore.h"
#include "backup/ServerDumps.h"
#include "core/BackupFixture.h"
#include "data/SqliteFile.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// A fixed day, so the dated name the backup writes is known in advance: "2025-03-05.accdb".
const QDate kDay(2025, 3, 5);

// Gives bare names, not paths, of plain files only. A folder that happens to match the pattern is
// not listed.
QStringList AccdbFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.accdb")}, QDir::Files);
}

// Customers in a backup file of the embedded engine, read without touching it.
qint64 CustomersInFile(const QString& file) {
    // A fresh connection name, so this look-up never takes over or clashes with a connection the
    // code under test has open.
    const QString name = QUuid::createUuid().toString();
    qint64 count = -1;
    {
        // The block ends the connection and query before removeDatabase; a connection still in use
        // when it is removed draws a warning from Qt.
        QSqlDatabase look = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        look.setDatabaseName(file);
        // Read-only, so counting neither changes the backup nor leaves a journal file beside it
        // for the "-wal" check below.
        look.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (look.open()) {
            QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM Customers"), look);
            // The count stays -1 if the file will not open or has no Customers table, so an
            // expected count of 2 fails plainly.
            if (q.next()) count = q.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

}  // namespace

TEST_F(BackupTest, TwoBackupsOnOneDayLeaveOneDatedFileThatOpensAndPassesItsCheck) {
    AddCustomer(1);
    // Customer 1 is in the first copy and customer 2 only in the second, so the count below shows
    // which copy survived.
    const QString first = Data_Backup(db(), {kDay, {}});
    AddCustomer(2);
    const QString second = Data_Backup(db(), {kDay, {}});
    EXPECT_EQ(first, second);
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("2025-03-05.accdb"));
    EXPECT_EQ(AccdbFiles(Folder()),
              QStringList{QStringLiteral("2025-03-05.accdb")});  // the work copy is gone too
    if (IsPostgres()) {
        EXPECT_EQ(DumpProblems(second), QString());
        const DumpContent content = ReadDump(second);
        EXPECT_TRUE(content.vantora);
        EXPECT_EQ(content.schema, connection_.schema);
        EXPECT_EQ(content.version, kSchemaVersion);
    } else {
        EXPECT_EQ(IntegrityProblems(second), QString());
        // The second argument is passed as the test finds it; only the kind and schema version of
        // the result are checked.
        const SqliteFileContent content = InspectSqliteFile(second, 1000);
        EXPECT_EQ(content.kind, SqliteFileContent::Vantora);
        EXPECT_EQ(content.version, kSchemaVersion);
        EXPECT_EQ(CustomersInFile(second), 2);  // the later backup of the day is the one kept
        // One file of its own: no log of the source's journal mode beside it.
        EXPECT_FALSE(QFile::exists(second + QStringLiteral("-wal")));
    }
    // No value back from CheckBackup means the file passed.
    EXPECT_FALSE(CheckBackup(db(), second).has_value());
}

TEST_F(BackupTest, ABackupOnDayDDeletesTheCopiesOfD7ToD365AndKeepsTheRest) {
    // Dated files for D-1 through D-400, one for the day after D, and a name that is no date. All
    // must survive except the pruned ones.
    for (int days = 1; days <= 400; ++days) PutFile(DatedBackupName(kDay.addDays(-days)));
    PutFile(DatedBackupName(kDay.addDays(1)));
    PutFile(QStringLiteral("notes.accdb"));
    Data_Backup(db(), {kDay, {}});
    for (int days = 1; days <= 400; ++days) {
        // For example D-6 and D-366 stay, while D-7 and D-365 go.
        const bool pruned = days >= 7 && days <= 365;
        EXPECT_EQ(QFile::exists(InFolder(DatedBackupName(kDay.addDays(-days)))), !pruned)
            << "D-" << days;
    }
    EXPECT_TRUE(QFile::exists(InFolder(DatedBackupName(kDay))));
    EXPECT_TRUE(QFile::exists(InFolder(DatedBackupName(kDay.addDays(1)))));
    EXPECT_TRUE(QFile::exists(InFolder(QStringLiteral("notes.accdb"))));
}

TEST_F(BackupTest, TheCopyIsTheDatabaseAsCommittedWhileASaveIsUnderWay) {
    AddCustomer(1);
    const QStringList committed = Snapshot();
    QString file;
    {
        // Another save is half done while the backup runs: the backup neither waits for it nor
        // takes any of it.
        std::unique_ptr<Database> other = Database::Open(connection_);
        // This connection's insert of customer 7 is still uncommitted while the backup runs on the
        // fixture's connection.
        Transaction saving(*other);
        other->Exec(QStringLiteral(
            "INSERT INTO Customers (CID, CName, Balance, Status) VALUES (7, 'Half saved', 0, 1)"));
        file = Data_Backup(db(), {kDay, {}});
        // The rollback comes only after the backup, so the copy was taken while the save was open.
        saving.Rollback();
    }
    // Customer 8 is added after the backup, so the restore must remove it. The snapshot then holds
    // customer 1 only.
    AddCustomer(8);
    RestoreBackup(db(), file, {DataDir(), QDateTime(kDay, QTime(12, 0)), 10000, {}});
    EXPECT_EQ(Snapshot(), committed);
}

TEST_F(BackupTest, AFailedCopyLeavesTheDaysBackupAsItWas) {
    const QString dated = Data_Backup(db(), {kDay, {}});
    // The bytes of the day's good backup, compared byte for byte after the failed attempt.
    const QByteArray kept = [&] {
        QFile f(dated);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(kept.isEmpty());
    // The work copy's place is taken by a folder: the copy cannot be written.
    ASSERT_TRUE(QDir(Folder()).mkdir(QLatin1String(kBackupCopyName)));
    // A new customer: had the failed run overwritten the dated file anyway, its bytes would
    // differ.
    AddCustomer(3);
    try {
        Data_Backup(db(), {kDay, {}});
        FAIL() << "the backup did not fail";
    } catch (const BackupError& e) {
        EXPECT_EQ(e.refusal().title, QStringLiteral("Database Backup"));
        EXPECT_EQ(e.refusal().icon, Icon::Warning);
    }
    QFile again(dated);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), kept);
}

TEST_F(BackupTest, AMissingDatabaseFileStopsTheBackupWithItsMessage) {
    if (IsPostgres()) GTEST_SKIP() << "a server has no database file";
    const QString file = connection_.sqliteFile;
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".away")));
    try {
        Data_Backup(db(), {kDay, {}});
        ADD_FAILURE() << "the backup did not stop";
    } catch (const BackupError& e) {
        EXPECT_EQ(e.refusal().title, QStringLiteral("Backup"));
        EXPECT_EQ(e.refusal().text, QStringLiteral("Database file not found."));
        EXPECT_EQ(e.refusal().icon, Icon::Warning);
    }
    // The file goes back before the folder is checked, so the fixture finds its database again
    // even if that check fails.
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".away"), file));
    EXPECT_TRUE(AccdbFiles(Folder()).isEmpty());
}

TEST_F(BackupTest, TheAgeOfTheLastGoodBackupAndTheListOfBackups) {
    // With no backup at all there is no age, the backup counts as overdue and a warning is given.
    EXPECT_FALSE(BackupAgeSeconds(Folder(), QDateTime::currentDateTime()).has_value());
    EXPECT_TRUE(BackupOverdue(Folder(), QDateTime::currentDateTime()));
    EXPECT_TRUE(BackupWarning(Folder(), QDateTime::currentDateTime()).has_value());

    // An older dated file of 10 bytes. It must not be taken as the last good one once today's
    // exists.
    PutFile(DatedBackupName(kDay.addDays(-2)), QByteArray(10, 'x'));
    const QString dated = Data_Backup(db(), {kDay, {}});
    PutFile(BeforeRestoreName(QDateTime(kDay, QTime(9, 30))),
            QByteArray(20, 'y'));  // newer, but no daily backup
    // A name in date form that is no real date, and a name with no date. Neither is listed below.
    PutFile(QStringLiteral("2025-13-45.accdb"));
    PutFile(QStringLiteral("Vantora_Data.accdb"));

    const std::optional<BackupFile> last = LastGoodBackup(Folder());
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->path, dated);
    // The age is measured from the file's modification time, so each moment below is that time
    // plus an offset.
    const QDateTime made = QFileInfo(dated).lastModified();
    EXPECT_EQ(BackupAgeSeconds(Folder(), made.addSecs(3600)), std::optional<qint64>(3600));
    // The overdue limit lies between 47 and 49 hours after the last good backup.
    EXPECT_FALSE(BackupOverdue(Folder(), made.addSecs(47 * 3600)));
    EXPECT_TRUE(BackupOverdue(Folder(), made.addSecs(49 * 3600)));
    EXPECT_FALSE(BackupWarning(Folder(), made.addSecs(47 * 3600)).has_value());
    // Three days and one minute after the backup, the warning speaks of "3 days ago".
    const std::optional<QString> warning =
        BackupWarning(Folder(), made.addSecs(3 * 24 * 3600 + 60));
    ASSERT_TRUE(warning.has_value());
    EXPECT_TRUE(warning->contains(QStringLiteral("3 days ago"))) << warning->toStdString();

    const QList<BackupFile> list = ListBackups(Folder());
    QStringList names;
    for (const BackupFile& file : list) {
        names << file.name;
        EXPECT_EQ(file.size, QFileInfo(file.path).size()) << file.name.toStdString();
    }
    // The three listed are the two dated files and the before-restore file.
    EXPECT_EQ(names.size(), 3);
    EXPECT_TRUE(names.contains(QStringLiteral("2025-03-05.accdb")));
    EXPECT_TRUE(names.contains(QStringLiteral("2025-03-03.accdb")));
    EXPECT_TRUE(names.contains(BeforeRestoreName(QDateTime(kDay, QTime(9, 30)))));
    // The list runs newest first.
    for (int i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].made, list[i].made);
}

TEST_F(BackupTest, ABackupFolderThatIsTheDatabasesOwnIsRefusedAndTheDatabaseStaysWhole) {
    if (IsPostgres()) GTEST_SKIP() << "a server's database is no file in a folder";
    AddCustomer(1);
    const QStringList before = Snapshot();
    // The third field is the backup folder, set here to the folder that holds the database file.
    BackupRequest request{kDay, {}, QFileInfo(connection_.sqliteFile).absolutePath()};
    try {
        Data_Backup(db(), request);
        ADD_FAILURE() << "the backup wrote into the database's own folder";
    } catch (const BackupError& e) {
        EXPECT_EQ(e.refusal().title, QStringLiteral("Database Backup"));
    }
    EXPECT_EQ(Snapshot(), before);
    // The connection still works on the file itself: what it saves is there when it opens again.
    AddCustomer(2);
    // Counting after a reopen shows that customer 2 went into the database file itself and not
    // into some copy.
    db().Reopen();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Customers")).toLongLong(), 2);
}

TEST_F(BackupTest, TheBackupFolderIsTheSettingTrimmedOrTheDefault) {
    struct Case {
        QVariant stored;
        QString folder;
    };
    const Case cases[] = {
        {QStringLiteral("  /srv/backups  "), QStringLiteral("/srv/backups")},
        {QString(), DefaultBackupFolder()},
        {QStringLiteral("   "), DefaultBackupFolder()},
#ifndef Q_OS_WIN
        {QStringLiteral("C:\\VTR_Data"),
         DefaultBackupFolder()},  // a drive this system does not have
#endif
    };
    for (const Case& c : cases) {
        // Each case overwrites the same setting row (NBR 4) before the folder is read back.
        db().Exec(QStringLiteral("UPDATE Sysop SET Valu2=? WHERE NBR=4"), {c.stored});
        EXPECT_EQ(BackupFolderSetting(db()), c.folder) << c.stored.toString().toStdString();
    }
}
