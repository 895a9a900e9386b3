#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "deals/Balances.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

class StatementReuse : public DbTest {
protected:
    // The statements this session holds prepared on the server, by name.
    QStringList ServerStatements() {
        QStringList names;
        QSqlQuery q = db().Exec(QStringLiteral("SELECT name FROM pg_prepared_statements ORDER BY name"));
        while (q.next()) names << q.value(0).toString();
        return names;
    }
    QList<qint64> Numbers(QSqlQuery& q) {
        QList<qint64> values;
        while (q.next()) values << q.value(0).toLongLong();
        return values;
    }
};

TEST_F(StatementReuse, ABalanceUpdateReusesWhatItPreparedBefore) {
    if (!IsPostgres()) GTEST_SKIP() << "the embedded engine prepares in process";
    AddCustomer(1);
    AddDeal(1, 1, 1);
    AddLine(1, 1, 0, M("11200"), Money());
    AddLine(1, 1, 2, Money(), M("933"));
    UpdateDealBalance(db(), 1, 1);
    const QStringList prepared = ServerStatements();
    EXPECT_GE(prepared.size(), 3) << "the statements of a balance update are kept for the next one";
    for (int i = 0; i < 3; ++i) UpdateDealBalance(db(), 1, 1);
    EXPECT_EQ(ServerStatements(), prepared);
}

TEST_F(StatementReuse, FailedStatementsInsideTransactionsLeaveNothingOnTheServer) {
    if (!IsPostgres()) GTEST_SKIP() << "the embedded engine prepares in process";
    // A number taken meanwhile by another workstation: the insert fails, the save is rolled back
    // and tried again, over and over.
    const auto collide = [&] {
        for (int i = 0; i < 5; ++i) {
            try {
                Transaction tx(db());
                db().Exec(QStringLiteral("INSERT INTO PRole (RID, RName) VALUES (?, ?)"), {1, QStringLiteral("taken")});
                tx.Commit();
                ADD_FAILURE() << "a taken number was written twice";
            } catch (const DbError&) {
            }
        }
    };
    const QStringList before = ServerStatements();
    collide();
    const QStringList after = ServerStatements();
    EXPECT_LE(after.size(), before.size() + 1) << after.join(QLatin1Char(',')).toStdString();
    collide();
    EXPECT_EQ(ServerStatements(), after);
}

TEST_F(StatementReuse, AStatementStillBeingReadIsNotReusedUnderTheReader) {
    const QString sql = QStringLiteral("SELECT NBR FROM Sysop WHERE NBR > ? ORDER BY NBR");
    QSqlQuery outer = db().Exec(sql, {0});
    ASSERT_TRUE(outer.next());
    EXPECT_EQ(outer.value(0).toLongLong(), 1);
    // The same statement again while the first caller still holds its row.
    QSqlQuery inner = db().Exec(sql, {5});
    EXPECT_EQ(Numbers(inner), (QList<qint64>{6, 10, 11}));
    EXPECT_EQ(outer.value(0).toLongLong(), 1);
    EXPECT_EQ(db().Scalar(sql, {10}).toLongLong(), 11);
    EXPECT_EQ(outer.value(0).toLongLong(), 1);
    if (!IsPostgres()) EXPECT_EQ(Numbers(outer), (QList<qint64>{2, 3, 4, 6, 10, 11}));  // the driver streams rows of one statement at a time

    // A loop statement bound again and again, with the same text run in between.
    const QString update = QStringLiteral("UPDATE Sysop SET Valu4 = ? WHERE NBR = ?");
    QSqlQuery loop = db().Prepare(update);
    for (qint64 nbr : {1, 2, 3}) {
        db().Run(loop, {QStringLiteral("loop"), nbr});
        EXPECT_EQ(loop.numRowsAffected(), 1);
        db().Exec(update, {QStringLiteral("between"), 4});
    }
    QSqlQuery values = db().Exec(QStringLiteral("SELECT Valu4 FROM Sysop WHERE NBR IN (1, 2, 3, 4) ORDER BY NBR"));
    QStringList seen;
    while (values.next()) seen << values.value(0).toString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("loop"), QStringLiteral("loop"), QStringLiteral("loop"), QStringLiteral("between")}));

    // Columns by name and the record still read through a reused statement.
    for (int i = 0; i < 2; ++i) {
        QSqlQuery named = db().Exec(QStringLiteral("SELECT NBR, Valu4 FROM Sysop WHERE NBR = ?"), {4});
        ASSERT_TRUE(named.next());
        EXPECT_EQ(named.value(QStringLiteral("Valu4")).toString(), QStringLiteral("between"));
        EXPECT_EQ(named.record().count(), 2);
        EXPECT_FALSE(named.next());
    }
}

TEST_F(StatementReuse, AKeptStatementHoldsNoReadLockOnceLeft) {
    if (IsPostgres()) GTEST_SKIP() << "a server session holds no lock on a finished read";
    // A statement read only in part and then let go, as a look-up of the first row does.
    for (int i = 0; i < 2; ++i) {
        QSqlQuery partly = db().Exec(QStringLiteral("SELECT NBR FROM Sysop WHERE NBR > ?"), {0});
        ASSERT_TRUE(partly.next());
    }
    EXPECT_TRUE(db().Scalar(QStringLiteral("SELECT Valu1 FROM Sysop WHERE NBR = ?"), {11}).isValid());
    AddCustomer(1);
    // Another workstation can write and fold the log back into the file: no reader pins it.
    const QString name = QStringLiteral("checkpoint");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(connection_.sqliteFile);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Customers (CID, CName, Balance, Status) VALUES (2, 'B', 0, 1)")));
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << "the checkpoint was blocked by a reader";
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}
