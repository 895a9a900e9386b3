// Deposits and withdrawals: numbering over all banks, the checks of an entry, the running balances
// in entry order, edits and deletions with the full recomputation, and that recomputation against
// the plain transaction-by-transaction rule.
#include <QSqlQuery>
#include <map>
#include <random>

#include "common/DateFormats.h"
#include "core/BankFixture.h"
#include "data/DataAccess.h"

using namespace vantora;
using namespace vantora::test;

namespace {

using BankEntries = BankTest;
constexpr auto kDeposit = BankEntryKind::Deposit;
constexpr auto kWithdrawal = BankEntryKind::Withdrawal;

// Both banks share one series of numbers. Balances lists each entry as number:balance, in entry
// order.
TEST_F(BankEntries, NumbersRunOverAllBanks) {
    const qint64 first = AddBank(QStringLiteral("Habib Bank"));
    const qint64 second = AddBank(QStringLiteral("Meezan Bank"));
    EXPECT_EQ(NextBankTransactionNumber(db()), 1);
    EXPECT_EQ(Deposit(first, QStringLiteral("100")), 1);
    EXPECT_EQ(Deposit(second, QStringLiteral("100")), 2);
    EXPECT_EQ(Withdraw(first, QStringLiteral("40")), 3);
    // The number shown on the form is a prediction: a new entry takes the next free one.
    BankEntryInput stale = Entry(kDeposit, second, QStringLiteral("5"));
    // The number typed on a new entry is ignored; the save takes the next free number, here 4.
    stale.number = QStringLiteral("1");
    EXPECT_EQ(SaveBankEntry(db(), stale), 4);
    // Bank one: 100, then 100 - 40 = 60. Bank two: 100, then 100 + 5 = 105.
    EXPECT_EQ(Balances(first), (QStringList{"1:100", "3:60"}));
    EXPECT_EQ(Balances(second), (QStringList{"2:100", "4:105"}));
}

TEST_F(BankEntries, EntryChecksComeInTheOrderOfTheForm) {
    const qint64 bank = AddBank(QStringLiteral("Habib Bank"));
    // Builds an entry dated 2025-03-10 with the given number, detail and amount; chosen is the
    // bank key.
    const auto with = [&](BankEntryKind kind, const char* number, const char* detail,
                          const char* amount, qint64 chosen) {
        BankEntryInput in =
            Entry(kind, chosen, QLatin1String(amount), QDate(2025, 3, 10), QLatin1String(detail));
        in.number = QLatin1String(number);
        return in;
    };
    const char* const fill = "Fill the box Please";
    const char* const amountText = "Enter the Amount, please";
    const char* const noBank = "Bank does not exist. Enter the Bank Name, please";
    struct Case {
        BankEntryInput input;
        const char* text;  // nullptr: taken
        const char* title;
        // The control the form moves to. Deposit and withdrawal have their own names for the same
        // box, such as Text5 and Text10 for the number.
        const char* focus;
    };
    // The first case is wrong in every box, yet the number's message comes first. So the checks go
    // number, details, amount, bank, then details length.
    const Case cases[] = {
        {with(kDeposit, " ", "", "", 0), fill, "SNO", "Text5"},
        {with(kWithdrawal, "", "x", "5", bank), fill, "SNO", "Text10"},
        {with(kDeposit, "9", "  ", "5", bank), fill, "Details", "Text6"},
        {with(kWithdrawal, "9", "", "5", bank), fill, "Details", "Text9"},
        {with(kDeposit, "9", "Cash", "", bank), amountText, "Null Value", "Text7"},
        {with(kDeposit, "9", "Cash", "abc", bank), amountText, "Null Value", "Text7"},
        {with(kDeposit, "9", "Cash", "0.75", bank), amountText, "Null Value", "Text7"},
        {with(kWithdrawal, "9", "Cash", "-50", bank), amountText, "Null Value", "Text8"},
        {with(kDeposit, "9", "Cash", "1000000000000", bank),
         "The amount is too large. The largest amount the program takes is 999,999,999,999.",
         "Null Value", "Text7"},
        {with(kDeposit, "9", "Cash", "500", 0), noBank, "Bank ?", "Combo1"},
        {with(kWithdrawal, "9", "Cash", "500", 42), noBank, "Bank ?", "Combo2"},
        {with(kDeposit, "9", QString(256, u'x').toLatin1().constData(), "500", bank),
         "Details can hold at most 255 characters. Shorten it, please.", "Details", "Text6"},
    };
    // Each refused entry also throws on save, and the count after the loop shows none of them
    // wrote a row.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.number.toStdString() << "|"
                                        << c.input.amount.toStdString() << "|" << c.input.bank);
        const auto refusal = ValidateBankEntry(db(), c.input);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QLatin1String(c.text));
        EXPECT_EQ(refusal->title, QLatin1String(c.title));
        EXPECT_EQ(refusal->focus, QLatin1String(c.focus));
        EXPECT_THROW(SaveBankEntry(db(), c.input), DbError);
    }
    EXPECT_EQ(CountRecords(db(), QStringLiteral("BankTransactions"), QStringLiteral("1=1")), 0);

    // An amount is read by its leading whole number.
    const struct {
        const char* typed;
        const char* stored;
    } amounts[] = {{"700abc", "700"}, {" 12.9", "12"}, {"999999999999", "999999999999"}};
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.typed);
        const qint64 number = SaveBankEntry(db(), with(kDeposit, "1", "Cash", a.typed, bank));
        EXPECT_EQ(
            Money::FromDb(db().Scalar(
                QStringLiteral("SELECT AmountIn FROM BankTransactions WHERE NBR=?"), {number})),
            M(a.stored));
    }
}

TEST_F(BankEntries, DeletingADepositRecomputesTheLaterBalances) {
    const qint64 bank = AddBank(QStringLiteral("Habib Bank"));
    const qint64 deposit = Deposit(bank, QStringLiteral("500"));
    const qint64 withdrawal = Withdraw(bank, QStringLiteral("200"));
    EXPECT_EQ(Balances(bank), (QStringList{"1:500", "2:300"}));
    EXPECT_EQ(BankBalance(bank), M("300"));
    // A withdrawal above the balance is taken; the balance goes below 0.
    const qint64 overdraw = Withdraw(bank, QStringLiteral("1000"));
    EXPECT_EQ(Balances(bank), (QStringList{"1:500", "2:300", "3:-700"}));
    // The overdraft entry is removed again, so only the deposit and the withdrawal remain.
    EXPECT_TRUE(DeleteBankEntry(db(), bank, overdraw));

    // A number that belongs to another bank deletes nothing and returns false.
    EXPECT_FALSE(DeleteBankEntry(db(), bank + 1, deposit));  // another bank's number: nothing
    EXPECT_TRUE(DeleteBankEntry(db(), bank, deposit));
    // With the deposit gone, the withdrawal's balance is worked out again from 0: -200.
    EXPECT_EQ(Balances(bank), (QStringList{QString::number(withdrawal) + ":-200"}));
    EXPECT_EQ(BankBalance(bank), M("-200"));
    EXPECT_FALSE(DeleteBankEntry(db(), bank, deposit));
}

TEST_F(BankEntries, EditingALoadedEntryMovesEveryLaterBalanceOfItsBankOnly) {
    const qint64 habib = AddBank(QStringLiteral("Habib Bank"));
    const qint64 meezan = AddBank(QStringLiteral("Meezan Bank"));
    const qint64 deposit = Deposit(habib, QStringLiteral("500"), QDate(2025, 3, 1));
    Deposit(meezan, QStringLiteral("80"));
    Withdraw(habib, QStringLiteral("200"));
    Deposit(habib, QStringLiteral("50"));
    // Number 2 is the Meezan deposit, so Habib's entries are 1, 3 and 4.
    EXPECT_EQ(Balances(habib), (QStringList{"1:500", "3:300", "4:350"}));

    const BankEntry loaded = *LoadBankEntry(db(), kDeposit, habib, deposit);
    EXPECT_EQ(loaded.amount, M("500"));
    EXPECT_EQ(loaded.detail, QStringLiteral("Cash"));
    // A number that belongs to another bank is not loaded.
    EXPECT_FALSE(LoadBankEntry(db(), kDeposit, meezan, deposit));
    BankEntryInput edit =
        Entry(kDeposit, habib, QStringLiteral("700"), QDate(2025, 6, 30), QStringLiteral("Cheque"));
    edit.number = QString::number(deposit);
    edit.isNew = false;
    EXPECT_EQ(SaveBankEntry(db(), edit), deposit);
    // Raising 500 to 700 moves each later Habib balance up by 200: 300 becomes 500 and 350 becomes
    // 550.
    EXPECT_EQ(Balances(habib), (QStringList{"1:700", "3:500", "4:550"}));
    EXPECT_EQ(Balances(meezan), (QStringList{"2:80"}));
    EXPECT_EQ(BankBalance(habib), M("550"));
    QSqlQuery q = db().Exec(QStringLiteral("SELECT dat, Detail FROM BankTransactions WHERE NBR=?"),
                            {deposit});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DateFromDb(q.value(0)), QDate(2025, 3, 1));  // an edit keeps the entry's date
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Cheque"));
    q.finish();

    // A withdrawal edited on its own tab stays a withdrawal.
    Edit(kWithdrawal, habib, 3, QStringLiteral("600"));
    EXPECT_EQ(Balances(habib), (QStringList{"1:700", "3:100", "4:150"}));
    // A loaded entry that is no longer there (or is another bank's) is saved as a new one.
    BankEntryInput gone = Entry(kDeposit, meezan, QStringLiteral("20"));
    gone.number = QString::number(deposit);
    gone.isNew = false;
    // Number 1 is Habib's, not Meezan's, so the save makes new entry 5: 80 + 20 = 100.
    EXPECT_EQ(SaveBankEntry(db(), gone), 5);
    EXPECT_EQ(Balances(meezan), (QStringList{"2:80", "5:100"}));
    EXPECT_EQ(Balances(habib), (QStringList{"1:700", "3:100", "4:150"}));
}

TEST_F(BankEntries, BalancesRunInEntryOrderNotByDate) {
    const qint64 bank = AddBank(QStringLiteral("Habib Bank"));
    Deposit(bank, QStringLiteral("1000"), QDate(2025, 5, 1));
    // The earlier date does not move this withdrawal ahead of the deposit; balances follow the
    // numbers 1, 2, 3.
    Withdraw(bank, QStringLiteral("300"), QDate(2025, 1, 1));  // dated earlier, entered later
    Deposit(bank, QStringLiteral("50"), QDate(2025, 3, 1));
    EXPECT_EQ(Balances(bank), (QStringList{"1:1000", "2:700", "3:750"}));
    // All balances are wiped, so the recomputation alone must give back the same figures.
    db().Exec(QStringLiteral("UPDATE BankTransactions SET Bal = 0"));
    RecomputeBankBalances(db());
    EXPECT_EQ(Balances(bank), (QStringList{"1:1000", "2:700", "3:750"}));
    EXPECT_EQ(LastBankBalance(db(), bank), M("750"));
}

TEST_F(BankEntries, AFailedSaveLeavesNothingWritten) {
    const qint64 bank = AddBank(QStringLiteral("Habib Bank"));
    Deposit(bank, QStringLiteral("500"));
    // The bank's balance cannot be written, as a lost connection or a full disk would have it.
    if (IsPostgres()) {
        db().Exec(
            QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'update refused'; END $$"));
        db().Exec(
            QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON Bank FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_update()"));
    } else {
        db().Exec(
            QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON Bank "
                           "BEGIN SELECT RAISE(ABORT, 'update refused'); END"));
    }
    // Deposit, edit and delete each throw. The unchanged entry afterwards shows none of them kept
    // its other writes either.
    EXPECT_THROW(Deposit(bank, QStringLiteral("100")), DbError);
    EXPECT_THROW(Edit(kDeposit, bank, 1, QStringLiteral("900")), DbError);
    EXPECT_THROW(DeleteBankEntry(db(), bank, 1), DbError);
    EXPECT_EQ(Balances(bank), (QStringList{"1:500"}));
    EXPECT_EQ(Money::FromDb(
                  db().Scalar(QStringLiteral("SELECT AmountIn FROM BankTransactions WHERE NBR=1"))),
              M("500"));
}

// The recomputation gives what the plain rule gives: per bank, in NBR order, a running total of
// deposits less withdrawals, each balance rounded to a whole number with halves away from zero.
TEST_F(BankEntries, RecomputationMatchesTheRunningTotalOfEachBank) {
    for (int b = 1; b <= 4; ++b) AddBank(QStringLiteral("Bank %1").arg(b));
    std::mt19937 random(20250310);
    std::uniform_int_distribution<int> bankOf(1, 5);  // 5 stands for bank 9, which is gone
    // Up to 20,000,000 raw, which is 2000 whole units at 10000 raw to the unit.
    std::uniform_int_distribution<qint64> amount(0, 2'000'0000);
    // The coin comes out 0 one time in three. That makes a third of the amounts halves, and a
    // third of the entries withdrawals.
    std::uniform_int_distribution<int> coin(0, 2);
    std::map<qint64, std::pair<qint64, qint64>> rows;  // NBR -> bank, signed amount
    QSqlQuery insert = db().Prepare(QStringLiteral(
        "INSERT INTO BankTransactions (NBR, BSNO, dat, Detail, AmountIn, AmountOut, Bal) "
        "VALUES (?, ?, ?, 'x', ?, ?, 12345)"));
    // Numbers out of order, with gaps; amounts with fractions (halves among them) to round.
    std::vector<qint64> numbers;
    // Multiples of 3 up to 1800, skipping every seventh: 515 numbers with gaps, then shuffled so
    // insert order is not NBR order.
    for (qint64 n = 1; n <= 600; ++n)
        if (n % 7 != 0) numbers.push_back(n * 3);
    std::shuffle(numbers.begin(), numbers.end(), random);
    {
        Transaction tx(db());
        for (const qint64 nbr : numbers) {
            const int drawn = bankOf(random);
            const int bank = drawn == 5 ? 9 : drawn;
            qint64 raw = amount(random);
            // The amount is forced to end in a half. For example 123456789 raw becomes 123455000,
            // that is 12345.5.
            if (coin(random) == 0) raw = raw / 10000 * 10000 + 5000;
            const bool deposit = coin(random) != 0;
            db().Run(insert,
                     {nbr, bank, QDateTime(QDate(2025, 1, 1).addDays(nbr % 90), QTime(0, 0)),
                      deposit ? raw : 0, deposit ? 0 : raw});
            // Each row's bank and signed amount by NBR. The map's order is NBR order, which the
            // check below walks.
            rows[nbr] = {bank, deposit ? raw : -raw};
        }
        tx.Commit();
    }
    insert.finish();
    RecomputeBankBalances(db());

    std::map<qint64, qint64> running;
    std::map<qint64, qint64> expected;  // NBR -> Bal
    std::map<qint64, qint64> last;      // bank -> Balance
    for (const auto& [nbr, row] : rows) {
        // The running total itself is never rounded; only each balance taken from it is.
        const qint64 total = running[row.first] += row.second;
        // Integer division cuts toward zero, so adding or taking 5000 first rounds halves away
        // from zero. 25000 gives 3 units, and -25000 gives -3.
        const qint64 units = (total >= 0 ? total + 5000 : total - 5000) / 10000;
        expected[nbr] = units * 10000;
        last[row.first] = units * 10000;
    }
    QSqlQuery stored = db().Exec(QStringLiteral("SELECT NBR, Bal FROM BankTransactions"));
    int checked = 0;
    while (stored.next()) {
        ++checked;
        EXPECT_EQ(Money::FromDb(stored.value(1)).raw(), expected.at(stored.value(0).toLongLong()))
            << stored.value(0).toLongLong();
    }
    // Every inserted row was read back and checked, including those of bank 9, which has no bank
    // record.
    EXPECT_EQ(checked, static_cast<int>(rows.size()));
    // Only banks 1 to 4 have a Bank row to check; bank 9's rows are checked above.
    for (qint64 bank = 1; bank <= 4; ++bank) EXPECT_EQ(BankBalance(bank).raw(), last[bank]) << bank;
    // A bank without transactions has a balance of 0.
    const qint64 empty = AddBank(QStringLiteral("Empty"));
    // A stale balance on a bank with no entries, which the recomputation must set back to 0.
    db().Exec(QStringLiteral("UPDATE Bank SET Balance = 990000 WHERE BSNO = ?"), {empty});
    RecomputeBankBalances(db());
    EXPECT_EQ(BankBalance(empty), Money());
}

}  // namespace
