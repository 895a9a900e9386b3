/*
 * Checks the key rule that every numbered table in SchemaTables keeps: the next record takes one
 * past the largest key present, whether the number came from NextNumber, InsertWithNextKey,
 * InsertNumbered or was left to the database. The fixture's AtOnce runs workers on separate
 * connections in threads and collects their DbError texts, so the concurrency tests can assert
 * that no insert clashed. The last test rebuilds a table with the database's own counter, marks
 * the schema as version 1 and restarts, to show the upgrade brings it back under the rule.
 */
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <mutex>
#include <thread>

#include "app/Users.h"
#include "data/DataAccess.h"
#include "data/Keys.h"
#include "data/Schema.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

class Keys : public DbTest {
protected:
    // Takes the first declared column of the table definition as its key.
    static QString KeyOf(const TableDef& table) { return QString::fromLatin1(table.columns.front().name); }
    qint64 Largest(const QString& table, const QString& key) {
        // Key and table are identifiers, so they are spliced in with arg rather than bound.
        return db().Scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toLongLong();
    }
    // Runs the work of several workstations at once, each on its own connection, and collects
    // every error they met.
    QStringList AtOnce(int workstations, const std::function<void(Database&, int)>& work) {
        QStringList errors;
        std::mutex guard;
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            // Capturing by reference holds because errors and guard outlive the threads, which are
            // all joined before return.
            threads.emplace_back([&, w] {
                try {
                    auto own = Database::Open(connection_);
                    work(*own, w);
                } catch (const DbError& e) {
                    std::lock_guard<std::mutex> lock(guard);
                    // Several threads may append at once, so appends are serialized.
                    errors << e.text();
                }
            });
        }
        for (auto& t : threads) t.join();
        return errors;
    }
};

// Whoever writes the number (a screen that shows and writes the next number itself, an import, or
// an insert that leaves it to the database), the next record of every numbered table follows the
// largest number there is.
TEST_F(Keys, EveryNumberedTableFollowsKeysWrittenByHand) {
    for (const TableDef& table : SchemaTables()) {
        // Tables without a numbered key are skipped.
        if (table.key == KeyKind::None) continue;
        SCOPED_TRACE(table.name);
        const QString name = QLatin1String(table.name);
        const QString key = KeyOf(table);
        // byHand writes the key explicitly; leftOut inserts defaults and relies on the database to
        // number the row.
        const QString byHand = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(name, key);
        const QString leftOut = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name);
        try {
            const qint64 first = NextNumber(db(), name, key);
            db().Exec(byHand, {first});
            // The database-numbered row must get first + 1, although the row before it was written
            // by hand.
            db().Exec(leftOut);
            EXPECT_EQ(Largest(name, key), first + 1);
            // InsertWithNextKey passes the chosen key to the callback and returns it.
            const qint64 taken = InsertWithNextKey(db(), name, key, [&](qint64 k) { db().Exec(byHand, {k}); });
            EXPECT_EQ(taken, first + 2);
            // The database then follows the gap to first + 11 instead of filling it.
            db().Exec(byHand, {first + 10});  // a number far ahead
            db().Exec(leftOut);
            EXPECT_EQ(Largest(name, key), first + 11);
            EXPECT_EQ(InsertNumbered(db(), name, key, {}, {}), first + 12);
            // The largest gone, its number is the next one again.
            db().Exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(name, key), {first + 12});
            // Numbers follow the current largest, not a counter: deleting first + 12 makes it the
            // next number again.
            EXPECT_EQ(InsertNumbered(db(), name, key, {}, {}), first + 12);
            // Keys from first up are first, +1, +2, +10, +11 and +12: six rows.
            EXPECT_EQ(CountRecords(db(), name, QStringLiteral("%1 > ?").arg(key), {first - 1}), 6);
        } catch (const DbError& e) {
            ADD_FAILURE() << e.text().toStdString();
        }
    }
}

// Three workstations add vouchers at the same moment: one through the program's own numbering, one
// in a single numbered insert, and one leaving the number to the database: none meets another's
// number.
TEST_F(Keys, WorkstationsNumberingTheSameTableNeverCollide) {
    // Three workers of sixty inserts each, one per way of numbering.
    constexpr int kEach = 60;
    const QStringList errors = AtOnce(3, [](Database& own, int w) {
        for (int i = 0; i < kEach; ++i) {
            if (w == 0) {
                // Worker 0 uses the program's own numbering without an explicit transaction.
                InsertWithNextKey(own, QStringLiteral("CustAcc"), QStringLiteral("VNo"), [&](qint64 k) {
                    own.Exec(QStringLiteral("INSERT INTO CustAcc (VNo, DLID, LOC) VALUES (?, 1, 2)"), {k});
                });
            } else if (w == 1) {
                Transaction tx(own);
                InsertNumbered(own, QStringLiteral("CustAcc"), QStringLiteral("VNo"),
                               {QStringLiteral("DLID"), QStringLiteral("LOC")}, {3, 2});
                tx.Commit();
            } else {
                Transaction tx(own);
                // Worker 2 leaves VNo to the database.
                own.Exec(QStringLiteral("INSERT INTO CustAcc (DLID, LOC) VALUES (2, 2)"));
                tx.Commit();
            }
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(CountRecords(db(), QStringLiteral("CustAcc"), QString()), 3 * kEach);
    // 180 rows whose largest VNo is 180, as expected when each insert took the next number.
    EXPECT_EQ(Largest(QStringLiteral("CustAcc"), QStringLiteral("VNo")), 3 * kEach);
}

TEST_F(Keys, UsersAddedFromTwoWorkstationsAtOnceGetDistinctNumbers) {
    constexpr int kEach = 50;
    const QStringList errors = AtOnce(2, [](Database& own, int w) {
        for (int i = 0; i < kEach; ++i) {
            const UserInput input{QString(), QStringLiteral("user %1-%2").arg(w).arg(i), QStringLiteral("pw"), true};
            // A refusal is turned into a DbError, so AtOnce collects it like any database error.
            if (const auto refusal = SaveUser(own, input)) throw DbError(refusal->text);
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.size() << " failed, first: " << errors.value(0).toStdString();
    QSqlQuery users = db().Exec(QStringLiteral("SELECT UID, UName FROM USR"));
    QSet<qint64> numbers;
    QSet<QString> names;
    while (users.next()) {
        numbers.insert(users.value(0).toLongLong());
        names.insert(users.value(1).toString());
    }
    // One more than the hundred added: the fixture's database already holds one user.
    EXPECT_EQ(names.size(), 2 * kEach + 1);
    EXPECT_EQ(numbers.size(), 2 * kEach + 1);
}

// A database from the first release numbered some tables with counters of its own; after the
// upgrade its tables follow the one rule.
TEST_F(Keys, CountersOfAnEarlierDatabaseGiveWayToTheRule) {
    // On PostgreSQL CASCADE lets the drop go through objects that depend on the table; the final
    // view check shows the upgrade restores them.
    db().Exec(QStringLiteral("DROP TABLE ShareCapital%1").arg(IsPostgres() ? QStringLiteral(" CASCADE") : QString()));
    // The table is rebuilt numbered by the database's own counter, identity on PostgreSQL and
    // AUTOINCREMENT on SQLite.
    db().Exec(IsPostgres()
                  ? QStringLiteral("CREATE TABLE ShareCapital (TrNo BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                                   "TrDate TIMESTAMP, SHID BIGINT, Deposit BIGINT, Withdrawal BIGINT)")
                  : QStringLiteral("CREATE TABLE ShareCapital (TrNo INTEGER PRIMARY KEY AUTOINCREMENT, TrDate TEXT, "
                                   "SHID BIGINT, Deposit BIGINT, Withdrawal BIGINT)"));
    // The counter numbers these three rows 1 to 3.
    for (int i = 0; i < 3; ++i) db().Exec(QStringLiteral("INSERT INTO ShareCapital (SHID, Deposit) VALUES (1, 100)"));
    // Version 1 makes the restart run every upgrade from that version on.
    db().Exec(QStringLiteral("UPDATE SchemaVersion SET Version=1"));

    const UpgradeReport report = Restart();
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(report.versionBefore, 1);
    EXPECT_EQ(report.versionAfter, kSchemaVersion);
    try {
        const qint64 next = NextNumber(db(), QStringLiteral("ShareCapital"), QStringLiteral("TrNo"));
        // One past the largest key, 3.
        EXPECT_EQ(next, 4);
        db().Exec(QStringLiteral("INSERT INTO ShareCapital (TrNo, SHID, Deposit) VALUES (?, 1, 100)"), {next});
        db().Exec(QStringLiteral("INSERT INTO ShareCapital (SHID, Deposit) VALUES (1, 100)"));
        // A row left to the database after the hand-numbered 4 must get 5.
        EXPECT_EQ(Largest(QStringLiteral("ShareCapital"), QStringLiteral("TrNo")), 5);
    } catch (const DbError& e) {
        ADD_FAILURE() << e.text().toStdString();
    }
    EXPECT_TRUE(db().ViewExists(QStringLiteral("QCashBook")));
}
