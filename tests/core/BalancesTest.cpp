/*
 * Tests of customer and deal balances: whether a customer may open a new deal, one deal's balance
 * updated from its account lines, and the full set-based recomputation. That recomputation is
 * compared with calling the per-deal update for every deal, tried on many lines with progress
 * reports, and checked to keep the customer search index. The Balances fixture adds readers of a
 * deal's balance, a deal's status and a customer's balance. Money values are compared through
 * Money, either raw or parsed from text.
 */
#include <algorithm>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <map>

#include "common/DateFormats.h"
#include "data/DataAccess.h"
#include "data/SearchIndexes.h"
#include "masterdata/Customers.h"
#include "deals/Balances.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

class Balances : public DbTest {
protected:
    // Reads the deal's one row in DealBalance, which UpdateDealBalance and RecomputeAllBalances
    // keep.
    Money DealBalanceOf(qint64 dlid) {
        return Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM DealBalance WHERE DLID=?"), {dlid}));
    }
    int StatusOf(qint64 dlid) {
        return db().Scalar(QStringLiteral("SELECT Status FROM Deals WHERE DLID=?"), {dlid}).toInt();
    }
    Money CustomerBalance(qint64 cid) {
        return Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM Customers WHERE CID=?"), {cid}));
    }
};

TEST_F(Balances, EligibilityRefusesDefaultersAndTooManyRunningDeals) {
    AddCustomer(1);
    AddDeal(10, 1, 3);
    AddDeal(11, 1, 3);
    // Deal 11 is given a date and a product, because the refusal quotes them with the date as
    // dd-MMM-yyyy.
    db().Exec(QStringLiteral("UPDATE Deals SET DlDate='2024-02-07 10:00:00', Product='TV' WHERE DLID=11"));
    // The last argument is the number of running deals the check allows. 99 is high enough that
    // only the defaulter rule can refuse.
    auto refusal = CheckDealEligibility(db(), 1, 99);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("Defaulter"));
    EXPECT_EQ(refusal->icon, Icon::Error);
    EXPECT_EQ(refusal->text, QStringLiteral("The selected customer is defaulter in Deal No : 11 Dated : 07-Feb-2024\n"
                                            " Purchased Product : TV. Can't allow a new deal.\nIf a deal is essential "
                                            "then re-enter the cutomer with a new code, please."));

    AddCustomer(2);
    AddDeal(20, 2, 1);
    // One running deal is already at a limit of 1, so a new one is refused; with a limit of 2 it
    // is taken.
    refusal = CheckDealEligibility(db(), 2, 1);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, QStringLiteral("Running deals"));
    EXPECT_EQ(refusal->text, QStringLiteral("The selected customer has already : 1 running deals. Can't save another deal."));
    EXPECT_FALSE(CheckDealEligibility(db(), 2, 2));

    AddCustomer(3);
    AddDeal(30, 3, 2);
    AddDeal(31, 3, 0);
    EXPECT_FALSE(CheckDealEligibility(db(), 3, 1));  // completed and cancelled deals do not count
    EXPECT_FALSE(CheckDealEligibility(db(), 4, 1));  // a new customer
}

TEST_F(Balances, DealBalanceFollowsItsLines) {
    AddCustomer(1);
    AddDeal(5, 1, 1);
    // AddLine takes the deal, customer, line kind (LOC), amount due and amount received. Kind 0 is
    // the opening charge.
    const qint64 opening = AddLine(5, 1, 0, M("11200"), Money());
    UpdateDealBalance(db(), 5, 1);
    EXPECT_EQ(DealBalanceOf(5), M("11200"));
    EXPECT_EQ(StatusOf(5), 1);
    EXPECT_EQ(Money::FromDb(db().Scalar(QStringLiteral("SELECT RBalance FROM CustAcc WHERE VNo=?"), {opening})), M("11200"));

    AddLine(5, 1, 1, Money(), M("500"));  // an old down-payment line: not in the running balance
    // Kind 2 is a payment. The running balance is 11200 - 933.5 = 10266.5, with the kind 1 line
    // left out.
    const qint64 paid = AddLine(5, 1, 2, Money(), M("933.5"));
    UpdateDealBalance(db(), 5, 1);
    EXPECT_EQ(Money::FromDb(db().Scalar(QStringLiteral("SELECT RBalance FROM CustAcc WHERE VNo=?"), {paid})), M("10266.5"));
    EXPECT_EQ(DealBalanceOf(5), M("10266.5"));
    // The customer balance also takes off the 500 down payment: 11200 - 500 - 933.5 = 9766.5.
    EXPECT_EQ(CustomerBalance(1), M("9766.5"));  // the customer's balance counts every line
    // Two updates of the same deal still leave only one DealBalance row.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("DealBalance"), QStringLiteral("DLID=5")), 1);

    AddLine(5, 1, 2, Money(), M("10266.5"));
    UpdateDealBalance(db(), 5, 1);
    EXPECT_EQ(DealBalanceOf(5), Money());
    EXPECT_EQ(StatusOf(5), 2);  // paid up: completed

    AddLine(5, 1, 3, M("100"), Money());  // a later charge does not reopen the deal
    UpdateDealBalance(db(), 5, 1);
    EXPECT_EQ(DealBalanceOf(5), M("100"));
    EXPECT_EQ(StatusOf(5), 2);
}

// The set-based pass must give exactly what calling UpdateDealBalance for every deal gives.
TEST_F(Balances, FullRecomputationMatchesTheDealByDealLoop) {
    // A fixed seed, so every run builds the same deals and lines.
    QRandomGenerator rng(20261213);
    for (qint64 c = 1; c <= 12; ++c) AddCustomer(c);
    for (qint64 d = 1; d <= 40; ++d) {
        const qint64 cid = 1 + rng.bounded(12);
        // Any of the statuses 0 to 3, so the loop and the pass both meet deals in each state.
        AddDeal(d, cid, static_cast<int>(rng.bounded(4)));
        const int lines = static_cast<int>(rng.bounded(6));
        for (int i = 0; i < lines; ++i) {
            // Each deal's first line is an opening charge (kind 0); any later line is kind 2 or 3
            // at random.
            const int loc = i == 0 ? 0 : static_cast<int>(rng.bounded(2, 4));
            // Charges of 5000 on kind 0 and 37.25 on kind 3, and a random raw receipt on kind 2. A
            // deal with five lines has dates from 2025-01-10 to 2025-05-10.
            AddLine(d, cid, loc, loc == 0 ? M("5000") : (loc == 3 ? M("37.25") : Money()),
                    loc == 2 ? Money::FromRaw(rng.bounded(1, 30000000)) : Money(),
                    QStringLiteral("2025-0%1-10 10:00:00").arg(1 + i));
        }
    }
    AddLine(99, 3, 2, Money(), M("10"));  // a line whose deal does not exist
    // Every stored running balance is made wrong, so both methods must rewrite each line.
    db().Exec(QStringLiteral("UPDATE CustAcc SET RBalance = 123"));

    // The leading letter keeps a line's VNo, a deal's DLID and a customer's CID apart when they
    // share a number.
    const QString snapshot = QStringLiteral(
        "SELECT 'L', VNo, RBalance FROM CustAcc UNION ALL SELECT 'B', DLID, Balance FROM DealBalance "
        "UNION ALL SELECT 'R', DLID, Recovered FROM DealBalance UNION ALL SELECT 'S', DLID, Status FROM Deals "
        "UNION ALL SELECT 'C', CID, Balance FROM Customers");
    auto take = [&] {
        std::map<std::pair<QString, qint64>, qint64> rows;
        QSqlQuery q = db().Exec(snapshot);
        while (q.next()) rows[{q.value(0).toString(), q.value(1).toLongLong()}] = q.value(2).toLongLong();
        QSqlQuery last = db().Exec(QStringLiteral("SELECT DLID, LastRecDate FROM DealBalance"));
        while (last.next()) rows[{ToSqlDateTime(DateTimeFromDb(last.value(1))), last.value(0).toLongLong()}] = 1;
        return rows;
    };
    {
        // The loop's result is taken inside a transaction and then rolled back, so the pass starts
        // from the same state the loop did.
        Transaction tx(db());
        QSqlQuery deals = db().Exec(QStringLiteral("SELECT DLID, CID FROM Deals ORDER BY DLID"));
        QList<QPair<qint64, qint64>> keys;
        while (deals.next()) keys.append({deals.value(0).toLongLong(), deals.value(1).toLongLong()});
        for (const auto& k : keys) UpdateDealBalance(db(), k.first, k.second);
        const auto byLoop = take();
        tx.Rollback();
        // With DealBalance emptied, the pass has to create each deal's row, not only update
        // existing ones.
        db().Exec(QStringLiteral("DELETE FROM DealBalance"));
        RecomputeAllBalances(db());
        EXPECT_EQ(take(), byLoop);
    }
    const auto once = take();
    RecomputeAllBalances(db());
    EXPECT_EQ(take(), once);  // a second pass changes nothing
    // Inside a save that has just written a line, the pass counts that line too.
    {
        // The line added here is not committed when the pass runs on the same connection, and the
        // rollback afterwards removes it again.
        Transaction tx(db());
        const Money before = DealBalanceOf(1);
        AddLine(1, db().Scalar(QStringLiteral("SELECT CID FROM Deals WHERE DLID=1")).toLongLong(), 0, M("7"), Money());
        RecomputeAllBalances(db());
        EXPECT_EQ(DealBalanceOf(1), before + M("7"));
        tx.Rollback();
    }
}

// More lines than one slice of the pass reads and one batch writes: the pass gives the running
// balances and totals of every deal and customer, and says how far it has come.
TEST_F(Balances, FullRecomputationOverManySlicesKeepsEveryBalanceAndReportsProgress) {
    constexpr int kDeals = 600;
    constexpr int kLines = 120000;
    for (qint64 c = 1; c <= 50; ++c) AddCustomer(c);
    // Each deal d belongs to customer 1 + d % 50, the same rule the generated lines use below.
    for (qint64 d = 1; d <= kDeals; ++d) AddDeal(d, 1 + d % 50, 1, M("10000000"));
    db().Exec(QStringLiteral(
                  "INSERT INTO CustAcc (VNo, DLID, CID, VDate, Details, AmtDue, AmtRec, PyMID, LOC, UID) "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "SELECT i, 1 + i % ?, 1 + (1 + i % ?) % 50, ?, 'line', CASE WHEN i <= ? THEN 50000000000 ELSE 0 END, "
                  "CASE WHEN i <= ? THEN 0 ELSE (i * 7919) % 30000000 END, 1, CASE WHEN i <= ? THEN 0 ELSE 2 END, 1 FROM n"),
              {kLines, kDeals, kDeals, QDateTime(QDate(2025, 3, 1), QTime(10, 0)), kDeals, kDeals, kDeals});
    const QString snapshot = QStringLiteral(
        "SELECT 'L', VNo, RBalance FROM CustAcc UNION ALL SELECT 'B', DLID, Balance FROM DealBalance "
        "UNION ALL SELECT 'R', DLID, Recovered FROM DealBalance UNION ALL SELECT 'S', DLID, Status FROM Deals "
        "UNION ALL SELECT 'C', CID, Balance FROM Customers");
    auto take = [&] {
        std::map<std::pair<QString, qint64>, qint64> rows;
        QSqlQuery q = db().Exec(snapshot);
        while (q.next()) rows[{q.value(0).toString(), q.value(1).toLongLong()}] = q.value(2).toLongLong();
        return rows;
    };
    // What the loop would give, here in plain set-based statements: every line is its deal's own
    // customer's, and no deal gets paid off.
    std::map<std::pair<QString, qint64>, qint64> expected;
    // The running balance of a line is the sum of due less received over its deal's lines up to
    // its VNo. No line here is a down payment, so none needs to be left out.
    QSqlQuery q = db().Exec(QStringLiteral(
        "SELECT 'L', VNo, SUM(AmtDue - AmtRec) OVER (PARTITION BY DLID ORDER BY VNo ROWS UNBOUNDED PRECEDING) FROM CustAcc "
        "UNION ALL SELECT 'B', DLID, SUM(AmtDue - AmtRec) FROM CustAcc GROUP BY DLID "
        "UNION ALL SELECT 'R', DLID, SUM(AmtRec) FROM CustAcc GROUP BY DLID "
        "UNION ALL SELECT 'S', DLID, Status FROM Deals "
        "UNION ALL SELECT 'C', CID, SUM(AmtDue - AmtRec) FROM CustAcc GROUP BY CID"));
    while (q.next()) expected[{q.value(0).toString(), q.value(1).toLongLong()}] = q.value(2).toLongLong();
    // The reading statement is released before the pass starts writing.
    q.finish();
    std::vector<int> percents;
    QStringList said;
    // Each report gives a text and a percent. Both are kept to check their order and one sample
    // message.
    RecomputeAllBalances(db(), [&](const QString& what, int percent) {
        said << what;
        percents.push_back(percent);
    });
    EXPECT_EQ(take(), expected);
    // At least four reports came, and the percents never go down.
    ASSERT_GE(percents.size(), 4u);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_TRUE(said.contains(QStringLiteral("Working out the running balances: voucher 100,000 of 120,000")))
        << said.join(QLatin1Char('\n')).toStdString();
}

// Enough customers' balances change at once for the pass to set the balance-ordered search index
// aside while it writes them: the index is there again afterwards and lists by the new balances.
TEST_F(Balances, RewritingManyCustomersKeepsTheSearchIndexAndItsOrder) {
    constexpr int kCustomers = 2100;
    const QVariant when = QDateTime(QDate(2025, 3, 1), QTime(10, 0));
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    // The same number generator 1..n is put in front of each insert through arg.
    db().Exec(QStringLiteral("INSERT INTO Customers (CID, CName, Status, Balance) %1 SELECT i, 'c' || i, 1, 0 FROM n")
                  .arg(numbers),
              {kCustomers});
    // Deal i belongs to customer i, so each customer's balance comes from its one deal.
    db().Exec(QStringLiteral("INSERT INTO Deals (DLID, CID, Status) %1 SELECT i, i, 1 FROM n").arg(numbers), {kCustomers});
    // Customer i owes i units of 1.0000.
    db().Exec(QStringLiteral("INSERT INTO CustAcc (VNo, DLID, CID, VDate, Details, AmtDue, AmtRec, PyMID, LOC, UID) "
                             "%1 SELECT i, i, i, ?, 'line', i * 10000, 0, 1, 0, 1 FROM n")
                  .arg(numbers),
              {kCustomers, when});
    RecomputeAllBalances(db());
    EXPECT_FALSE(MissingSearchIndexes(db()).contains(QStringLiteral("IX_Customers_Search")));
    // Customer 2100 owes 2100 whole units; the count below checks the same rule for every
    // customer.
    EXPECT_EQ(CustomerBalance(kCustomers), Money::FromWhole(kCustomers));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Customers WHERE Balance = CID * 10000")).toLongLong(),
              kCustomers);
    // An empty search text over every status. The first two rows are 2100 and then 2099, the
    // highest balances, so the rebuilt index still lists them in balance order.
    const Statement search = CustomerSearch(db().dialect(), QString(), StatusFilter::All);
    QSqlQuery first = db().Exec(search.sql + QStringLiteral(" LIMIT 2"), search.params);
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value(0).toLongLong(), kCustomers);
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value(0).toLongLong(), kCustomers - 1);
}

TEST_F(Balances, UpdateCustomerBalanceForEveryCustomer) {
    AddCustomer(1);
    AddCustomer(2);
    // Deal 7 was never added, yet its lines still count toward the customer's balance: 300 -
    // 120.75 = 179.25.
    AddLine(7, 1, 0, M("300"), Money());
    AddLine(7, 1, 2, Money(), M("120.75"));
    // A wrong balance for every customer, so the recomputation must overwrite each one. Customer
    // 2, with no lines, goes to 0.
    db().Exec(QStringLiteral("UPDATE Customers SET Balance=?"), {M("55").ToDb()});
    RecomputeAllCustomerBalances(db());
    EXPECT_EQ(CustomerBalance(1), M("179.25"));
    EXPECT_EQ(CustomerBalance(2), Money());
}
