/*
 * Tests worker payments saved through the fixture's Save, which calls SavePayment with the session
 * and today. The tests cover the cash, return and advance installment parts of a payment, the
 * worker and advance balances these move, and the single expense each payment books. They also
 * cover the date and amount checks, corrections, deletion, and the search list and totals. Each
 * test starts from two workers added in SetUp, and ExpenseOf reads back the expense tied to a
 * payment number. The last test makes balance writes fail, to show that a failed save leaves no
 * rows behind.
 */
#include "accounts/Expenses.h"
#include "core/WorkersFixture.h"
#include "workers/PaymentLists.h"
#include "workers/WorkerBalances.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Worker 1 earns 750 and worker 2 earns 600, shared by all payment tests.
class WorkerPayments : public WorkersTest {
  protected:
    void SetUp() override {
        WorkersTest::SetUp();
        AddWorker(1, QStringLiteral("Akram"), "750");
        AddWorker(2, QStringLiteral("Bilal"), "600");
    }
    // The expense booked for a payment: its date, amount, details and user; nothing when none.
    struct Expense {
        QDate date;
        Money amount;
        QString details;
        qint64 user = 0;
    };
    // Payment expenses are those with HID 0 whose RefNo is the payment number; only the first
    // matching row is read.
    std::optional<Expense> ExpenseOf(qint64 payment) {
        QSqlQuery q =
            db().Exec(QStringLiteral(
                          "SELECT dat, Amount, Details, UID FROM Expenses WHERE HID=0 AND RefNo=?"),
                      {payment});
        if (!q.next()) return std::nullopt;
        return Expense{DateFromDb(q.value(0)), Money::FromDb(q.value(1)), q.value(2).toString(),
                       q.value(3).toLongLong()};
    }
};

TEST_F(WorkerPayments, PaymentWithInstallmentAndReturnBalancesAndItsExpense) {
    // Four present days at 750 give wages of 3000.
    for (int day = 7; day <= 10; ++day) Attend(1, Day(day), "750");  // wages 3000
    const qint64 advance = Advance(1, "1500", "500");
    EXPECT_EQ(AdvBal(1), M("1500"));

    const WorkerPayFigures figures = LoadWorkerPayFigures(db(), 1, today_);
    EXPECT_EQ(figures.netBalance, M("3000"));
    EXPECT_EQ(figures.openAdvance, advance);
    EXPECT_EQ(figures.installment, M("500"));
    EXPECT_TRUE(InstallmentOffered(figures));

    // The expense must record the session's current user, here 7.
    session_.currentUserId = 7;
    // The payment is 2000 in cash, 200 returned and a 500 installment from the open advance.
    const qint64 pay = Save(Pay(1, today_, "2000", "200", "500"));
    // AmtPaid stores the cash and the installment together: 2000 + 500 = 2500.
    EXPECT_EQ(Column("SELECT AmtPaid FROM Payments WHERE PayID=?", {pay}), M("2500"));
    EXPECT_EQ(
        db().Scalar(QStringLiteral("SELECT AdvID FROM Payments WHERE PayID=?"), {pay}).toLongLong(),
        advance);
    // The worker balance is 3000 + 200 - 2500 = 700, and the advance balance is 1500 - 500 = 1000.
    EXPECT_EQ(WBal(1), M("700"));
    EXPECT_EQ(AdvBal(1), M("1000"));
    const auto expense = ExpenseOf(pay);
    ASSERT_TRUE(expense);
    EXPECT_EQ(expense->amount, M("2500"));
    EXPECT_EQ(expense->date, today_);
    // With no remarks, the expense details take a fixed text.
    EXPECT_EQ(expense->details, QStringLiteral("General Trasaction"));
    EXPECT_EQ(expense->user, 7);
    EXPECT_EQ(LoadWorkerPayFigures(db(), 1, today_).paidLast7Days, M("2500"));
    // The expenses screen lists it with the others and leaves it to this screen.
    EXPECT_EQ(ExpensesSinceTotal(db(), today_), M("2500"));
    const qint64 trno =
        db().Scalar(QStringLiteral("SELECT TRNO FROM Expenses WHERE RefNo=?"), {pay}).toLongLong();
    // The expenses screen refuses to edit the payment's expense, and its delete check is not empty
    // either, so the expense is changed only through its payment.
    EXPECT_TRUE(LoadExpenseForEdit(db(), trno).refusal);
    EXPECT_TRUE(CheckExpenseDeletable(db(), trno));

    // Loaded for correction, the line shows the cash part and the installment, and the figures as
    // they were before it.
    const PaymentInput loaded = *LoadPayment(db(), pay);
    // The cash part shown is the stored 2500 less the 500 installment.
    EXPECT_EQ(loaded.paid, QStringLiteral("2000"));
    EXPECT_EQ(loaded.installment, QStringLiteral("500"));
    EXPECT_TRUE(loaded.deduct);
    const WorkerPayFigures before =
        FiguresBefore(db(), LoadWorkerPayFigures(db(), 1, today_), pay, today_);
    EXPECT_EQ(before.paidLast7Days, Money());
    EXPECT_EQ(before.netBalance, M("3000"));
    EXPECT_EQ(before.advanceBalance, M("1500"));
    EXPECT_EQ(before.openAdvanceBalance, M("1500"));
}

TEST_F(WorkerPayments, TheLastInstallmentClosesTheAdvanceAndDeletingItReopensIt) {
    Attend(1, Day(10), "750");
    const qint64 advance = Advance(1, "1000", "600");
    // 100 in cash and an installment of 600 on the 9th leave 400 on the advance.
    Save(Pay(1, Day(9), "100", "0", "600"));
    // The next installment is lowered to what is left.
    WorkerPayFigures f = LoadWorkerPayFigures(db(), 1, today_);
    // The advance's installment of 600 is cut to the 400 that is left.
    EXPECT_EQ(f.installment, M("400"));
    // More than that is refused whole.
    const auto refusal = ValidatePayment(db(), Pay(1, today_, "0", "0", "401"), today_);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(
        refusal->text,
        QStringLiteral("Advance received amount should not be greater than Advance Balance."));
    EXPECT_EQ(refusal->title, QStringLiteral("Advance"));
    EXPECT_THROW(Save(Pay(1, today_, "0", "0", "401")), WorkerRefused);
    // Only the first payment and its expense exist after the refused save.
    EXPECT_EQ(Count("Payments"), 1);
    EXPECT_EQ(Count("Expenses"), 1);

    // The installment of 400 deducts the last 400 and closes the advance.
    const qint64 last = Save(Pay(1, today_, "0", "0", "400"));
    EXPECT_TRUE(Closed(advance));
    f = LoadWorkerPayFigures(db(), 1, today_);
    EXPECT_EQ(f.advanceBalance, Money());
    EXPECT_FALSE(InstallmentOffered(f));
    EXPECT_EQ(f.openAdvance, 0);
    // No open advance: an installment is refused.
    EXPECT_EQ(
        TextOf(ValidatePayment(db(), Pay(1, today_, "0", "0", "1"), today_)),
        QStringLiteral("Advance received amount should not be greater than Advance Balance."));

    // Its correction still deducts from the advance it closed, up to what it had deducted.
    PaymentInput corrected = *LoadPayment(db(), last);
    // The corrected payment stays tied to the advance, so lowering its deduction to 300 reopens
    // the advance with 100 left.
    corrected.installment = QStringLiteral("300");
    EXPECT_EQ(Save(corrected), last);
    EXPECT_FALSE(Closed(advance));
    EXPECT_EQ(AdvBal(1), M("100"));

    // Back to the full 400, it closes the advance again; deleted, it opens it again.
    corrected.installment = QStringLiteral("400");
    Save(corrected);
    EXPECT_TRUE(Closed(advance));
    // Deleting the payment removes its expense and its 400 deduction, so the advance opens again
    // with 400 left.
    DeletePayment(db(), last);
    EXPECT_FALSE(PaymentExists(db(), last));
    EXPECT_FALSE(ExpenseOf(last));
    EXPECT_FALSE(Closed(advance));
    EXPECT_EQ(AdvBal(1), M("400"));
    // Only the payment on the 9th remains: 750 in wages less its 100 + 600.
    EXPECT_EQ(WBal(1), M("750") - M("700"));
}

TEST_F(WorkerPayments, DatesAmountsAndTheWorker) {
    // Worker 2's payment on the 8th is his latest, for the ordering cases below.
    Save(Pay(2, Day(8), "100"));
    struct Case {
        qint64 worker;
        int day;
        const char* paid;
        const char* received;
        const char* text;
    };
    // The 4th is six days before the 10th and is refused; the 5th is five days before and passes.
    // Worker 2 cannot pay on the 7th, before his payment on the 8th, but can on the 8th. A zero
    // payment with an empty return is refused, while an empty payment with a return of 50 passes.
    // A 13-digit amount is too large, and worker 0 is not found.
    const Case cases[] = {
        {1, 4, "100", "0", "Days difference should not be greater than 5 days."},
        {1, 5, "100", "0", ""},
        {2, 7, "100", "0", "New Entry in not allowed before a previous entry."},
        {2, 8, "100", "0", ""},  // the same day is not after it
        {1, 10, "0", "", "Enter amount to pay or receve."},
        {1, 10, "", "50", ""},
        {1, 10, "1000000000000", "0",
         "The amount is too large. The largest amount the program takes is 999,999,999,999."},
        {0, 10, "100", "0", "Worker name not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both the text and the day are traced, so a failing case shows which row it was.
        SCOPED_TRACE(c.day);
        const auto refusal =
            ValidatePayment(db(), Pay(c.worker, Day(c.day), c.paid, c.received), today_);
        EXPECT_EQ(TextOf(refusal), QLatin1String(c.text));
    }
    EXPECT_EQ(Count("Payments"), 1);

    // A payment keeps the date of its first save, and its one expense follows a correction.
    const qint64 pay = Save(Pay(1, Day(6), "300"));
    PaymentInput corrected = *LoadPayment(db(), pay);
    // The changed date is ignored on save; the stored 6th stays.
    corrected.date = today_;  // a stored payment's date is not changed
    corrected.paid = QStringLiteral("350");
    corrected.remarks = QStringLiteral("Wages of O'Neil's week");
    EXPECT_EQ(Save(corrected), pay);
    EXPECT_EQ(DateFromDb(
                  db().Scalar(QStringLiteral("SELECT PayDate FROM Payments WHERE PayID=?"), {pay})),
              Day(6));
    EXPECT_EQ(Count("Expenses", "RefNo=?", {pay}), 1);
    EXPECT_EQ(ExpenseOf(pay)->amount, M("350"));
    EXPECT_EQ(ExpenseOf(pay)->date, Day(6));
    EXPECT_EQ(ExpenseOf(pay)->details, QStringLiteral("Wages of O'Neil's week"));
    // Ten days later it is too old to correct.
    EXPECT_EQ(TextOf(ValidatePayment(db(), corrected, Day(20))),
              QStringLiteral("Days difference should not be greater than 5 days."));
    // Worker 1 has no attendance, so his balance is only the 350 paid.
    EXPECT_EQ(WBal(1), -M("350"));
}

TEST_F(WorkerPayments, TheExpenseCarriesThePaymentsOwnNumber) {
    // The highest payment was deleted: the next one takes that number again, and so does its
    // expense, whatever number the expense itself takes.
    const qint64 first = Save(Pay(1, today_, "100"));
    const qint64 second = Save(Pay(1, today_, "200"));
    DeletePayment(db(), second);
    // The unrelated expense takes its own expense number, and RefNo 0 ties it to no payment.
    db().Exec(QStringLiteral("INSERT INTO Expenses (dat, HID, Details, Amount, UID, RefNo) VALUES "
                             "(?, 1, 'Rent', ?, 1, 0)"),
              {today_, M("5000").ToDb()});
    // With the highest payment deleted, the next number is the deleted payment's number again.
    EXPECT_EQ(NextPaymentNumber(db()), second);
    const qint64 third = Save(Pay(2, today_, "300"));
    EXPECT_EQ(third, second);
    EXPECT_EQ(ExpenseOf(third)->amount, M("300"));
    EXPECT_EQ(ExpenseOf(first)->amount, M("100"));
    // Only the first and third payments have expenses with HID 0; the deleted payment's expense is
    // gone.
    EXPECT_EQ(Count("Expenses", "HID=0"), 2);
}

TEST_F(WorkerPayments, SearchListsAndTotalsByType) {
    Advance(2, "1000", "100");
    Save(Pay(1, Day(9), "500"));              // paid only
    Save(Pay(1, today_, "0", "70"));          // received only
    Save(Pay(2, today_, "300", "0", "100"));  // paid with an installment
    const struct {
        PaymentType type;
        int rows;
        const char* paid;
        const char* received;
    } cases[] = {{PaymentType::Paid, 1, "400", "100"},
                 {PaymentType::Received, 2, "400", "170"},
                 {PaymentType::Both, 2, "400", "170"}};
    for (const auto& c : cases) {
        PaymentSearchCriteria onDate;
        onDate.date = today_;
        onDate.type = c.type;
        // The statement is built twice, once for its SQL and once for its parameters; both come
        // from the same criteria.
        QSqlQuery q = db().Exec(PaymentSearchList(onDate).sql, PaymentSearchList(onDate).params);
        int rows = 0;
        while (q.next()) ++rows;
        EXPECT_EQ(rows, c.rows);
        const PaymentTotals totals = PaymentSearchTotals(db(), onDate);
        EXPECT_EQ(totals.paid, M(c.paid));
        EXPECT_EQ(totals.received, M(c.received));
    }
    // By worker the totals span all dates: worker 1's 500 paid on the 9th and 70 received today.
    PaymentSearchCriteria byWorker;
    byWorker.byWorker = true;
    byWorker.worker = 1;
    EXPECT_EQ(PaymentSearchTotals(db(), byWorker).paid, M("500"));
    EXPECT_EQ(PaymentSearchTotals(db(), byWorker).received, M("70"));
}

TEST_F(WorkerPayments, AFailedRecomputationLeavesNothingOfTheSave) {
    // Saved before the trigger exists, this row gives worker 1 a balance of 750.
    Attend(1, today_, "750");
    // Any later write of a worker's balances fails, as a full disk would.
    if (IsPostgres()) {
        db().Exec(
            QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'balances refused'; END $$"));
        db().Exec(
            QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON Workers FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_update()"));
    } else {
        db().Exec(
            QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON Workers "
                           "BEGIN SELECT RAISE(ABORT, 'balances refused'); END"));
    }
    // The payment must fail with WorkerBalancesError, and the database's own message must be
    // carried in its text.
    try {
        Save(Pay(1, today_, "500"));
        ADD_FAILURE() << "the save went through";
    } catch (const WorkerBalancesError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("balances refused")))
            << e.text().toStdString();
    }
    // Attendance and advance saves write the worker's balances too, so they fail the same way.
    EXPECT_THROW(Attend(1, Day(9), "750"), WorkerBalancesError);
    EXPECT_THROW(Advance(1, "100", "10"), WorkerBalancesError);
    // No row of any failed save remains, and the balance is still the 750 from before the trigger.
    EXPECT_EQ(Count("Payments"), 0);
    EXPECT_EQ(Count("Expenses"), 0);
    EXPECT_EQ(Count("Attendance"), 1);
    EXPECT_EQ(Count("Advances"), 0);
    EXPECT_EQ(WBal(1), M("750"));
}

}  // namespace
