/*
 * Tests of share holder capital: numbering, each holder's present capital, the checks a deposit or
 * withdrawal must pass, the row each save writes, and the transactions grid. Holders are inserted
 * straight into their table, while every entry goes through SaveCapital. The tests show that
 * SaveCapital repeats the checks, throws DbError on refusal, and recomputes the investors' profit
 * percents within the same transaction. Concurrent withdrawals from separate connections are
 * checked against the present capital. A trigger that refuses updates shows that a failed
 * rebalance leaves no entry behind.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <mutex>
#include <thread>
#include <vector>

#include "common/DateFormats.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "shareholders/Capital.h"
#include "shareholders/Rebalance.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class Capital : public DbTest {
  protected:
    // Writes the holder row directly with status 1, without any save checks.
    void Holder(qint64 shid, const QString& name, int role = 2, double percent = 0) {
        db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, Status) "
                                 "VALUES (?, ?, ?, ?, 1)"),
                  {shid, name, role, percent});
    }
    // The amount goes in the box of the entry's kind and the other box gets "0". Withdrawal can
    // also fill the deposit box, to show that this box is ignored.
    static CapitalInput Deposit(qint64 shid, const char* amount) {
        return {shid, CapitalKind::Deposit, QLatin1String(amount), QStringLiteral("0")};
    }
    static CapitalInput Withdrawal(qint64 shid, const char* amount, const char* deposit = "0") {
        return {shid, CapitalKind::Withdrawal, QLatin1String(deposit), QLatin1String(amount)};
    }
    qint64 Entries() {
        return CountRecords(db(), QStringLiteral("ShareCapital"), QStringLiteral("1=1"));
    }
    // An unknown holder yields -999999, so a comparison fails visibly instead of unwrapping an
    // empty optional.
    Money Present(qint64 shid) { return PresentCapital(db(), shid).value_or(M("-999999")); }
    QString Percent(qint64 shid) {
        return StoredPercent(
                   db().Scalar(QStringLiteral("SELECT ProfitPct FROM ShareHolders WHERE SHID=?"),
                               {shid}))
            .FormatPlain();
    }
    // Any later change of the share holder's row fails, as a lost connection or a full disk would.
    void BreakUpdatesOf(qint64 shid) {
        // PostgreSQL needs a trigger function plus a trigger that calls it. The other branch uses
        // an inline trigger with RAISE(ABORT). Either way, only updates of this one holder's row
        // fail.
        if (IsPostgres()) {
            db().Exec(QStringLiteral(
                "CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN RAISE EXCEPTION 'update refused'; END $$"));
            db().Exec(QStringLiteral(
                          "CREATE TRIGGER refuse_update BEFORE UPDATE ON ShareHolders FOR EACH ROW "
                          "WHEN (NEW.SHID = %1) EXECUTE FUNCTION refuse_update()")
                          .arg(shid));
        } else {
            db().Exec(
                QStringLiteral(
                    "CREATE TRIGGER refuse_update BEFORE UPDATE ON ShareHolders WHEN NEW.SHID = %1 "
                    "BEGIN SELECT RAISE(ABORT, 'update refused'); END")
                    .arg(shid));
        }
    }
};

TEST_F(Capital, NumbersPresentAndNetCapital) {
    EXPECT_EQ(NextCapitalNumber(db()), 1);
    Holder(1, QStringLiteral("Ali"));
    // A known holder with no entries has zero, while an unknown holder gives no value at all.
    EXPECT_EQ(PresentCapital(db(), 1), Money());  // a share holder without entries has 0
    EXPECT_FALSE(PresentCapital(db(), 2));
    struct Case {
        const char *present, *deposit, *withdrawal, *net;
    };
    // Net is present + deposit - withdrawal. Blank boxes read as 0, letters after digits are
    // dropped and thousands separators are accepted: "abc" is 0 and "12abc" is 12, so 0 + 12 - 2 =
    // 10, and 1,250 - 250 = 1000.
    const Case cases[] = {
        {"1000", "500", "0", "1500"}, {"1000", "0", "1200", "-200"}, {"", "", "", "0"},
        {"abc", "12abc", "2", "10"},  {"1,250", "0", "250", "1000"}, {"99.5", "0.5", "0", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.net);
        EXPECT_EQ(NetCapital(QLatin1String(c.present), QLatin1String(c.deposit),
                             QLatin1String(c.withdrawal)),
                  M(c.net));
    }
}

TEST_F(Capital, ChecksComeInOrder) {
    Holder(1, QStringLiteral("Ali"));
    SaveCapital(db(), Deposit(1, "500"));
    struct Case {
        CapitalInput input;
        const char* text;  // nullptr: passes
        const char* title;
        const char* focus;
    };
    const char* const select = "Select a share holder , please.";
    const char* const added = "Enter the capital amount to be added.";
    const char* const withdrawn = "Enter the capital amount to be withdrawan.";
    // Cases follow the order of the checks. First comes the holder (0, or one not in the table).
    // Then comes an amount above zero for the entry's kind, where kind None gets the withdrawal
    // message. Then the upper limit, then the present capital of 500 from the deposit above.
    // 999,999,999,999 itself passes.
    const Case cases[] = {
        {Deposit(0, "100"), select, "Share Holder", "Combo1"},
        {Deposit(42, "100"), select, "Share Holder", "Combo1"},
        {Deposit(1, ""), added, "Amount", "txtNInv"},
        {Deposit(1, "0"), added, "Amount", "txtNInv"},
        {Deposit(1, "-5"), added, "Amount", "txtNInv"},
        {Withdrawal(1, " "), withdrawn, "Amount", "txtNW"},
        {{1, CapitalKind::None, QStringLiteral("100"), QStringLiteral("0")},
         withdrawn,
         "Amount",
         "txtNW"},
        {Deposit(1, "1000000000000"),
         "The amount is too large. The largest amount the program takes is 999,999,999,999.",
         "Amount", "txtNInv"},
        {Withdrawal(1, "501"), "The amount to be withdrawn is more than the present capital.",
         "Amount", "txtNW"},
        {Withdrawal(1, "500"), nullptr, nullptr, nullptr},
        {Deposit(1, "999999999999"), nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.input.shareHolder << " " << c.input.deposit.toStdString() << " "
                     << c.input.withdrawal.toStdString());
        const auto refusal = ValidateCapital(db(), c.input);
        if (!c.text) {
            EXPECT_FALSE(refusal);
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QLatin1String(c.text));
        EXPECT_EQ(refusal->title, QLatin1String(c.title));
        EXPECT_EQ(refusal->focus, QLatin1String(c.focus));
        // Every refused input also throws from SaveCapital. The passing cases are not saved, so
        // only the first deposit remains.
        EXPECT_THROW(SaveCapital(db(), c.input), DbError);
    }
    EXPECT_EQ(Entries(), 1);
}

TEST_F(Capital, EachSaveWritesOneEntryOfItsKind) {
    Holder(1, QStringLiteral("Ali"));
    // The one-second margin allows for the clock ticking between this reading and the save
    // stamping the entry.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_EQ(SaveCapital(db(), Deposit(1, "1000")), 1);
    EXPECT_EQ(NextCapitalNumber(db()), 2);
    // The other box of the form is not read: an entry is a deposit or a withdrawal.
    EXPECT_EQ(SaveCapital(
                  db(), {1, CapitalKind::Withdrawal, QStringLiteral("70"), QStringLiteral("600")}),
              2);
    QSqlQuery q = db().Exec(QStringLiteral(
        "SELECT TrNo, TrDate, SHID, Deposit, Withdrawal FROM ShareCapital ORDER BY TrNo"));
    ASSERT_TRUE(q.next());
    EXPECT_GE(DateTimeFromDb(q.value(1)), before);
    EXPECT_EQ(Money::FromDb(q.value(3)), M("1000"));
    EXPECT_EQ(Money::FromDb(q.value(4)), Money());
    ASSERT_TRUE(q.next());
    // The withdrawal's deposit box of 70 was not written, so 1000 - 600 leaves 400.
    EXPECT_EQ(q.value(2).toLongLong(), 1);
    EXPECT_EQ(Money::FromDb(q.value(3)), Money());
    EXPECT_EQ(Money::FromDb(q.value(4)), M("600"));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(Present(1), M("400"));
}

TEST_F(Capital, NoPathWithdrawsMoreThanThePresentCapital) {
    Holder(1, QStringLiteral("Ali"));
    Holder(2, QStringLiteral("Rich"));
    SaveCapital(db(), Deposit(1, "1000"));
    SaveCapital(db(), Deposit(2, "100000"));
    const CapitalInput take600 = Withdrawal(1, "600");
    SaveCapital(db(), take600);
    // The same form saved again (a second click): only 400 is left.
    EXPECT_TRUE(ValidateCapital(db(), take600));
    EXPECT_THROW(SaveCapital(db(), take600), DbError);
    // A deposit typed beside the withdrawal does not make room for it.
    EXPECT_THROW(SaveCapital(db(), Withdrawal(1, "600", "5000")), DbError);
    // Money lent out to a deal is not present capital; what it earned is.
    db().Exec(
        QStringLiteral(
            "INSERT INTO DealInvestorLedger (DLID, SHID, Invested, Recovered, Profit, Balance) "
            "VALUES (1, 1, ?, ?, ?, ?)"),
        {M("350").ToDb(), M("50").ToDb(), M("20").ToDb(), M("300").ToDb()});
    // With 400 left and this deal row, present capital is expected to be 120. So 120.01 is
    // refused, exactly 120 empties it, and the refused tries added no entries, leaving three.
    EXPECT_EQ(Present(1), M("120"));
    EXPECT_THROW(SaveCapital(db(), Withdrawal(1, "120.01")), DbError);
    EXPECT_EQ(Entries(), 3);
    SaveCapital(db(), Withdrawal(1, "120"));
    EXPECT_EQ(Present(1), Money());
    EXPECT_EQ(Present(2), M("100000"));
}

TEST_F(Capital, WorkstationsWithdrawingAtOnceCannotOverdraw) {
    Holder(1, QStringLiteral("Ali"));
    SaveCapital(db(), Deposit(1, "1000"));
    QStringList errors;
    std::mutex guard;
    std::vector<std::thread> workstations;
    for (int w = 0; w < 4; ++w) {
        // Four connections each try to take 600 of 1000, and only one fits. Exactly one succeeds
        // and the other three get the over-capital error, which requires the check and the write
        // to be serialized across connections. The mutex guards the shared error list.
        workstations.emplace_back([&] {
            try {
                auto own = Database::Open(connection_);
                SaveCapital(*own, Withdrawal(1, "600"));
            } catch (const DbError& e) {
                std::lock_guard<std::mutex> lock(guard);
                errors << e.text();
            }
        });
    }
    for (auto& w : workstations) w.join();
    EXPECT_EQ(errors,
              QStringList(3, QStringLiteral(
                                 "The amount to be withdrawn is more than the present capital.")));
    EXPECT_EQ(Present(1), M("400"));
}

TEST_F(Capital, SaveRebalancesTheInvestorsInItsTransaction) {
    // Holder 1 keeps its 40 percent, and the two role 2 holders share the other 60 by capital.
    // Holder 2 alone gets 60. After deposits of 300 and 100 they get 60 x 3/4 = 45 and 60 x 1/4 =
    // 15.
    Holder(1, QStringLiteral("Manager"), 1, 40);
    Holder(2, QStringLiteral("First"), 2, 0);
    Holder(3, QStringLiteral("Second"), 2, 0);
    SaveCapital(db(), Deposit(2, "300"));
    EXPECT_EQ(Percent(2), QStringLiteral("60"));
    SaveCapital(db(), Deposit(3, "100"));
    EXPECT_EQ(Percent(1), QStringLiteral("40"));
    EXPECT_EQ(Percent(2), QStringLiteral("45"));
    EXPECT_EQ(Percent(3), QStringLiteral("15"));

    // When the rebalancing fails, the entry is not kept either.
    BreakUpdatesOf(3);
    // A deposit by holder 2 rebalances holder 3, whose update the trigger refuses. The whole save
    // rolls back, so the entry count, the capital and the percent all stay as they were.
    EXPECT_THROW(SaveCapital(db(), Deposit(2, "100")), DbError);
    EXPECT_EQ(Entries(), 2);
    EXPECT_EQ(Present(2), M("300"));
    EXPECT_EQ(Percent(2), QStringLiteral("45"));
}

TEST_F(Capital, TransactionsGridSearchesAndFiltersNewestFirst) {
    Holder(1, QStringLiteral("Ali's"));
    Holder(2, QStringLiteral("50%_Off"));
    Holder(3, QStringLiteral("500 Off"));
    Holder(4, QStringLiteral("علی"));
    SaveCapital(db(), Deposit(1, "100"));
    SaveCapital(db(), Deposit(2, "200"));
    SaveCapital(db(), Deposit(3, "300"));
    SaveCapital(db(), Withdrawal(1, "40"));
    SaveCapital(db(), Deposit(4, "50"));
    // Runs the grid's statement and returns the TrNo read from the third column of each row.
    const auto numbers = [&](const QString& text, CapitalFilter filter) {
        const Statement s = CapitalTransactions(db().dialect(), text, filter);
        QSqlQuery q = db().Exec(s.sql, s.params);
        CheckColumnKinds(s, q.record().count());
        QList<qint64> trNos;
        while (q.next()) trNos << q.value(2).toLongLong();
        return trNos;
    };
    EXPECT_EQ(numbers(QString(), CapitalFilter::All), (QList<qint64>{5, 4, 3, 2, 1}));
    EXPECT_EQ(numbers(QString(), CapitalFilter::Deposits), (QList<qint64>{5, 3, 2, 1}));
    EXPECT_EQ(numbers(QString(), CapitalFilter::Withdrawals), QList<qint64>{4});
    // The search text is trimmed, case-blind, and matches the apostrophe as typed, giving holder
    // 1's withdrawal 4 and deposit 1.
    EXPECT_EQ(numbers(QStringLiteral(" ALI' "), CapitalFilter::All), (QList<qint64>{4, 1}));
    // % and _ are matched literally. As wildcards, "50%_" would also match "500 Off".
    EXPECT_EQ(numbers(QStringLiteral("50%_"), CapitalFilter::All), QList<qint64>{2});
    EXPECT_EQ(numbers(QStringLiteral("Off"), CapitalFilter::All),
              QList<qint64>());  // the name from its start
    // A non-Latin prefix matches too, and the deposit filter leaves only entry 5 of holder 4.
    EXPECT_EQ(numbers(QStringLiteral("عل"), CapitalFilter::Deposits), QList<qint64>{5});
}

}  // namespace
