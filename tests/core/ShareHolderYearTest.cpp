/*
 * Runs a year of share-holder activity through the real capital, percentage, deal-investor and
 * recovery functions, and checks every stored figure against Model, an integer version of the same
 * rules. Each fixture helper writes to the database first and then applies the same step to
 * model_, so the two move in step. After every month, Compare renders both sides as ordered text
 * rows. Amounts are Money raw values in ten-thousandths and percentages are millionths of the
 * whole, rounded half to even to the cent. A seeded generator makes every run alike, and at the
 * end each holder's statement is checked against the model.
 */
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "app/Session.h"
#include "fixtures/DbFixture.h"
#include "shareholders/Capital.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/Figures.h"
#include "shareholders/HolderStatement.h"
#include "shareholders/Percentages.h"
#include "shareholders/Rebalance.h"
#include "shareholders/ShareHolders.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// The financing rules worked out on their own, in whole numbers: amounts in ten-thousandths of
// the unit, percentages in ten-thousandths of a percent.
__int128 RoundHalfEven(__int128 num, __int128 den) {
    // Negative values are rounded by their magnitude and negated, so -2.5 rounds to -2 just as 2.5
    // rounds to 2.
    if (num < 0) return -RoundHalfEven(-num, den);
    const __int128 whole = num / den, rest = num % den;
    // Ties go to the even neighbour: 5/2 stays 2, while 7/2 becomes 4.
    if (2 * rest > den || (2 * rest == den && whole % 2 == 1)) return whole + 1;
    return whole;
}
qint64 ToCent(__int128 num, __int128 den) {
    // Rounds num/den to whole cents, that is to multiples of 100 raw units: 12345/1 (1.2345)
    // becomes 123 cents, returned as 12300.
    return static_cast<qint64>(RoundHalfEven(num, den * 100) * 100);
}
// A share at a percentage: amount x percent / 100, to the cent.
qint64 Share(qint64 amount, qint64 percent) {
    // Percent is in millionths, so 100% is 1000000: 10000.00 at 35% (350000) gives 3500.00.
    return ToCent(static_cast<__int128>(amount) * percent, 1000000);
}

struct Model {
    struct Holder {
        // Role 1 is the manager and 2 an investor, as the fixture uses them. A new holder starts
        // as an active investor at 0%.
        int role = 2;
        bool active = true;
        qint64 percent = 0;
        qint64 deposited = 0, withdrawn = 0;
    };
    struct LedgerRow {
        qint64 invested = 0, recovered = 0, profit = 0;
    };
    std::map<qint64, Holder> holders;
    // Investor lists stay in the order Allocate made them, manager first; Compare sorts them by
    // holder.
    std::map<qint64, std::vector<std::pair<qint64, qint64>>> investors;  // deal: (holder, SharePct)
    std::map<std::pair<qint64, qint64>, LedgerRow> ledger;               // (deal, holder)

    qint64 Profit(qint64 shid) const {
        qint64 sum = 0;
        for (const auto& [key, row] : ledger)
            if (key.second == shid) sum += row.profit;
        return sum;
    }
    // Deposits less withdrawals, less what is out in deals, plus what came back and the profit on
    // it.
    qint64 Current(qint64 shid) const {
        const Holder& h = holders.at(shid);
        qint64 current = h.deposited - h.withdrawn;
        for (const auto& [key, row] : ledger)
            if (key.second == shid) current += row.recovered + row.profit - row.invested;
        return current;
    }
    // The manager keeps its own percentage; the rest, 100% less it, is split among active
    // investors by net capital plus profit. Opening example: a manager at 30% leaves 700000, and
    // capitals of 300000, 150000, 100000 and 50000 (total 600000) get 350000, 175000, 116667 and
    // 58333, which sum to 700000.
    void Rebalance() {
        const Holder* manager = nullptr;
        // The first active manager in holder-number order counts. With none, or with nothing to
        // split, the percentages stay as they were.
        for (const auto& [shid, h] : holders)
            if (h.active && h.role == 1 && !manager) manager = &h;
        if (!manager) return;
        __int128 total = 0;
        for (const auto& [shid, h] : holders)
            if (h.active && h.role == 2) total += h.deposited - h.withdrawn + Profit(shid);
        if (total <= 0) return;
        const qint64 left = std::max<qint64>(0, 1000000 - manager->percent);
        // Inactive investors are neither counted nor updated, so they keep their last percentage.
        for (auto& [shid, h] : holders)
            if (h.active && h.role == 2)
                h.percent = static_cast<qint64>(RoundHalfEven(
                    static_cast<__int128>(h.deposited - h.withdrawn + Profit(shid)) * left, total));
    }
    // Rebuilds a deal's investors from scratch. Its ledger rows are erased first, so a deal saved
    // again keeps nothing of its earlier allocation.
    void Allocate(qint64 deal, qint64 financed) {
        for (auto it = ledger.begin(); it != ledger.end();)
            it = it->first.first == deal ? ledger.erase(it) : std::next(it);
        auto& rows = investors[deal];
        rows.clear();
        // Managers come first, then investors, each in holder order. Only active holders with a
        // percentage above zero invest, at that percentage of the financed amount.
        for (int role : {1, 2})
            for (const auto& [shid, h] : holders)
                if (h.role == role && h.active && h.percent > 0) {
                    rows.push_back({shid, h.percent});
                    ledger[{deal, shid}].invested = Share(financed, h.percent);
                }
    }
    // Splits a payment into principal, the financed share of amount over the total of
    // installments, and profit, the rest. Example: financed 30000 with 12 installments of 3500
    // (42000) turns a 3500 payment into 2500 principal and 1000 profit, and an investor at 35%
    // gets 875 and 350.
    void Credit(qint64 deal, qint64 financed, qint64 installment, int months, qint64 amount,
                int sign) {
        const qint64 principal = ToCent(static_cast<__int128>(amount) * financed,
                                        static_cast<__int128>(installment) * months);
        // Each investor's share is rounded on its own, at the percentage fixed when the deal was
        // allocated rather than the current one. Sign -1 takes a credit back.
        for (const auto& [shid, percent] : investors[deal]) {
            LedgerRow& row = ledger[{deal, shid}];
            row.recovered += sign * Share(principal, percent);
            row.profit += sign * Share(amount - principal, percent);
        }
        // Profit changes the investors' weights, so percentages are rebalanced after every credit.
        Rebalance();
    }
};

qint64 Raw(const char* amount) {
    return M(amount).raw();
}

// One deal as the test tracks it. received is the total paid less credits so far, and it decides
// whether more installments are due.
struct DealTerms {
    qint64 deal;
    qint64 financed, installment;
    int months;
    qint64 received = 0;
};

}  // namespace

class ShareHolderYear : public DbTest {
  protected:
    // Fills every input field, expects validation to pass, and mirrors only the role, since a new
    // model holder is already active at 0%.
    qint64 Register(const char* name, int role) {
        ShareHolderInput in;
        in.name = QString::fromUtf8(name);
        in.fatherName = QStringLiteral("Father");
        in.cnic = QStringLiteral("35202-1234567-1");
        in.contact = QStringLiteral("0300-1234567");
        in.whatsapp = QStringLiteral("923001234567");
        in.occupation = QStringLiteral("Trader");
        in.address1 = QStringLiteral("Model Town");
        in.nominee = QStringLiteral("Son");
        in.nomineeRelation = QStringLiteral("Son");
        in.role = role;
        EXPECT_FALSE(ValidateShareHolder(db(), in));
        const qint64 shid = SaveShareHolder(db(), session_, in);
        model_.holders[shid].role = role;
        return shid;
    }
    void SetActive(qint64 shid, bool active) {
        std::optional<ShareHolderInput> in = LoadShareHolder(db(), shid);
        ASSERT_TRUE(in);
        in->isNew = false;
        in->active = active;
        SaveShareHolder(db(), session_, *in);
        model_.holders[shid].active = active;
    }
    void Deposit(qint64 shid, const char* amount) {
        // The capital row carries the deposit and a zero withdrawal as text; the model then
        // rebalances, as the deposit changes the weights.
        SaveCapital(db(), {shid, CapitalKind::Deposit, QLatin1String(amount), QStringLiteral("0")});
        model_.holders[shid].deposited += Raw(amount);
        model_.Rebalance();
    }
    void Withdraw(qint64 shid, const char* amount) {
        SaveCapital(db(),
                    {shid, CapitalKind::Withdrawal, QStringLiteral("0"), QLatin1String(amount)});
        model_.holders[shid].withdrawn += Raw(amount);
        model_.Rebalance();
    }
    void Percentage(qint64 shid, bool markManager, int percent) {
        const int role = model_.holders[shid].role;
        SavePercentage(db(), {shid, role, markManager, percent});
        // Marking a new manager turns any current manager into an investor at 0%, keeping its
        // active flag and capital. The given percentage is in whole percent, so 25 becomes 250000.
        if (markManager && role != 1) {
            for (auto& [other, h] : model_.holders)
                if (h.role == 1) h = {2, h.active, 0, h.deposited, h.withdrawn};
            model_.holders[shid].role = 1;
        }
        model_.holders[shid].percent = percent * 10000LL;
        model_.Rebalance();
    }
    // A deal saved: its row, then its investors, in one transaction; a deal above the share
    // holders' total current capital is refused before anything is written.
    bool SaveDeal(DealTerms& d, const QDate& day) {
        // Financed equal to the total current capital is still accepted; only an amount above it
        // is refused.
        if (Money::FromRaw(d.financed) > TotalCurrentCapital(db())) return false;
        Transaction tx(db());
        // The deal's total is installment times months, the same figure Credit uses as its
        // denominator.
        AddDeal(d.deal, 1, 1, Money::FromRaw(d.installment * d.months), Money::FromRaw(d.financed),
                Money::FromRaw(d.installment), d.months);
        db().Exec(QStringLiteral("UPDATE Deals SET DlDate = ? WHERE DLID = ?"),
                  {QDateTime(day, QTime(11, 0)), d.deal});
        AllocateDealInvestors(db(), d.deal, Money::FromRaw(d.financed));
        tx.Commit();
        // The model follows only after the commit, so a refused save leaves it unchanged.
        model_.Allocate(d.deal, d.financed);
        return true;
    }
    // A voucher saved: its line, the cash received posted and the amount credited taken back.
    void Voucher(const DealTerms& d, const QDateTime& at, qint64 received, qint64 credited) {
        Transaction tx(db());
        // A line with cash received is written as kind 2, a credit alone as kind 3. The posting
        // and the reversal share one transaction.
        AddLine(d.deal, 1, received > 0 ? 2 : 3, Money::FromRaw(credited), Money::FromRaw(received),
                at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        const Money f = Money::FromRaw(d.financed), m = Money::FromRaw(d.installment);
        if (received > 0)
            PostRecoveryToInvestors(db(), d.deal, f, m, d.months, Money::FromRaw(received));
        if (credited > 0)
            ReverseRecoveryFromInvestors(db(), d.deal, f, m, d.months, Money::FromRaw(credited));
        tx.Commit();
        if (received > 0) model_.Credit(d.deal, d.financed, d.installment, d.months, received, 1);
        if (credited > 0) model_.Credit(d.deal, d.financed, d.installment, d.months, credited, -1);
    }

    // The database and the model, row for row, as text.
    void Compare(const char* when) {
        SCOPED_TRACE(when);
        QStringList dbRows, modelRows;
        QSqlQuery q = db().Exec(QStringLiteral(
            "SELECT DLID, SHID, SharePct, Status FROM DealInvestors ORDER BY DLID, SHID"));
        while (q.next())
            dbRows << QStringLiteral("investor %1 %2 %3 %4")
                          .arg(q.value(0).toLongLong())
                          .arg(q.value(1).toLongLong())
                          .arg(StoredPercent(q.value(2)).raw())
                          .arg(q.value(3).toInt());
        for (const auto& [deal, rows] : model_.investors) {
            // Sorted by holder to match ORDER BY DLID, SHID. The model keeps no status, so every
            // investor row is expected at status 1.
            std::vector<std::pair<qint64, qint64>> sorted = rows;
            std::sort(sorted.begin(), sorted.end());
            for (const auto& [shid, percent] : sorted)
                modelRows << QStringLiteral("investor %1 %2 %3 1").arg(deal).arg(shid).arg(percent);
        }
        q =
            db().Exec(QStringLiteral("SELECT DLID, SHID, Invested, Recovered, Profit, Balance FROM "
                                     "DealInvestorLedger ORDER BY DLID, SHID"));
        while (q.next()) {
            QString row = QStringLiteral("ledger %1 %2")
                              .arg(q.value(0).toLongLong())
                              .arg(q.value(1).toLongLong());
            for (int i = 2; i < 6; ++i)
                row += QStringLiteral(" %1").arg(Money::FromDb(q.value(i)).raw());
            dbRows << row;
        }
        // The ledger balance is expected to be invested less recovered, with profit kept apart.
        for (const auto& [key, row] : model_.ledger)
            modelRows << QStringLiteral("ledger %1 %2 %3 %4 %5 %6")
                             .arg(key.first)
                             .arg(key.second)
                             .arg(row.invested)
                             .arg(row.recovered)
                             .arg(row.profit)
                             .arg(row.invested - row.recovered);
        // The inner join means every registered holder must have a capital log row, or the two row
        // lists differ.
        q = db().Exec(QStringLiteral(
            "SELECT S.SHID, S.RID, S.Status, S.ProfitPct, L.TotalDeposit, L.TotalWithdrawal, "
            "L.NetCapital, L.InvestedInDeals, L.CapitalRecovered, L.Profit, L.CurrentCapital "
            "FROM ShareHolders S INNER JOIN QCapitalLog L ON L.SHID = S.SHID ORDER BY S.SHID"));
        while (q.next()) {
            QString row = QStringLiteral("holder %1 role %2 status %3 percent %4 capital")
                              .arg(q.value(0).toLongLong())
                              .arg(q.value(1).toInt())
                              .arg(q.value(2).toInt())
                              .arg(StoredPercent(q.value(3)).raw());
            for (int i = 4; i < 11; ++i)
                row += QStringLiteral(" %1").arg(Money::FromDb(q.value(i)).raw());
            dbRows << row;
        }
        // Only active holders add to the total current capital, so an inactive holder's money
        // stops counting toward what new deals may use.
        qint64 total = 0;
        for (const auto& [shid, h] : model_.holders) {
            qint64 invested = 0, recovered = 0;
            for (const auto& [key, row] : model_.ledger)
                if (key.second == shid) invested += row.invested, recovered += row.recovered;
            const qint64 net = h.deposited - h.withdrawn;
            modelRows
                << QStringLiteral(
                       "holder %1 role %2 status %3 percent %4 capital %5 %6 %7 %8 %9 %10 %11")
                       .arg(shid)
                       .arg(h.role)
                       .arg(h.active ? 1 : 0)
                       .arg(h.percent)
                       .arg(h.deposited)
                       .arg(h.withdrawn)
                       .arg(net)
                       .arg(invested)
                       .arg(recovered)
                       .arg(model_.Profit(shid))
                       .arg(model_.Current(shid));
            if (h.active) total += model_.Current(shid);
        }
        EXPECT_EQ(dbRows.join(QLatin1Char('\n')).toStdString(),
                  modelRows.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(TotalCurrentCapital(db()).raw(), total);
    }

    Session session_;
    Model model_;
};

TEST_F(ShareHolderYear, EveryRowPercentageAndCapitalFigureFollowsTheRules) {
    session_.currentUserId = 1;
    AddCustomer(1);
    const qint64 ahmad = Register("Ahmad Raza", 1);
    const qint64 bilal = Register("Bilal O'Neil", 2);
    const qint64 sana = Register("ثناء", 2);
    const qint64 zubair = Register("Zubair Awan", 2);
    const qint64 hina = Register("Hina Malik", 2);
    Percentage(ahmad, true, 30);
    Deposit(ahmad, "200000");
    Deposit(bilal, "300000");
    Deposit(sana, "150000");
    Deposit(zubair, "100000");
    Deposit(hina, "50000");
    Compare("the year opens");

    // A fixed seed gives the same deals, payments and refusals on every run.
    QRandomGenerator rng(2025);
    std::vector<DealTerms> deals;
    for (int month = 1; month <= 12; ++month) {
        const QDate first(2025, month, 1);
        // Three deals a month.
        for (int i = 0; i < 3; ++i) {
            // Ids come from the deals saved so far, so a refused deal's id goes to the next one.
            // Months are 6, 8, 10 or 12.
            DealTerms d{static_cast<qint64>(deals.size()) + 1, 0, 0,
                        6 + 2 * static_cast<int>(rng.bounded(4))};
            // In cents: 20000 to 89999 whole units, plus up to 99 cents on the third deal of a
            // month, then times 100 into raw units.
            d.financed = (rng.bounded(20000, 90000) * 100 + (i == 2 ? rng.bounded(100) : 0)) *
                         100;  // cents now and then
            // The installment is 130% of financed over the months, rounded up to a whole unit:
            // 60000 over 12 months gives 6500.
            d.installment = (d.financed * 13 / 10 / d.months + 9999) / 10000 * 10000;
            if (SaveDeal(d, first.addDays(i))) deals.push_back(d);
        }
        // Installments on every deal with something left to pay; now and then less, a credit with
        // the payment, or a credit alone.
        for (DealTerms& d : deals) {
            const qint64 left = d.installment * d.months - d.received;
            if (left <= 0) continue;
            const QDateTime at(first.addDays(4 + static_cast<int>(rng.bounded(20))),
                               QTime(10, static_cast<int>(d.deal % 60)));
            const int roll = static_cast<int>(rng.bounded(100));
            // Normally a full installment, capped at what is left. In 15 of 100 rolls a random
            // 0.01 to 4999.99 is paid instead, in 5 a credit of up to 199.99 is added, and in 5
            // only a credit is sent.
            qint64 received = std::min(left, d.installment), credited = 0;
            if (roll < 15)
                received = std::min(left, static_cast<qint64>(rng.bounded(1, 500000)) * 100);
            if (roll >= 90 && roll < 95)
                credited = static_cast<qint64>(rng.bounded(1, 20000)) * 100;
            if (roll >= 95)
                received = 0, credited = static_cast<qint64>(rng.bounded(1, 20000)) * 100;
            Voucher(d, at, received, credited);
            // Credits lower the net received, so installments go on until the net reaches the
            // deal's total.
            d.received += received - credited;
        }
        switch (month) {
            case 3:
                Withdraw(bilal, "20000");
                // More than he has: refused, and nothing changes.
                EXPECT_THROW(SaveCapital(db(), {zubair, CapitalKind::Withdrawal,
                                                QStringLiteral("0"), QStringLiteral("90000000")}),
                             DbError);
                break;
            case 4: {
                // A deal saved again before anything was received starts its rows afresh; one
                // whose save fails leaves nothing.
                DealTerms d{static_cast<qint64>(deals.size()) + 1, Raw("30000"), Raw("3500"), 12};
                // The second save changes financed and installment in place and reallocates. The
                // model's Allocate erases the first rows, as the database must.
                if (SaveDeal(d, first.addDays(20))) {
                    d.financed = Raw("45000.55");
                    d.installment = Raw("5000");
                    {
                        Transaction tx(db());
                        db().Exec(QStringLiteral(
                                      "UPDATE Deals SET FinAmt = ?, M_Inst = ? WHERE DLID = ?"),
                                  {Money::FromRaw(d.financed).ToDb(),
                                   Money::FromRaw(d.installment).ToDb(), d.deal});
                        AllocateDealInvestors(db(), d.deal, Money::FromRaw(d.financed));
                        tx.Commit();
                    }
                    model_.Allocate(d.deal, d.financed);
                    deals.push_back(d);
                }
                // An allocation for an unknown deal that is rolled back must leave no rows, which
                // Compare then checks.
                Transaction tx(db());
                AllocateDealInvestors(db(), 999, M("70000"));
                tx.Rollback();
                break;
            }
            case 6:
                Percentage(sana, true,
                           25);  // Sana takes over as manager; Ahmad becomes an investor
                break;
            case 8:
                // From here the inactive holder joins no new deals, and its capital leaves the
                // total.
                SetActive(hina, false);
                Deposit(ahmad, "60000");
                break;
            case 10:
                Deposit(zubair, "80000");
                // Without marking the manager again, this only changes the manager's percentage,
                // to 20%.
                Percentage(sana, false, 20);
                Withdraw(ahmad, "15000");
                break;
            default:
                break;
        }
        Compare(qPrintable(QStringLiteral("month %1").arg(month)));
    }
    // More than 20 deals must have passed the capital check over the year.
    ASSERT_GT(deals.size(), 20u);

    // Each share holder's statement over all of it adds up to his capital and his ledger.
    for (const auto& [shid, h] : model_.holders) {
        SCOPED_TRACE(shid);
        // The range holds every movement, so the opening is the default Money and the closing is
        // all of the holder's capital.
        const HolderStatement s =
            BuildHolderStatement(db(), shid, QDate(2000, 1, 1), QDate(2100, 12, 31));
        EXPECT_EQ(s.openingCapital, Money());
        EXPECT_EQ(s.closingCapital.raw(), model_.Current(shid));
        qint64 principal = 0, profit = 0;
        for (const HolderDealLine& line : s.deals)
            principal += line.principal.raw(), profit += line.profit.raw();
        qint64 recovered = 0;
        for (const auto& [key, row] : model_.ledger)
            if (key.second == shid) recovered += row.recovered;
        // Principal lines add up to what the ledger recovered and profit lines to its profit,
        // holder by holder.
        EXPECT_EQ(principal, recovered);
        EXPECT_EQ(profit, model_.Profit(shid));
    }
}
