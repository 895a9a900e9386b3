/*
 * Starts two threads on the same not-yet-created database, each opening its own connection and
 * running the upgrade. It checks that neither gets an error or a failed step and that exactly one
 * reports creating the database. It also checks that the first rows were written once, not twice.
 * This repeats for six rounds, each in a fresh temporary folder.
 */
#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "app/RightKeys.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Keeps each thread's report or DbError text so the main thread can check both after the joins.
struct Outcome {
    UpgradeReport report;
    QString error;
};

// Two workstations started at the same moment on a database nobody has made yet.
void Race(const ConnectionSpec& connection, const QString& dataDir, Outcome (&outcomes)[2]) {
    // ready counts threads waiting at the gate, and go opens it only once both wait, so the two
    // opens start as close together as the scheduler allows.
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    auto start = [&](Outcome& outcome) {
        ++ready;
        while (!go) std::this_thread::yield();
        try {
            // Each thread opens its own Database from the same spec, as two workstations would.
            std::unique_ptr<Database> db = Database::Open(connection);
            UpgradeOptions options;
            options.dataDir = dataDir;
            options.backupFolder = QDir(dataDir).filePath(QStringLiteral("Backup"));
            outcome.report = RunUpgrade(*db, options);
        } catch (const DbError& e) {
            outcome.error = e.text();
        }
    };
    std::thread first(start, std::ref(outcomes[0]));
    std::thread second(start, std::ref(outcomes[1]));
    while (ready < 2) std::this_thread::yield();
    go = true;
    first.join();
    second.join();
}

}  // namespace

TEST(FirstStart, TwoWorkstationsStartingAnEmptyDatabaseTogetherBothGetIn) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        const ConnectionSpec connection = TestConnection(dir.path());
        Outcome outcomes[2];
        Race(connection, dir.path(), outcomes);
        int created = 0;
        for (const Outcome& o : outcomes) {
            EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
            EXPECT_TRUE(o.report.failed.isEmpty()) << o.report.failed.join(QLatin1Char('\n')).toStdString();
            if (o.report.createdNew) ++created;
        }
        // Of the two starts, one creates the database and the other must find it already made.
        EXPECT_EQ(created, 1);

        std::unique_ptr<Database> check = Database::Open(connection);
        // One set of first rows.
        EXPECT_EQ(CountRecords(*check, QStringLiteral("Sysop"), QString()), 7);
        EXPECT_EQ(CountRecords(*check, QStringLiteral("UserRights"), QString()), AllRightKeys().size());
        EXPECT_EQ(CountRecords(*check, QStringLiteral("SchemaVersion"), QString()), 1);
        // On Postgres the data lives in a server schema rather than the temporary folder, so it is
        // dropped to give the next round an empty start.
        if (connection.backend == Backend::Postgres)
            check->Exec(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(connection.schema));
    }
}
