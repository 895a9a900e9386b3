/*
 * Makes a seeded random history of capital entries, deal allocations, recovery postings and
 * reversals, then applies it twice. The first pass calls the one-at-a-time routines, each writing
 * as it goes. The second feeds InvestorHistory, whose Write stores the result. Both passes must
 * leave identical rows in the four tables. The test also checks the capital InvestorHistory
 * reports against QCapitalLog, and that it refuses withdrawals above present capital and unknown
 * holders.
 */
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <string>

#include "fixtures/DbFixture.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/InvestorHistory.h"
#include "shareholders/Rebalance.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// One record serves every kind. Capital uses number as the share holder plus deposit and
// withdrawal. Allocate uses financed. Post and Reverse use financed, installment, months and
// amount, with number as the deal.
struct Event {
    enum Kind { Capital, Allocate, Post, Reverse } kind;
    qint64 number;  // share holder or deal
    QDateTime at;
    Money deposit, withdrawal;
    Money financed, installment;
    int months = 0;
    Money amount;
};

struct DealTerms {
    qint64 deal;
    Money financed, installment;
    int months;
};

Money Cents(QRandomGenerator& rng, int lowUnits, int highUnits) {
    // Draws a count between lowUnits × 100 and highUnits × 100 inclusive (bounded excludes its
    // upper end, hence the +1), then scales it by 100 into Money's raw value.
    return Money::FromRaw(static_cast<qint64>(rng.bounded(lowUnits * 100, highUnits * 100 + 1)) *
                          100);
}

// A small business's financing over a few hundred vouchers: deposits (a share holder joining late
// among them), small withdrawals, deals (one saved twice), installments, partial payments and
// credits taking part of a payment back, a voucher on a deal nobody financed.
std::vector<Event> MakeHistory(quint32 seed) {
    // The fixed seed gives the same events every run, and the one list is replayed by both passes.
    QRandomGenerator rng(seed);
    std::vector<Event> events;
    QDateTime at(QDate(2024, 1, 1), QTime(10, 0));
    // Each event is 1 to nearly 26 hours after the last, so dates strictly increase.
    const auto next = [&] { return at = at.addSecs(3600 + rng.bounded(86400)); };
    // Holder 5 has no opening deposit; holder 6 is set up inactive.
    for (qint64 shid : {1, 2, 3, 4, 6})
        events.push_back({Event::Capital, shid, next(), Cents(rng, 500000, 2000000), Money()});
    // Share holder 5 joins half-way; the others' capital stays above what they withdraw.
    const auto anyHolder = [&](int step) {
        const qint64 early[] = {1, 2, 3, 4, 6};
        // After step 200, where holder 5 deposits, one draw in six picks holder 5.
        return step > 200 && rng.bounded(6) == 0 ? 5 : early[rng.bounded(5)];
    };
    std::vector<DealTerms> deals;
    for (int step = 0; step < 400; ++step) {
        const int roll = rng.bounded(100);
        if (step == 200) {
            events.push_back({Event::Capital, 5, next(), M("75000"), Money()});  // joins late
        } else if (roll < 6) {
            events.push_back(
                {Event::Capital, anyHolder(step), next(), Cents(rng, 1000, 50000), Money()});
        } else if (roll < 9) {
            // Withdrawals of 10 to 500 come only from holders whose opening deposits run from
            // 500000 up.
            const qint64 early[] = {1, 2, 3, 4, 6};
            events.push_back(
                {Event::Capital, early[rng.bounded(5)], next(), Money(), Cents(rng, 10, 500)});
        } else if (roll < 22 || deals.empty()) {
            DealTerms d{static_cast<qint64>(deals.size()) + 1, Cents(rng, 5000, 90000), Money(),
                        rng.bounded(6, 19)};
            // Installment is financed × 125 / (100 × months), e.g. 12000 over 12 months: 12000 ×
            // 125 / 1200 = 1250; the fourth argument is drawn as 0 or 2.
            d.installment = MulDiv(d.financed, 125, 100 * d.months, rng.bounded(2) ? 0 : 2,
                                   Rounding::HalfAwayFromZero);
            // Deal 3 is allocated twice, first with 1234.56 and then with its real amount, as a
            // deal saved twice.
            if (d.deal == 3)
                events.push_back({Event::Allocate, d.deal, next(), {}, {}, M("1234.56")});
            events.push_back({Event::Allocate, d.deal, next(), {}, {}, d.financed});
            deals.push_back(d);
        } else {
            const DealTerms& d = deals[rng.bounded(static_cast<int>(deals.size()))];
            const bool credit = roll >= 93;
            // Credits (roll 93 and up) and partial payments (roll below 30) take a random amount;
            // other postings are one full installment.
            const Money amount = credit || roll < 30 ? Cents(rng, 1, 2000) : d.installment;
            events.push_back({credit ? Event::Reverse : Event::Post,
                              d.deal,
                              next(),
                              {},
                              {},
                              d.financed,
                              d.installment,
                              d.months,
                              amount});
        }
    }
    // Deal 999 was never allocated, so this voucher has no investors to post to.
    events.push_back({Event::Post, 999, next(), {}, {}, M("1000"), M("100"), 12, M("100")});
    return events;
}

}  // namespace

class InvestorHistories : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        Holders();
    }
    void Holders() {
        Holder(1, 1, 20);
        // Holders 2 to 5 start at 0 percent and get their share only from rebalancing.
        for (qint64 shid : {2, 3, 4, 5}) Holder(shid, 2, 0);
        Holder(6, 2, 7, 0);  // not active
    }
    void Holder(qint64 shid, int role, double percent, int status = 1) {
        db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, Status) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {shid, QStringLiteral("holder %1").arg(shid), role, percent, status});
    }
    // Every row the history writes, in key order.
    std::string Rows() {
        QStringList rows;
        // Percent columns, given by index, go through StoredPercent so both passes print them the
        // same way.
        const auto read = [&](const char* sql, const QList<int>& percents) {
            QSqlQuery q = db().Exec(QLatin1String(sql));
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << (percents.contains(i) ? StoredPercent(q.value(i)).FormatPlain()
                                                   : q.value(i).toString());
                rows << cells.join(u' ');
            }
        };
        read("SELECT TrNo, TrDate, SHID, Deposit, Withdrawal FROM ShareCapital ORDER BY TrNo", {});
        read(
            "SELECT DLID, SHID, InvestAmt, SharePct, Status FROM DealInvestors ORDER BY DLID, SHID",
            {3});
        read(
            "SELECT DLID, SHID, Invested, Recovered, Profit, Balance FROM DealInvestorLedger ORDER "
            "BY DLID, SHID",
            {});
        read("SELECT SHID, ProfitPct FROM ShareHolders ORDER BY SHID", {1});
        return rows.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(InvestorHistories, GiveTheRowsOfTheRoutinesCalledOneAtATime) {
    const std::vector<Event> events = MakeHistory(20250630);
    qint64 entry = 0;
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Capital:
                // What a capital save writes: the entry, then the rebalancing.
                db().Exec(QStringLiteral(
                              "INSERT INTO ShareCapital (TrNo, TrDate, SHID, Deposit, Withdrawal) "
                              "VALUES (?, ?, ?, ?, ?)"),
                          {++entry, e.at, e.number, e.deposit.ToDb(), e.withdrawal.ToDb()});
                RebalanceInvestorPercentages(db());
                break;
            case Event::Allocate:
                AllocateDealInvestors(db(), e.number, e.financed);
                break;
            case Event::Post:
                PostRecoveryToInvestors(db(), e.number, e.financed, e.installment, e.months,
                                        e.amount);
                break;
            case Event::Reverse:
                ReverseRecoveryFromInvestors(db(), e.number, e.financed, e.installment, e.months,
                                             e.amount);
                break;
        }
    }
    const std::string oneAtATime = Rows();
    // Requires the late holder to have earned profit, so the comparison covers a holder who joined
    // mid-history.
    ASSERT_GT(
        db().Scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM DealInvestorLedger WHERE SHID = 5 AND Profit > 0"))
            .toInt(),
        0);

    // Empties the four tables and adds the holders again, so the second pass starts from the same
    // state as the first.
    for (const char* table :
         {"ShareCapital", "DealInvestors", "DealInvestorLedger", "ShareHolders"})
        db().Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    Holders();
    InvestorHistory history(db());
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Capital:
                history.Capital(e.number, e.at, e.deposit, e.withdrawal);
                break;
            case Event::Allocate:
                history.Allocate(e.number, e.financed);
                break;
            case Event::Post:
                history.Post(e.number, e.financed, e.installment, e.months, e.amount);
                break;
            case Event::Reverse:
                history.Reverse(e.number, e.financed, e.installment, e.months, e.amount);
                break;
        }
    }
    history.Write();
    // The rows are compared only after Write.
    EXPECT_EQ(Rows(), oneAtATime);

    // What it tells along the way is what the capital log then shows.
    QSqlQuery log = db().Exec(QStringLiteral("SELECT SHID, CurrentCapital FROM QCapitalLog"));
    while (log.next())
        EXPECT_EQ(history.CurrentCapital(log.value(0).toLongLong()), Money::FromDb(log.value(1)));
    // The total must match the log summed over active holders only (Status = 1).
    EXPECT_EQ(history.TotalCurrentCapital(),
              Money::FromDb(db().Scalar(
                  QStringLiteral("SELECT SUM(CurrentCapital) FROM QCapitalLog WHERE Status = 1"))));
}

TEST_F(InvestorHistories, RefuseAWithdrawalAboveThePresentCapital) {
    InvestorHistory history(db());
    const QDateTime at(QDate(2025, 1, 1), QTime(10, 0));
    history.Capital(2, at, M("1000"), Money());
    history.Allocate(1, M("2000"));  // the investor's 80 percent: 1600
    // 1000 deposited less 1600 invested leaves -600.
    EXPECT_EQ(history.CurrentCapital(2), M("-600"));
    history.Capital(2, at, M("100"), Money());  // a deposit is taken whatever the capital
    // After the 100 deposit the capital is -500, so any withdrawal is refused.
    EXPECT_THROW(history.Capital(2, at, Money(), M("0.01")), DbError);
    // Deposit and withdrawal in one entry are netted: -500 + 1100 - 600.01 = -0.01 is refused.
    EXPECT_THROW(history.Capital(2, at, M("1100"), M("600.01")), DbError);
    // -500 + 1100 - 600 lands exactly on zero, which is allowed.
    history.Capital(2, at, M("1100"), M("600"));
    EXPECT_EQ(history.CurrentCapital(2), Money());
    EXPECT_THROW(history.Capital(9, at, M("1"), Money()), DbError);  // no such share holder
}
