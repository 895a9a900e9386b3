/*
 * Exercises the shared data-access helpers against the DbTest database: next-number lookups,
 * single-value and count lookups, exact sums, the grid model, list items, dialect-aware text
 * matching, settings, nested transactions, grouped writes, and date and money round trips. Lookup
 * helpers such as GetFieldValue, CountRecords and NextNumberWhere turn a missing table into a
 * null, zero or 0 result. NextNumber, SettingValue, ExecAsOne and Exec throw DbError instead.
 * Values travel as bound parameters throughout, so quoted or SQL-looking text is stored and found
 * unchanged.
 */
#include <QSqlQuery>

#include "data/AsOne.h"
#include "data/DataAccess.h"
#include "data/Dialect.h"
#include "data/GridModel.h"
#include "data/Settings.h"
#include "common/DateFormats.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

class DataAccess : public DbTest {};

TEST_F(DataAccess, NextNumberIsOneMoreThanTheLargest) {
    EXPECT_EQ(NextNumber(db(), QStringLiteral("Customers"), QStringLiteral("CID")), 1);
    // Gaps between numbers are ignored: 3, 41 and 7 give 41 + 1 = 42.
    for (qint64 id : {3, 41, 7}) AddCustomer(id);  // gaps do not matter
    EXPECT_EQ(NextNumber(db(), QStringLiteral("Customers"), QStringLiteral("CID")), 42);
    // Table and column names are accepted in any case.
    EXPECT_EQ(NextNumber(db(), QStringLiteral("customers"), QStringLiteral("cid")), 42);  // names in any case
    // With CID<10 only 3 and 7 count, so the result is 7 + 1 = 8. When no row matches, the result
    // is 1.
    EXPECT_EQ(NextNumberWhere(db(), QStringLiteral("Customers"), QStringLiteral("CID"), QStringLiteral("CID<?"), {10}), 8);
    EXPECT_EQ(NextNumberWhere(db(), QStringLiteral("Customers"), QStringLiteral("CID"), QStringLiteral("CID<0")), 1);
    // NextNumberWhere turns a failing query on a missing table into 0, while NextNumber on the
    // same table throws DbError.
    EXPECT_EQ(NextNumberWhere(db(), QStringLiteral("NoSuchTable"), QStringLiteral("CID"), QString()), 0);
    EXPECT_THROW(NextNumber(db(), QStringLiteral("NoSuchTable"), QStringLiteral("CID")), DbError);
}

TEST_F(DataAccess, LookUpsSwallowFailuresAsTheirEmptyResult) {
    AddCustomer(5, QStringLiteral("Ali"));
    EXPECT_EQ(GetFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("CName"), QStringLiteral("CID=?"), {5}).toString(),
              QStringLiteral("Ali"));
    // A missing row and a missing table both give a null value rather than an error.
    EXPECT_TRUE(GetFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("CName"), QStringLiteral("CID=?"), {6}).isNull());
    EXPECT_TRUE(GetFieldValue(db(), QStringLiteral("Nope"), QStringLiteral("x"), QStringLiteral("1=1")).isNull());
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), QStringLiteral("CID>?"), {0}), 1);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Nope"), QString()), 0);
    // With no matching row, LastFieldValue yields a null that reads as 0.
    EXPECT_EQ(LastFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("CName"), QStringLiteral("CID>?"), QStringLiteral("CID"), {9}).toInt(), 0);
    AddCustomer(9, QStringLiteral("Zed"));
    AddCustomer(7, QStringLiteral("Bob"));
    // The fifth argument is the ordering, and the value comes from the last row in that order. By
    // CID (5, 7, 9) the last row is Zed; by CID DESC it is Ali.
    EXPECT_EQ(LastFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("CName"), QString(), QStringLiteral("CID")).toString(), QStringLiteral("Zed"));
    EXPECT_EQ(LastFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("CName"), QString(), QStringLiteral("CID DESC")).toString(), QStringLiteral("Ali"));
    // Table names match in any case. QCashBook is a view, and views do not count as tables.
    EXPECT_TRUE(TableExists(db(), QStringLiteral("custacc")));
    EXPECT_TRUE(TableExists(db(), QStringLiteral("SYSOP")));
    EXPECT_FALSE(TableExists(db(), QStringLiteral("QCashBook")));  // a view, not a table
}

TEST_F(DataAccess, SumColumnIsExact) {
    const QString sql = QStringLiteral("SELECT AmtRec FROM CustAcc WHERE DLID=?");
    AddLine(1, 1, 2, Money(), M("1.5"));
    db().Exec(QStringLiteral("INSERT INTO CustAcc (DLID, CID, LOC, AmtRec) VALUES (2, 1, 2, NULL)"));
    // The boolean picks two decimals or a whole number. A NULL row still gives a formatted zero.
    EXPECT_EQ(SumColumnText(db(), sql, {2}, true), QStringLiteral("0.00"));  // one Null row
    EXPECT_EQ(SumColumnText(db(), sql, {3}, false), QStringLiteral("0"));    // no rows
    AddLine(1, 1, 2, Money(), M("2.25"));
    EXPECT_EQ(SumColumnText(db(), sql, {1}, true), QStringLiteral("3.75"));
    // The sum is 1.5 + 2.25 = 3.75. It shows as "3.75" with two decimals and rounds to "4" without
    // them.
    EXPECT_EQ(SumColumnText(db(), sql, {1}, false), QStringLiteral("4"));
    // Ten thousand tenths add up to exactly 1000, where a 32-bit float drifts.
    QSqlQuery insert = db().Prepare(QStringLiteral("INSERT INTO CustAcc (DLID, CID, LOC, AmtRec) VALUES (5, 1, 2, ?)"));
    // The insert is prepared once and run 10000 times with 0.1 each time.
    for (int i = 0; i < 10000; ++i) db().Run(insert, {M("0.1").ToDb()});
    EXPECT_EQ(SumColumn(db(), sql, {5}), M("1000"));
    // Deal 1's total is its two AmtRec amounts, 1.5 + 2.25. A deal with no lines gives zero Money
    // rather than null.
    EXPECT_EQ(DealRecoveredTotal(db(), 1), M("3.75"));
    EXPECT_EQ(DealRecoveredTotal(db(), 99), Money());
}

TEST_F(DataAccess, GridShowsSerialHeadersAndNullsAsZero) {
    GridModel grid;
    const QList<ColumnKind> kinds = {ColumnKind::Count, ColumnKind::Text, ColumnKind::Money};
    grid.Fill(db(), {QStringLiteral("SELECT CID, CName, Balance FROM Customers ORDER BY CID"), {}, kinds});
    EXPECT_EQ(grid.rowCount(), 0);
    // Headers are available even for an empty result. They begin with S.NO ahead of the query's
    // own column names.
    EXPECT_EQ(grid.headers(), (QStringList{QStringLiteral("S.NO"), QStringLiteral("CID"), QStringLiteral("CName"), QStringLiteral("Balance")}));
    AddCustomer(4, QStringLiteral("Ali"));
    db().Exec(QStringLiteral("INSERT INTO Customers (CID, CName, Balance) VALUES (8, NULL, ?)"), {M("1234.5").ToDb()});
    db().Exec(QStringLiteral("UPDATE Customers SET Balance=NULL WHERE CID=4"));
    // The alias Owed replaces Balance as the last header.
    grid.Fill(db(), {QStringLiteral("SELECT CID, CName, Balance AS Owed FROM Customers ORDER BY CID"), {}, kinds});
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.headers().last(), QStringLiteral("Owed"));
    // Column 0 holds serial numbers 1 and 2, not the CIDs 4 and 8.
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.text(1, 0), QStringLiteral("2"));
    EXPECT_EQ(grid.text(0, 3), QStringLiteral("0"));  // Null amount
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("0"));  // Null text
    // The Money column shows 1234.5 without padding zeros.
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("1234.5"));
}

TEST_F(DataAccess, ListsJoinKeyAndNameWithSixSpaces) {
    const QString sql = QStringLiteral("SELECT UName, UID FROM USR ORDER BY UID");
    // With the first flag set, the second column follows the first after six spaces, as in "Admin
    // 1".
    EXPECT_EQ(FillList(db(), sql, {}, true, false), QStringList{QStringLiteral("Admin      1")});
    // The second flag puts an item of eight spaces at the top of the list.
    const QStringList items = FillList(db(), sql, {}, true, true);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], QString(8, QLatin1Char(' ')));
    // ListItemFirst and ListItemSecond split an item back at the six spaces.
    EXPECT_EQ(ListItemSecond(items[1]), QStringLiteral("1"));
    EXPECT_EQ(ListItemFirst(items[1]), QStringLiteral("Admin"));
    db().Exec(QStringLiteral("INSERT INTO USR (UID, UName, Act) VALUES (12345, 'Nadia', -1)"));
    // A five-digit key comes back whole.
    EXPECT_EQ(ListItemSecond(FillList(db(), sql, {}, true, false).last()), QStringLiteral("12345"));
    // With no rows the list stays empty, even though the blank top item was asked for.
    EXPECT_TRUE(FillList(db(), QStringLiteral("SELECT UName FROM USR WHERE UID<0"), {}, false, true).isEmpty());
}

TEST_F(DataAccess, AwkwardTextIsStoredAndFoundExactlyAsTyped) {
    // Each name carries quotes, %, _, a semicolon, non-Latin script, SQL text or a backslash. The
    // names are stored through parameters and compared exactly on reading back.
    const QStringList names = {
        QStringLiteral("O'Brien \"Junior\""), QStringLiteral("50% off_now;"), QStringLiteral("محمد علی خان"),
        QStringLiteral("x'); DROP TABLE Customers; --"), QStringLiteral("back\\slash")};
    qint64 id = 1;
    for (const QString& name : names) AddCustomer(id++, name);
    id = 1;
    for (const QString& name : names) {
        EXPECT_EQ(GetFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("CName"), QStringLiteral("CID=?"), {id++}).toString(), name);
    }
    // LikeCI gives a case-insensitive LIKE condition for the dialect. LikePattern makes %, _ and
    // backslash in the typed text match only themselves. With anywhere set the match may start
    // inside the value; otherwise it must start at the beginning.
    const QString like = db().dialect().LikeCI(QStringLiteral("CName"));
    auto matches = [&](const QString& typed, bool anywhere) {
        return CountRecords(db(), QStringLiteral("Customers"), like, {Dialect::LikePattern(typed, anywhere)});
    };
    EXPECT_EQ(matches(QStringLiteral("%"), true), 1);    // only the name holding a percent sign
    EXPECT_EQ(matches(QStringLiteral("_"), true), 1);
    EXPECT_EQ(matches(QStringLiteral("o'b"), false), 1); // from the start, any case
    EXPECT_EQ(matches(QStringLiteral("علی"), true), 1);
    EXPECT_EQ(matches(QStringLiteral("\\"), true), 1);
    // EqualsCI compares whole values ignoring case, so the differently cased typing finds exactly
    // one row.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), db().dialect().EqualsCI(QStringLiteral("CName")), {QStringLiteral("o'brien \"JUNIOR\"")}), 1);
}

TEST_F(DataAccess, SettingsReadAndWrite) {
    // Setting 1 starts with "Business Name" in Valu2, and the column name is accepted in lower
    // case when writing.
    EXPECT_EQ(SettingText(db(), 1, QStringLiteral("Valu2")), QStringLiteral("Business Name"));
    SetSetting(db(), 1, QStringLiteral("valu2"), QStringLiteral("Al-Noor's \"Store\""));
    EXPECT_EQ(SettingText(db(), 1, QStringLiteral("Valu2")), QStringLiteral("Al-Noor's \"Store\""));
    // A column name that carries extra SQL throws DbError instead of being run.
    EXPECT_THROW(SettingValue(db(), 1, QStringLiteral("Valu1; DROP TABLE Sysop")), DbError);
}

TEST_F(DataAccess, TransactionRollsBackUnlessCommittedAndNests) {
    {
        // Nesting: the inner transaction ends without Commit and undoes only customer 2.
        // Committing the outer one keeps customer 1.
        Transaction outer(db());
        AddCustomer(1);
        {
            Transaction inner(db());
            AddCustomer(2);
        }  // not committed: only the inner work goes
        outer.Commit();
    }
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), QString()), 1);
    {
        Transaction tx(db());
        AddCustomer(3);
    }
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), QString()), 1);
    // A failed statement inside a transaction does not stop a later one from working.
    EXPECT_THROW({
        Transaction tx(db());
        db().Exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
    }, DbError);
    // After the failed statement's transaction unwinds, a plain insert still succeeds: customers 1
    // and 4 make 2.
    AddCustomer(4);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), QString()), 2);
}

// Writes run as one leave nothing behind when one of them fails, on their own and inside a save.
TEST_F(DataAccess, WritesRunAsOneStandOrFallTogether) {
    // The insert reuses RID 1, which already exists, so it fails. ExecAsOne must then undo the
    // rename made by the first write as well.
    const std::vector<Write> writes = {
        {QStringLiteral("UPDATE PRole SET RName = ? WHERE RID = 1"), {QStringLiteral("renamed")}},
        {QStringLiteral("INSERT INTO PRole (RID, RName) VALUES (?, ?)"), {1, QStringLiteral("taken")}}};
    EXPECT_THROW(ExecAsOne(db(), writes), DbError);
    EXPECT_EQ(GetFieldValue(db(), QStringLiteral("PRole"), QStringLiteral("RName"), QStringLiteral("RID=1")).toString(),
              QStringLiteral("Manager"));
    {
        // Inside an enclosing transaction the failure still rolls back the group. The enclosing
        // one is then dropped without Commit, and the name stays Manager.
        Transaction save(db());
        EXPECT_THROW(ExecAsOne(db(), writes), DbError);
    }
    EXPECT_EQ(GetFieldValue(db(), QStringLiteral("PRole"), QStringLiteral("RName"), QStringLiteral("RID=1")).toString(),
              QStringLiteral("Manager"));
    // When both writes succeed, both are kept.
    ExecAsOne(db(), {writes.front(), {QStringLiteral("UPDATE PRole SET RName = ? WHERE RID = 2"), {QStringLiteral("other")}}});
    EXPECT_EQ(CountRecords(db(), QStringLiteral("PRole"), QStringLiteral("RName IN ('renamed', 'other')")), 2);
}

TEST_F(DataAccess, DatesAndMoneyRoundTrip) {
    const QDateTime when(QDate(2025, 3, 5), QTime(14, 7, 9));
    // A negative amount with four decimal places and a time with seconds must come back equal.
    db().Exec(QStringLiteral("INSERT INTO CustAcc (DLID, CID, VDate, AmtDue, LOC) VALUES (1, 1, ?, ?, 0)"),
              {when, M("-123456789.1234").ToDb()});
    QSqlQuery q = db().Exec(QStringLiteral("SELECT VDate, AmtDue FROM CustAcc"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DateTimeFromDb(q.value(0)), when);
    EXPECT_EQ(Money::FromDb(q.value(1)), M("-123456789.1234"));
    // Long format is day-month-year with a short month name and a 12-hour clock, so 14:07:09 shows
    // as 02:07:09 PM.
    EXPECT_EQ(FormatDateTimeLong(DateTimeFromDb(q.value(0))), QStringLiteral("05-Mar-2025, 02:07:09 PM"));
    EXPECT_EQ(FormatDate(when.date()), QStringLiteral("05-Mar-2025"));
    EXPECT_EQ(FormatMonthYear(when.date()), QStringLiteral("Mar-2025"));
    // Later moments sort after earlier ones in SQL.
    db().Exec(QStringLiteral("INSERT INTO CustAcc (DLID, CID, VDate, LOC) VALUES (1, 1, ?, 0)"), {QDateTime(QDate(2024, 12, 31), QTime(23, 0))});
    // MIN picks the 2024 moment over the 2025 one, so stored date-times sort in time order.
    EXPECT_EQ(DateFromDb(db().Scalar(QStringLiteral("SELECT MIN(VDate) FROM CustAcc"))), QDate(2024, 12, 31));
}
