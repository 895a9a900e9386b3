/*
 * Checks the stored query views against rows inserted by hand: each test writes tables directly
 * and reads a view back, comparing derived columns such as agreement numbers, installment dates,
 * net totals, cash book entries and profit. Amounts go in through ToDb() and come out through
 * Money::FromDb, so every comparison is an exact Money comparison.
 */
#include <QSqlQuery>
#include <map>

#include "common/DateFormats.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

// The plain DbTest fixture, with no additions.
class Views : public DbTest {};

TEST_F(Views, DealQueriesDeriveAgreementNumberAndInstallmentDates) {
    AddCustomer(1, QStringLiteral("Ali"));
    // The column name Add is quoted because ADD is an SQL keyword.
    db().Exec(QStringLiteral("INSERT INTO Guarantors (GNID, GName, Contact, \"Add\") VALUES (1, 'Guarantor', '0300', 'Street 5')"));
    AddDeal(42, 1, 1);
    // The deal is dated 20 December 2025, in the afternoon, and runs for 12 months.
    db().Exec(QStringLiteral("UPDATE Deals SET DlDate='2025-12-20 15:30:00', Months=12 WHERE DLID=42"));
    QSqlQuery all = db().Exec(QStringLiteral("SELECT AgreementNo, FirstInstDate, CName, G1Name, G1Contact, DWNPay, RecAmt FROM QDealsAll"));
    ASSERT_TRUE(all.next());
    // The agreement number joins the deal year and the DLID padded to five digits: 2025 and 42
    // give AGR-2025-00042.
    EXPECT_EQ(all.value(0).toString(), QStringLiteral("AGR-2025-00042"));
    // A deal made on 20 December gets its first installment on 5 January of the next year, with
    // the time of day dropped.
    EXPECT_EQ(DateFromDb(all.value(1)), QDate(2026, 1, 5));
    EXPECT_EQ(all.value(2).toString(), QStringLiteral("Ali"));
    EXPECT_EQ(all.value(3).toString(), QStringLiteral("Guarantor"));
    EXPECT_EQ(Money::FromDb(all.value(6)), M("11200"));
    QSqlQuery rep = db().Exec(QStringLiteral("SELECT LastInstDate, G1Add FROM QDealRep WHERE DLID=42"));
    ASSERT_TRUE(rep.next());
    // The last of twelve monthly installments from 5 January 2026 falls on 5 December 2026.
    EXPECT_EQ(DateFromDb(rep.value(0)), QDate(2026, 12, 5));
    EXPECT_EQ(rep.value(1).toString(), QStringLiteral("Street 5"));
}

// NTotal is the sum of the line totals less the header discount: 5000 + 1200.25 − 150.5 = 6049.75.
TEST_F(Views, InvoiceNetTotalIsLinesLessDiscount) {
    AddCustomer(1, QStringLiteral("Ali"));
    db().Exec(QStringLiteral("INSERT INTO InvM (CID, dat, Disc, DLID) VALUES (1, '2025-01-01 00:00:00', ?, 0)"), {M("150.5").ToDb()});
    // InvNo is assigned by the database, so the new number is read back as the largest one.
    const qint64 inv = db().Scalar(QStringLiteral("SELECT MAX(InvNo) FROM InvM")).toLongLong();
    db().Exec(QStringLiteral("INSERT INTO Invoice (InvNo, SNO, ItemName, Rate, Qty, Total) VALUES (?, 1, 'Fan', ?, 2, ?), (?, 2, 'Iron', ?, 1, ?)"),
              {inv, M("2500").ToDb(), M("5000").ToDb(), inv, M("1200.25").ToDb(), M("1200.25").ToDb()});
    EXPECT_EQ(Money::FromDb(db().Scalar(QStringLiteral("SELECT NTotal FROM QInvoice WHERE InvNo=?"), {inv})), M("6049.75"));
}

// Inserts one movement of each kind and checks that the cash book sums them by type in date order,
// and that the profit, advance, capital and ledger views agree.
TEST_F(Views, CashBookAndProfitCollectEveryMovement) {
    AddCustomer(1, QStringLiteral("Ali"));
    AddDeal(1, 1, 1);
    // The down payment is read from the deal itself and appears as 2000 of cash in.
    db().Exec(QStringLiteral("UPDATE Deals SET DwnPay=? WHERE DLID=1"), {M("2000").ToDb()});
    AddLine(1, 1, 0, M("11200"), Money(), QStringLiteral("2025-01-03 09:00:00"));
    // An installment of 933 split into 833.33 principal and 99.67 profit.
    db().Exec(QStringLiteral("INSERT INTO CustAcc (DLID, CID, VDate, Details, AmtDue, AmtRec, LOC, Principal, Profit) "
                             "VALUES (1, 1, '2025-02-05 11:00:00', 'Inst 1', 0, ?, 2, ?, ?)"),
              {M("933").ToDb(), M("833.33").ToDb(), M("99.67").ToDb()});
    // A LOC 3 line of 50 due appears in the cash book as a refund paid out.
    AddLine(1, 1, 3, M("50"), Money(), QStringLiteral("2025-02-06 11:00:00"));
    db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, Status, RID) VALUES (1, 'Aslam', 1, 1)"));
    db().Exec(QStringLiteral("INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES ('2025-01-01 08:00:00', 1, ?, 0), "
                             "('2025-03-01 08:00:00', 1, 0, ?)"), {M("50000").ToDb(), M("1000").ToDb()});
    db().Exec(QStringLiteral("INSERT INTO Suppliers (SID, SName, Act) VALUES (1, 'Wholesale', -1)"));
    db().Exec(QStringLiteral("INSERT INTO SuppAcc (VDate, SID, Details, AmtDue, AmtPaid, LOC) VALUES ('2025-01-04 00:00:00', 1, 'paid', 0, ?, 1)"), {M("700").ToDb()});
    db().Exec(QStringLiteral("INSERT INTO Bank (BSNO, Name) VALUES (1, 'City Bank')"));
    // Money put into the bank leaves the cash book and money taken out enters it, so the 3000 is
    // cash out and the 400 cash in.
    db().Exec(QStringLiteral("INSERT INTO BankTransactions (NBR, BSNO, dat, Detail, AmountIn, AmountOut) VALUES "
                             "(1, 1, '2025-01-05 00:00:00', 'in', ?, 0), (2, 1, '2025-01-06 00:00:00', 'out', 0, ?)"),
              {M("3000").ToDb(), M("400").ToDb()});
    db().Exec(QStringLiteral("INSERT INTO ExpHD (HID, HName) VALUES (1, 'Rent')"));
    db().Exec(QStringLiteral("INSERT INTO Expenses (dat, HID, Details, Amount, UID) VALUES ('2025-01-07 10:00:00', 1, 'January', ?, 1)"), {M("800").ToDb()});
    db().Exec(QStringLiteral("INSERT INTO Workers (WID, WName) VALUES (1, 'Kamran')"));
    db().Exec(QStringLiteral("INSERT INTO Advances (AdDate, WID, AdvAmount, Remarks) VALUES ('2025-01-08 00:00:00', 1, ?, 'adv')"), {M("600").ToDb()});
    // A payment's AmtRec of 25 and its advance deduction of 100 together make the 125 Worker
    // Recovery.
    db().Exec(QStringLiteral("INSERT INTO Payments (PayDate, WID, AmtPaid, AmtRec, AdvID, AdvDed) VALUES ('2025-01-09 00:00:00', 1, 0, ?, 1, ?)"),
              {M("25").ToDb(), M("100").ToDb()});

    // Per TrType, the sum of cash in and the sum of cash out.
    std::map<QString, std::pair<Money, Money>> byType;
    QSqlQuery book = db().Exec(QStringLiteral("SELECT TrType, CashIn, CashOut, TrDate FROM QCashBook"));
    // A default QDate is null and orders before any valid date, so the first row always passes the
    // order check.
    QDate previous;
    while (book.next()) {
        auto& sums = byType[book.value(0).toString()];
        sums.first += Money::FromDb(book.value(1));
        sums.second += Money::FromDb(book.value(2));
        const QDateTime when = DateTimeFromDb(book.value(3));
        EXPECT_EQ(when.time(), QTime(0, 0));  // dates only
        EXPECT_LE(previous, when.date());     // in date order
        previous = when.date();
    }
    const std::map<QString, std::pair<Money, Money>> expected = {
        {QStringLiteral("Share Deposit"), {M("50000"), Money()}},
        {QStringLiteral("Share Withdrawal"), {Money(), M("1000")}},
        {QStringLiteral("Deal Finance"), {Money(), M("11200")}},
        {QStringLiteral("Down Payment"), {M("2000"), Money()}},
        {QStringLiteral("Installment Recovery"), {M("933"), Money()}},
        {QStringLiteral("Customer Refund"), {Money(), M("50")}},
        {QStringLiteral("Payment to Supplier"), {Money(), M("700")}},
        {QStringLiteral("Bank Deposit"), {Money(), M("3000")}},
        {QStringLiteral("Bank Withdrawal"), {M("400"), Money()}},
        {QStringLiteral("Expense"), {Money(), M("800")}},
        {QStringLiteral("Worker Advance"), {Money(), M("600")}},
        {QStringLiteral("Worker Recovery"), {M("125"), Money()}},
    };
    // A missing, extra or misnamed type fails this one map comparison.
    EXPECT_EQ(byType, expected);

    QSqlQuery profit = db().Exec(QStringLiteral("SELECT Recovery, Principal, Profit, Reference FROM QDealProfit"));
    ASSERT_TRUE(profit.next());
    EXPECT_EQ(Money::FromDb(profit.value(1)), M("833.33"));
    EXPECT_EQ(Money::FromDb(profit.value(2)), M("99.67"));
    EXPECT_EQ(profit.value(3).toString(), QStringLiteral("Ali"));
    const Money income = Money::FromDb(db().Scalar(QStringLiteral("SELECT SUM(Income) FROM QProfitandLoss")));
    const Money spent = Money::FromDb(db().Scalar(QStringLiteral("SELECT SUM(Expense) FROM QProfitandLoss")));
    // Only the installment profit counts as income, not the principal or the down payment.
    EXPECT_EQ(income, M("99.67"));
    EXPECT_EQ(spent, M("800"));
    // The 600 advance less the 100 deducted leaves 500; the 25 AmtRec does not reduce the advance.
    EXPECT_EQ(Money::FromDb(db().Scalar(QStringLiteral("SELECT AdvBal FROM QADvanceSumm WHERE AdvID=1"))), M("500"));
    QSqlQuery capital = db().Exec(QStringLiteral("SELECT TotalDeposit, TotalWithdrawal, CurrentCapital FROM QCapitalLog WHERE SHID=1"));
    ASSERT_TRUE(capital.next());
    // 50000 deposited less 1000 withdrawn leaves 49000 of capital.
    EXPECT_EQ(Money::FromDb(capital.value(2)), M("49000"));
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM QWLedger")).toInt(), 1);
}
