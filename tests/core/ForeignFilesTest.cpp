/*
 * Checks how OpenAndUpgrade treats SQLite files it must not change: another program's database,
 * truncated Vantora files, plain text, a database of a newer schema version, and read-only files
 * or folders. Each must throw a DbError naming the path and the cause, with the file's bytes
 * unchanged and no -wal, -shm or -journal file left beside it. An empty file is the accepted case
 * and becomes a new database. Helpers write and read raw bytes, run SQL through a separate Qt
 * connection, and build a complete Vantora file to cut cases from.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>

#include "app/Startup.h"
#include "data/DataAccess.h"
#include "data/Schema.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// A failed open gives empty bytes, which then differ from any expected content.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    // Creates the parent folder first; Truncate makes an existing file end up holding exactly
    // these bytes.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Runs statements on a file with a plain connection of another program.
void WithSqlite(const QString& path, const QStringList& statements) {
    // A fresh UUID as connection name keeps repeated calls from meeting an existing Qt connection
    // of the same name.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        for (const QString& sql : statements) ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        // The inner scope destroys the query and the connection handle before removeDatabase, as
        // Qt needs for the connection to be removed while nothing still uses it.
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A Vantora database file as the program leaves it, closed.
QByteArray VantoraFileBytes() {
    // Builds a new database in a temporary folder and returns its bytes.
    QTemporaryDir dir;
    const QString path = SqliteFileFor(dir.path());
    { OpenAndUpgrade(ConnectionSpec::Sqlite(path), dir.path()); }
    // The startup result from the braced call is already destroyed, so the file is read after its
    // connection has closed.
    return Read(path);
}

QStringList SideFiles(const QString& path) {
    // An empty result means SQLite left no side file next to the path.
    QStringList found;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (QFile::exists(path + QLatin1String(suffix))) found << QLatin1String(suffix);
    return found;
}

}  // namespace

// Files that are not a Vantora database of a version this program knows are refused before a
// byte of them changes, and nothing is left beside them.
TEST(ForeignFiles, AreRefusedUntouchedWithNothingLeftBeside) {
    const QByteArray vantora = VantoraFileBytes();
    // More than 8192 bytes, so both the 6000-byte and the 4096-byte cuts below lose part of the
    // file.
    ASSERT_GT(vantora.size(), 8192);
    // Each case pairs a trace label, a function that builds the file, and a phrase the error text
    // must contain.
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* says;
    } cases[] = {
        {"another program's database",
         [](const QString& p) {
             WithSqlite(p, {QStringLiteral("CREATE TABLE Letters (ID INTEGER PRIMARY KEY, Body TEXT)"),
                            QStringLiteral("INSERT INTO Letters (Body) VALUES ('Dear supplier')")});
         },
         "not a Vantora database"},
        {"another program's database in WAL mode",
         [](const QString& p) {
             // The WAL case checks that refusing such a file also leaves no -wal or -shm file
             // behind.
             WithSqlite(p, {QStringLiteral("PRAGMA journal_mode=WAL"),
                            QStringLiteral("CREATE TABLE Letters (ID INTEGER PRIMARY KEY, Body TEXT)")});
         },
         "not a Vantora database"},
        {"a Vantora database cut short", [&](const QString& p) { Write(p, vantora.left(6000)); }, "cannot be opened"},
        {"a Vantora database cut to its first page", [&](const QString& p) { Write(p, vantora.left(4096)); }, "cannot be opened"},
        {"a letter", [](const QString& p) { Write(p, "Dear supplier, please send the invoice.\n"); }, "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = SqliteFileFor(dir.path());
        QDir().mkpath(QFileInfo(path).absolutePath());
        c.make(path);
        // The setup itself must leave no side files, so any found after the start came from the
        // start.
        ASSERT_TRUE(SideFiles(path).isEmpty());
        const QByteArray before = Read(path);
        try {
            OpenAndUpgrade(ConnectionSpec::Sqlite(path), dir.path());
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.says))) << e.text().toStdString();
            // The message names the file in the platform's native separators.
            EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(path))) << e.text().toStdString();
        }
        // A refused file keeps every byte it had before the start.
        EXPECT_EQ(Read(path), before);
        EXPECT_TRUE(SideFiles(path).isEmpty()) << SideFiles(path).join(QLatin1Char(' ')).toStdString();
    }
}

// A zero-length file is not refused: the start builds the tables in it and reports that the file
// was empty.
TEST(ForeignFiles, AnEmptyFileBecomesANewDatabaseAndTheStartSaysItWasEmpty) {
    QTemporaryDir dir;
    const QString path = SqliteFileFor(dir.path());
    Write(path, QByteArray());
    const StartupResult start = OpenAndUpgrade(ConnectionSpec::Sqlite(path), dir.path());
    EXPECT_TRUE(start.upgrade.createdNew);
    EXPECT_TRUE(start.upgrade.done.join(QLatin1Char('\n')).contains(QStringLiteral("was empty")))
        << start.upgrade.done.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(start.db->TableExists(QStringLiteral("Sysop")));
}

// Fixture for a database whose schema version is ahead of kSchemaVersion. Its Fingerprint captures
// everything a refused start must leave unchanged.
class NewerDatabase : public DbTest {
protected:
    // What a start must not change: the file's bytes, or the server's rows and view identities.
    QString Fingerprint() {
        // For SQLite, the fingerprint is the file as hex plus any side files. For Postgres, it is
        // a few row values plus the oids of the schema's views, joined by "|", so dropping and
        // recreating a view would change it.
        if (!IsPostgres()) return QString::fromLatin1(Read(connection_.sqliteFile).toHex()) + SideFiles(connection_.sqliteFile).join(QLatin1Char(' '));
        auto db = Database::Open(connection_);
        QStringList parts;
        for (const char* sql : {"SELECT COUNT(*) FROM CustAcc", "SELECT Version FROM SchemaVersion", "SELECT BalancesOK FROM SchemaVersion",
                                "SELECT Valu6 FROM Sysop WHERE NBR = 2",
                                "SELECT string_agg(c.oid::text, ',' ORDER BY c.relname) FROM pg_class c JOIN pg_namespace n "
                                "ON n.oid = c.relnamespace WHERE c.relkind = 'v' AND n.nspname = current_schema()"})
            parts << db->Scalar(QLatin1String(sql)).toString();
        return parts.join(QLatin1Char('|'));
    }
};

TEST_F(NewerDatabase, IsRefusedBeforeAnythingIsWritten) {
    AddCustomer(1);
    AddDeal(1, 1, 1);
    AddLine(1, 1, 1, Money(), M("2000"));  // a line the older books no longer keep
    db().Exec(QStringLiteral("UPDATE Sysop SET Valu6 = NULL WHERE NBR = 2"));  // a setting an older start fills in
    db().Exec(QStringLiteral("UPDATE SchemaVersion SET Version = ?, BalancesOK = 0"), {kSchemaVersion + 1});
    // Closes the fixture's own connection so the fingerprint reads a closed file and the start
    // opens it alone.
    db_.reset();
    // The refusal message must name both the database's version (kSchemaVersion + 1) and the
    // version this program knows.
    const QString before = Fingerprint();
    try {
        OpenAndUpgrade(connection_, DataDir());
        ADD_FAILURE() << "a database of a newer program was opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(connection_.Describe())) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("version %1").arg(kSchemaVersion + 1))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("version %1").arg(kSchemaVersion))) << e.text().toStdString();
    }
    EXPECT_EQ(Fingerprint(), before);
    if (IsPostgres()) db_ = Database::Open(connection_);  // for the clean-up
}

// Fixture that remembers each path it made read-only. TearDown gives the owner read, write and
// execute back so the temporary folder can be deleted.
class ReadOnlyFiles : public ::testing::Test {
protected:
    void TearDown() override {
        for (const QString& path : restore_)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void MakeReadOnly(const QString& path, bool folder) {
        restore_ << path;
        QFile::Permissions read = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        // A folder also keeps its execute bits so it can still be entered; no write bit is set for
        // anyone.
        if (folder) read |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
        ASSERT_TRUE(QFile::setPermissions(path, read));
    }
    QStringList restore_;
};

TEST_F(ReadOnlyFiles, AreRefusedAtTheStartWithAPlainMessage) {
    const QByteArray vantora = VantoraFileBytes();
    const struct {
        const char* what;
        bool fileExists;
        bool folderReadOnly;
    } cases[] = {
        {"read-only file in a writable folder", true, false},
        {"file in a read-only folder", true, true},
        {"new file in a read-only folder", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = SqliteFileFor(dir.path());
        const QString folder = QFileInfo(path).absolutePath();
        QDir().mkpath(folder);
        if (c.fileExists) Write(path, vantora);
        // The file is made read-only only when its folder stays writable; in a read-only folder
        // the file keeps its write bits, so the refusal must come from the folder.
        if (c.fileExists && !c.folderReadOnly) MakeReadOnly(path, false);
        if (c.folderReadOnly) MakeReadOnly(folder, true);
        try {
            OpenAndUpgrade(ConnectionSpec::Sqlite(path), dir.path());
            ADD_FAILURE() << "opened for saving";
        } catch (const DbError& e) {
            // The message must name the folder when that is what is read-only, otherwise the file.
            const QString named = c.folderReadOnly ? QDir::toNativeSeparators(folder) : QDir::toNativeSeparators(path);
            EXPECT_TRUE(e.text().contains(QStringLiteral("read-only"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(named)) << e.text().toStdString();
            // A read-only file must not be reported as a foreign one.
            EXPECT_FALSE(e.text().contains(QStringLiteral("not a Vantora database"))) << e.text().toStdString();
        }
        if (c.fileExists) EXPECT_EQ(Read(path), vantora);
        EXPECT_TRUE(SideFiles(path).isEmpty());
        // Runs the restore here, before the loop's QTemporaryDir is destroyed at the end of the
        // iteration. Clearing the list stops the final TearDown from touching removed paths.
        TearDown();
        restore_.clear();
    }
}
