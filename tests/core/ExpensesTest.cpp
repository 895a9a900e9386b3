/*
 * Tests the expense screen's logic: saving and editing, the refusals of bad input, the entry list
 * and the search with their totals, the report, and the expense heads. SetUp adds user 2 and the
 * heads 1 Rent and 2 Fuel. Heads and users are picked as list items of the form "number, padding,
 * name", for example "1      Rent". Add fills an ExpenseInput as the form does. WorkerPayment
 * writes a row straight into Expenses under head 0, the way another screen books wages. The tests
 * can then check that this screen lists such rows but refuses to edit or delete them.
 */
#include <QSqlQuery>
#include <vector>

#include "accounts/ExpenseHeads.h"
#include "accounts/ExpenseSearch.h"
#include "accounts/Expenses.h"
#include "app/Session.h"
#include "common/DateFormats.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class Expenses : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        session_.currentUserId = 1;
        db().Exec(QStringLiteral("INSERT INTO USR (UID, UName, Act) VALUES (2, 'Clerk', -1)"));
        db().Exec(QStringLiteral("INSERT INTO ExpHD (HID, HName) VALUES (1, 'Rent'), (2, 'Fuel')"));
    }
    // Sets the session's user first, so the stored UID follows the argument. A number of 0 means a
    // new expense; any other number edits that expense. The result is the number SaveExpense
    // reports.
    qint64 Add(const char* head, const char* details, const char* amount, const QDate& date,
               qint64 user = 1, qint64 number = 0) {
        session_.currentUserId = user;
        ExpenseInput in;
        in.isNew = number == 0;
        in.number = number;
        in.date = date;
        in.headItem = QLatin1String(head);
        in.details = QLatin1String(details);
        in.amount = QLatin1String(amount);
        return SaveExpense(db(), session_, in);
    }
    // A worker's payment as the payments screen books it.
    qint64 WorkerPayment(const char* amount, const QString& date, qint64 payment) {
        // Books under head 0 for user 2, with the payment number in RefNo, without going through
        // SaveExpense. The largest TRNO is taken as the number of the row just inserted.
        db().Exec(QStringLiteral("INSERT INTO Expenses (dat, HID, Details, Amount, UID, RefNo) "
                                 "VALUES (?, 0, 'Wages', ?, 2, ?)"),
                  {date, M(amount).ToDb(), payment});
        return db().Scalar(QStringLiteral("SELECT MAX(TRNO) FROM Expenses")).toLongLong();
    }
    // Runs the statement's SQL with its parameters and keeps the first column, in the order the
    // query returns the rows.
    QList<qint64> Numbers(const Statement& s) {
        QList<qint64> numbers;
        QSqlQuery q = db().Exec(s.sql, s.params);
        while (q.next()) numbers << q.value(0).toLongLong();
        return numbers;
    }
    // A missing row records a test failure but the query is still returned, so the values read
    // from it are then empty.
    QSqlQuery Stored(qint64 number) {
        QSqlQuery q = db().Exec(
            QStringLiteral(
                "SELECT dat, HID, Details, Amount, UID, RefNo FROM Expenses WHERE TRNO=?"),
            {number});
        EXPECT_TRUE(q.next());
        return q;
    }

    Session session_;
    // Fixed when the fixture is built, so every date in one test compares against the same day.
    const QDate today_ = QDate::currentDate();
};

TEST_F(Expenses, SavingTwiceWithoutClearKeepsOneExpenseWithTheSecondValues) {
    // The number is predicted before the save, and the save must use exactly that number.
    const qint64 predicted = NextExpenseNumber(db());
    const qint64 number = Add("1      Rent", "March rent", "25000", QDate(2025, 3, 1));
    EXPECT_EQ(number, predicted);
    // Passing the number edits the same row. Head, details, date and user all take the second
    // values, the amount is read as 1500 with the trailing word dropped, and the quotes in the
    // details are stored as typed.
    EXPECT_EQ(Add("2      Fuel", "Petrol, 'super'", "1500 rupees", QDate(2025, 3, 2), 2, number),
              number);
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Expenses"), QStringLiteral("1=1")), 1);
    QSqlQuery q = Stored(number);
    EXPECT_EQ(DateFromDb(q.value(0)), QDate(2025, 3, 2));
    EXPECT_EQ(q.value(1).toLongLong(), 2);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Petrol, 'super'"));
    EXPECT_EQ(Money::FromDb(q.value(3)), M("1500"));
    EXPECT_EQ(q.value(4).toLongLong(), 2);
    // Expenses saved on this screen carry RefNo 0, unlike worker payments.
    EXPECT_EQ(q.value(5).toLongLong(), 0);
    // Ends the read before the next save writes to the table.
    q.finish();
    // A cleared form is a new expense under the next number; 0 is an amount.
    EXPECT_EQ(Add("1      Rent", "Nothing paid", "0", today_), number + 1);

    // An expense deleted meanwhile on another workstation is saved again as a new one.
    DeleteExpense(db(), number);
    // Editing a number that no longer exists gives a new row after number + 1, so the result is
    // number + 2.
    EXPECT_EQ(Add("1      Rent", "Again", "10", today_, 1, number), number + 2);
}

TEST_F(Expenses, RefusalsOfAnExpense) {
    const qint64 payment = WorkerPayment("3000", QStringLiteral("2025-03-03 00:00:00"), 4);
    struct Case {
        const char* head;
        const char* details;
        const char* amount;
        qint64 edited;
        const char* text;
        const char* focus;
    };
    // An empty head, head 0 and a head not in ExpHD get the same refusal. Blank details, a blank
    // amount and a negative amount are refused. 1,000,000,000,000 is one above the stated limit.
    // Editing a worker payment is refused with no field to focus.
    const Case cases[] = {
        {"", "x", "10", 0, "Enter expense head Please", "Text3"},
        {"0      Worker Payments", "x", "10", 0, "Enter expense head Please", "Text3"},
        {"9      Gone", "x", "10", 0, "Enter expense head Please", "Text3"},
        {"1      Rent", "  ", "10", 0, "Enter Details Please", "Text4"},
        {"1      Rent", "x", " ", 0, "Enter Amount Please", "Text5"},
        {"1      Rent", "x", "-5", 0, "Enter Amount Please", "Text5"},
        {"1      Rent", "x", "1000000000000", 0,
         "The amount is too large. The largest amount the program takes is 999,999,999,999.",
         "Text5"},
        {"1      Rent", "x", "10", payment, "Workers payments can't be editted here.", ""},
    };
    for (const Case& c : cases) {
        ExpenseInput in;
        in.isNew = c.edited == 0;
        in.number = c.edited;
        in.date = today_;
        in.headItem = QLatin1String(c.head);
        in.details = QLatin1String(c.details);
        in.amount = QLatin1String(c.amount);
        const std::optional<Refusal> refusal = ValidateExpense(db(), in);
        ASSERT_TRUE(refusal) << c.text;
        EXPECT_EQ(refusal->text, QLatin1String(c.text));
        EXPECT_EQ(refusal->focus, QLatin1String(c.focus)) << c.text;
        // SaveExpense throws for the same input that ValidateExpense refuses, so nothing reaches
        // the table.
        EXPECT_THROW(SaveExpense(db(), session_, in), DbError);
    }
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Expenses"), QStringLiteral("1=1")), 1);
    // Only the worker payment is left in the table, and its amount is still 3000.
    EXPECT_EQ(Money::FromDb(Stored(payment).value(3)), M("3000"));
}

TEST_F(Expenses, WorkerPaymentsAreListedAndTotalledButNeitherEditedNorDeleted) {
    const qint64 rent = Add("1      Rent", "Rent", "20000", today_);
    const qint64 payment =
        WorkerPayment("3000", ToSqlDateTime(QDateTime(today_, QTime(15, 30))), 4);

    // The worker payment is listed and counted with this screen's expense: 20000 + 3000 = 23000,
    // in both the entry list and an empty search.
    EXPECT_EQ(Numbers(ExpensesSince(today_)), (QList<qint64>{rent, payment}));
    EXPECT_EQ(ExpensesSinceTotal(db(), today_), M("23000"));
    EXPECT_EQ(Numbers(ExpenseSearch({})), (QList<qint64>{rent, payment}));
    EXPECT_EQ(ExpenseSearchTotal(db(), {}), M("23000"));

    const ExpenseEdit edit = LoadExpenseForEdit(db(), payment);
    EXPECT_FALSE(edit.expense);
    ASSERT_TRUE(edit.refusal);
    EXPECT_EQ(edit.refusal->title, QStringLiteral("Workers Payments"));
    EXPECT_EQ(edit.refusal->text, QStringLiteral("Workers payments can't be editted here."));
    // A value here means the delete is refused. DeleteExpense is then called anyway, and the row
    // must survive it.
    ASSERT_TRUE(CheckExpenseDeletable(db(), payment));
    DeleteExpense(db(), payment);
    EXPECT_TRUE(ExpenseExists(db(), payment));

    // An expense of this screen loads with its head as the head list shows it, and deletes.
    const ExpenseEdit own = LoadExpenseForEdit(db(), rent);
    ASSERT_TRUE(own.expense);
    EXPECT_FALSE(own.refusal);
    EXPECT_FALSE(own.expense->isNew);
    EXPECT_EQ(own.expense->headItem, QStringLiteral("1      Rent"));
    EXPECT_EQ(own.expense->amount, QStringLiteral("20000"));
    EXPECT_EQ(own.expense->date, today_);
    // No refusal, so this delete removes the row, and loading it afterwards gives no expense.
    EXPECT_FALSE(CheckExpenseDeletable(db(), rent));
    DeleteExpense(db(), rent);
    EXPECT_FALSE(ExpenseExists(db(), rent));
    EXPECT_FALSE(LoadExpenseForEdit(db(), rent).expense);
}

TEST_F(Expenses, EntryListStartsOnItsDay) {
    const qint64 yesterday = Add("1      Rent", "Old", "100", today_.addDays(-1));
    const qint64 now = Add("2      Fuel", "New", "40", today_);
    // The list holds the expenses on the given day and after it: from two days back or from
    // yesterday both rows show, from today only today's 40.
    EXPECT_EQ(Numbers(ExpensesSince(today_.addDays(-2))), (QList<qint64>{yesterday, now}));
    EXPECT_EQ(Numbers(ExpensesSince(today_.addDays(-1))), (QList<qint64>{yesterday, now}));
    EXPECT_EQ(Numbers(ExpensesSince(today_)), QList<qint64>{now});
    EXPECT_EQ(ExpensesSinceTotal(db(), today_), M("40"));
    // With nothing on or after tomorrow, the total is a zero Money rather than a failure.
    EXPECT_EQ(ExpensesSinceTotal(db(), today_.addDays(1)), Money());
}

TEST_F(Expenses, SearchConditionsNarrowTheListAndItsTotalTogether) {
    const QDate march1(2025, 3, 1), march31(2025, 3, 31);
    const qint64 a = Add("1      Rent", "Feb", "100", QDate(2025, 2, 28), 1);
    const qint64 b = Add("1      Rent", "Mar", "200", march1, 2);
    const qint64 c = Add("2      Fuel", "Mar", "300", march31, 1);
    // Booked at 18:45 on the last day of the range, yet it is still found by the March search, so
    // the range covers all of its end day.
    const qint64 d =
        WorkerPayment("400", QStringLiteral("2025-03-31 18:45:00"), 9);  // user 2, head 0
    const qint64 e = Add("2      Fuel", "Apr", "500", QDate(2025, 4, 1), 2);

    struct Case {
        ExpenseFilter filter;
        QList<qint64> found;
        const char* total;
    };
    // Works on a copy of the filter, so the same base filter can be used with and without the
    // March range.
    const auto dates = [&](ExpenseFilter f) {
        f.byDate = true;
        f.from = march1;
        f.to = march31;
        return f;
    };
    ExpenseFilter rent;
    rent.byHead = true;
    rent.headItem = QStringLiteral("1      Rent");
    ExpenseFilter payments;
    payments.byHead = true;
    payments.headItem = QStringLiteral("0      Worker Payments");
    ExpenseFilter clerk;
    clerk.byUser = true;
    clerk.userItem = QStringLiteral("2      Clerk");
    ExpenseFilter all;
    // Totals by hand: all five make 100+200+300+400+500 = 1500; March holds b, c and d, 900; Rent
    // holds a and b, 300; head 0 holds only d, 400; user 2 holds b, d and e, 1100, and b and d in
    // March, 600.
    const Case cases[] = {
        {all, {a, b, c, d, e}, "1500"}, {dates(all), {b, c, d}, "900"},
        {rent, {a, b}, "300"},          {payments, {d}, "400"},
        {clerk, {b, d, e}, "1100"},     {dates(clerk), {b, d}, "600"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Numbers(ExpenseSearch(k.filter)), k.found) << k.total;
        EXPECT_EQ(ExpenseSearchTotal(db(), k.filter), M(k.total));
    }
    // User 1, Admin, does not come from SetUp; the items are in number order.
    EXPECT_EQ(ExpenseUserItems(db()),
              (QStringList{QStringLiteral("1      Admin"), QStringLiteral("2      Clerk")}));

    Session session;
    // Rent in March matches only b. The heading gives the range as dd/MM/yyyy and the head as its
    // list item, and column 5 totals 200.
    const Report report = rptExpenses(db(), session, DataDir(), dates(rent));
    EXPECT_EQ(report.title, QStringLiteral("Expense Report"));
    EXPECT_TRUE(report.headingLines.contains(
        QStringLiteral("Date  : From : 01/03/2025   To : 31/03/2025")));
    EXPECT_TRUE(report.headingLines.contains(QStringLiteral("Exp. Head  : 1      Rent")));
    ASSERT_EQ(report.rows.size(), 1);
    EXPECT_EQ(ColumnTotalText(report, 5), QStringLiteral("200"));
    const Report everything = rptExpenses(db(), session, DataDir(), all);
    EXPECT_TRUE(everything.headingLines.contains(QStringLiteral("Date  : All")));
    EXPECT_TRUE(everything.headingLines.contains(QStringLiteral("Exp. Head  : All")));
    // With no condition the heading lines say "All", and the total of 1500 is shown with a
    // thousands separator.
    EXPECT_EQ(ColumnTotalText(everything, 5), QStringLiteral("1,500"));
}

TEST_F(Expenses, HeadsKeepTheirNamesAsTypedAndHeadZeroOnlyInSearches) {
    EXPECT_EQ(NextExpenseHeadNumber(db()), 3);
    // The next free head number is 3. Surrounding spaces are trimmed, while the apostrophe,
    // percent sign and underscore stay as typed.
    const qint64 shop = SaveExpenseHead(db(), {0, true, QStringLiteral("  Shop's 100% rent_1  ")});
    EXPECT_EQ(shop, 3);
    EXPECT_EQ(LoadExpenseHead(db(), shop)->name, QStringLiteral("Shop's 100% rent_1"));
    // isNew false with number 1 renames the existing head instead of adding one.
    EXPECT_EQ(SaveExpenseHead(db(), {1, false, QStringLiteral("Rent's")}), 1);
    EXPECT_EQ(LoadExpenseHead(db(), 1)->name, QStringLiteral("Rent's"));
    // Head 0 is the workers' payments: never loaded here, and a save of it adds a head instead.
    EXPECT_FALSE(LoadExpenseHead(db(), 0));
    // Saving number 0 adds head 4, and the row of head 0 keeps its name.
    EXPECT_EQ(SaveExpenseHead(db(), {0, false, QStringLiteral("Salaries")}), 4);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT HName FROM ExpHD WHERE HID=0")).toString(),
              QStringLiteral("Worker Payments"));

    const std::optional<Refusal> blank = ValidateExpenseHead({5, true, QStringLiteral("   ")});
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->text, QStringLiteral("Enter Expense Head name please."));
    EXPECT_EQ(blank->title, QStringLiteral("Head Name "));
    // A null name throws on save, just as a blank name is refused by validation.
    EXPECT_THROW(SaveExpenseHead(db(), {5, true, QString()}), DbError);

    EXPECT_EQ(ExpenseHeadItems(db(), QString()),
              (QStringList{QStringLiteral("1      Rent's"), QStringLiteral("2      Fuel"),
                           QStringLiteral("3      Shop's 100% rent_1"),
                           QStringLiteral("4      Salaries")}));
    // A lower-case part of the name, percent sign included, still finds head 3; text that is not
    // in the name finds nothing.
    EXPECT_EQ(ExpenseHeadItems(db(), QStringLiteral("shop's 100%")),
              QStringList{QStringLiteral("3      Shop's 100% rent_1")});
    EXPECT_EQ(ExpenseHeadItems(db(), QStringLiteral("Shop's 1000")), QStringList());
    // Only the search list offers head 0, and it comes first; the entry list leaves it out.
    EXPECT_EQ(SearchHeadItems(db(), QString()).first(), QStringLiteral("0      Worker Payments"));
    EXPECT_EQ(SearchHeadItems(db(), QStringLiteral("w")),
              QStringList{QStringLiteral("0      Worker Payments")});
    // "R" keeps only head 1; an empty text gives heads 1 to 4, without head 0.
    EXPECT_EQ(Numbers(ExpenseHeadList(db().dialect(), QStringLiteral("R"))), QList<qint64>{1});
    EXPECT_EQ(Numbers(ExpenseHeadList(db().dialect(), QString())), (QList<qint64>{1, 2, 3, 4}));
}

}  // namespace
