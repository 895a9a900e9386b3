/*
 * Tests CompactDatabase on a database with much freed space. It must keep every row, report
 * progress, shrink the SQLite file, leave no work file behind and leave the connection usable. On
 * SQLite it must refuse, changing nothing, while another connection has the file open.
 */
#include <QFileInfo>

#include "backup/BackupError.h"
#include "backup/Compaction.h"
#include "core/BackupFixture.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class Compaction : public BackupTest {
  protected:
    // Many rows, most of them deleted again: room for a compaction to give back.
    void FillAndThinOut() {
        FillEveryTable();
        Transaction tx(db());
        QSqlQuery insert =
            db().Prepare(QStringLiteral("INSERT INTO Customers (CID, CName, Add1, CPhoto, Balance, "
                                        "Status) VALUES (?, ?, ?, ?, 0, 1)"));
        // Adds 3000 customers with 200-character addresses and 1500-byte photos; 2800 of them are
        // then deleted, which leaves pages for a compaction to give back.
        for (int i = 1000; i < 4000; ++i)
            db().Run(insert, {i, QStringLiteral("Customer %1").arg(i),
                              QString(200, QLatin1Char('a' + i % 26)), QByteArray(1500, char(i))});
        tx.Commit();
        db().Exec(QStringLiteral("DELETE FROM Customers WHERE CID >= 1000 AND CID < 3800"));
    }
};

}  // namespace

TEST_F(Compaction, KeepsEveryRowAndTheConnectionWorksAfterwards) {
    FillAndThinOut();
    const QStringList before = Snapshot();
    const qint64 sizeBefore = IsPostgres() ? 0 : QFileInfo(connection_.sqliteFile).size();
    int steps = 0;
    // The runner calls the work at once with a progress callback that only counts its calls, so
    // the test can see that progress was reported.
    CompactDatabase(db(), [&steps](const std::function<void(const ProgressFn&)>& work) {
        work([&steps](const QString&, int) { ++steps; });
    });
    EXPECT_GT(steps, 0);
    EXPECT_EQ(Snapshot(), before);
    if (!IsPostgres()) {
        EXPECT_LT(QFileInfo(connection_.sqliteFile).size(), sizeBefore);
        EXPECT_FALSE(QFile::exists(CompactionWorkFile(connection_.sqliteFile)));
        // The compacted file must come back in WAL mode and pass SQLite's own integrity check.
        EXPECT_EQ(db().Scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
                  QStringLiteral("wal"));
        EXPECT_EQ(db().Scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
    }
    AddCustomer(5);
    EXPECT_EQ(Count(QStringLiteral("Customers"), QStringLiteral("CID=5")), 1);
}

TEST_F(Compaction, IsRefusedWhileAnotherWorkstationHasTheFileOpen) {
    if (IsPostgres()) GTEST_SKIP() << "a server compacts its tables while others work";
    FillAndThinOut();
    const QStringList before = Snapshot();
    const qint64 sizeBefore = QFileInfo(connection_.sqliteFile).size();
    {
        ConnectionSpec quick = connection_;
        // A short busy timeout makes the refusal come quickly instead of waiting on the other
        // connection.
        quick.busyTimeoutMs = 200;
        db_ = Database::Open(quick);
        std::unique_ptr<Database> other = Database::Open(quick);
        other->Scalar(QStringLiteral("SELECT COUNT(*) FROM Customers"));
        try {
            CompactDatabase(db());
            ADD_FAILURE() << "compacted under another workstation";
        } catch (const BackupError& e) {
            EXPECT_EQ(e.refusal().title, QStringLiteral("Compact and Repair Database"));
            EXPECT_TRUE(e.refusal().text.startsWith(
                QStringLiteral("Another workstation has the database open")))
                << e.refusal().text.toStdString();
        }
        EXPECT_TRUE(db().isOpen());
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(QFile::exists(CompactionWorkFile(connection_.sqliteFile)));
        // The other workstation goes on working on the same file.
        other->Exec(QStringLiteral(
            "INSERT INTO Customers (CID, CName, Balance, Status) VALUES (9, 'Other', 0, 1)"));
    }
    // Once the other connection is closed at the end of the block, the same compaction succeeds
    // and keeps the row that connection wrote.
    CompactDatabase(db());
    EXPECT_LT(QFileInfo(connection_.sqliteFile).size(), sizeBefore);
    EXPECT_EQ(Count(QStringLiteral("Customers"), QStringLiteral("CID=9")), 1);
}
