/*
 * Exercises UpdateDealBalance, which recomputes the running balance on the account lines of one
 * deal and customer, writes that pair's DealBalance row and the customer's Balance, and sets the
 * deal's Status. Each test first sets every RBalance to 999, so any line the update skips stays
 * visibly stale. The fixture helpers each read back one stored value.
 */
#include "common/DateFormats.h"
#include "data/DataAccess.h"
#include "deals/Balances.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

// UpdateDealBalance works on the lines of the deal and customer it is given, whether or not that
// customer is the deal's own and whether or not the deal row is still there.
class DealBalanceScope : public DbTest {
protected:
    Money RBalance(qint64 vno) {
        return Money::FromDb(db().Scalar(QStringLiteral("SELECT RBalance FROM CustAcc WHERE VNo=?"), {vno}));
    }
    QVariant Stored(const char* column, qint64 dlid, qint64 cid) {
        return db().Scalar(QStringLiteral("SELECT %1 FROM DealBalance WHERE DLID=? AND CID=?").arg(QLatin1String(column)),
                           {dlid, cid});
    }
    int StatusOf(qint64 dlid) { return db().Scalar(QStringLiteral("SELECT Status FROM Deals WHERE DLID=?"), {dlid}).toInt(); }
    Money CustomerBalance(qint64 cid) {
        return Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM Customers WHERE CID=?"), {cid}));
    }
};

TEST_F(DealBalanceScope, AnotherCustomersLinesAreBalancedAndCompleteTheDeal) {
    AddCustomer(1);
    AddCustomer(2);
    AddDeal(5, 1, 1);
    const qint64 own = AddLine(5, 1, 0, M("11200"), Money());
    const qint64 due = AddLine(5, 2, 0, M("300"), Money());
    // For customer 2: 300 due less 120.5 received leaves 179.5.
    const qint64 part = AddLine(5, 2, 2, Money(), M("120.5"), QStringLiteral("2025-02-10 10:00:00"));
    db().Exec(QStringLiteral("UPDATE CustAcc SET RBalance=?"), {M("999").ToDb()});

    UpdateDealBalance(db(), 5, 2);
    EXPECT_EQ(RBalance(due), M("300"));
    EXPECT_EQ(RBalance(part), M("179.5"));
    EXPECT_EQ(RBalance(own), M("999"));  // the deal's own customer is another account
    EXPECT_EQ(Money::FromDb(Stored("Balance", 5, 2)), M("179.5"));
    EXPECT_EQ(Money::FromDb(Stored("Recovered", 5, 2)), M("120.5"));
    EXPECT_EQ(StatusOf(5), 1);  // something is still owed
    EXPECT_EQ(CustomerBalance(2), M("179.5"));

    // Paying the remaining 179.5 brings the balance to zero and the status to 2. LastRecDate
    // becomes this payment's date, and the DealBalance pair is updated rather than added again.
    const qint64 rest = AddLine(5, 2, 2, Money(), M("179.5"), QStringLiteral("2025-03-10 10:00:00"));
    UpdateDealBalance(db(), 5, 2);
    EXPECT_EQ(RBalance(rest), Money());
    EXPECT_EQ(Money::FromDb(Stored("Balance", 5, 2)), Money());
    EXPECT_EQ(StatusOf(5), 2);  // paid up: the deal is complete
    EXPECT_EQ(DateTimeFromDb(Stored("LastRecDate", 5, 2)), QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
    EXPECT_EQ(CustomerBalance(2), Money());
    EXPECT_EQ(CountRecords(db(), QStringLiteral("DealBalance"), QStringLiteral("DLID=5 AND CID=2")), 1);
}

// Deal 99 has no row in Deals, yet its lines are balanced and its totals written.
TEST_F(DealBalanceScope, LinesWhoseDealIsGoneKeepTrueRunningBalances) {
    AddCustomer(3);
    const qint64 opening = AddLine(99, 3, 0, M("500"), Money());
    const qint64 paid = AddLine(99, 3, 2, Money(), M("120"), QStringLiteral("2025-02-10 10:00:00"));
    // Running balances: 500, then 500 - 120 = 380, then the third line's 20 brings it to 400.
    const qint64 credit = AddLine(99, 3, 3, M("20"), Money(), QStringLiteral("2025-02-11 10:00:00"));
    db().Exec(QStringLiteral("UPDATE CustAcc SET RBalance=?"), {M("999").ToDb()});

    UpdateDealBalance(db(), 99, 3);
    EXPECT_EQ(RBalance(opening), M("500"));
    EXPECT_EQ(RBalance(paid), M("380"));
    EXPECT_EQ(RBalance(credit), M("400"));
    EXPECT_EQ(Money::FromDb(Stored("Balance", 99, 3)), M("400"));
    EXPECT_EQ(Money::FromDb(Stored("Recovered", 99, 3)), M("120"));
    EXPECT_EQ(CustomerBalance(3), M("400"));
}
