// A month of a small business replayed through the program's own saves (deals, installments, a
// credit, a refund, a completion), and every balance, ledger row, percentage and profit figure
// compared with the same month worked out here, from first principles, in whole ten-thousandths.

#include <QSqlQuery>
#include <cmath>
#include <map>
#include <vector>

#include "common/DateFormats.h"
#include "core/RecoveryFixture.h"
#include "shareholders/Rebalance.h"

using namespace vantora;
using namespace vantora::test;

namespace {

using Raw = qint64;  // ten-thousandths
// One whole unit in the model's fixed-point scale: every Raw amount is ten-thousandths, so 4667
// units is stored as 46,670,000.
constexpr Raw kUnit = 10000;

// n / d rounded to the nearest whole number, halves to the even one.
Raw HalfEven(__int128 n, __int128 d) {
    // The divisor is made positive first so that the floor correction below only has to look at
    // the sign of the remainder.
    if (d < 0) n = -n, d = -d;
    // C++ division truncates toward zero, so for n = -5, d = 2 this gives q = -2, r = -1 before
    // the correction.
    __int128 q = n / d, r = n % d;
    // Turns the truncated quotient into the floor with a remainder in [0, d). For -5 / 2 this
    // gives q = -3, r = 1; the tie test then sees q odd and rounds to -2.
    if (r < 0) q -= 1, r += d;
    // Above half rounds up; an exact half rounds up only from an odd quotient. So 5/2 stays 2 and
    // 7/2 becomes 4.
    if (2 * r > d || (2 * r == d && q % 2 != 0)) ++q;
    return static_cast<Raw>(q);
}
// Whole units, halves away from zero.
Raw HalfAway(__int128 n, __int128 d) {
    const bool negative = (n < 0) != (d < 0);
    const __int128 a = n < 0 ? -n : n, b = d < 0 ? -d : d;
    // floor((2a + b) / 2b) is a / b plus one half, floored, which rounds halves away from zero on
    // the magnitude. For a = 5, b = 2: 12 / 4 = 3.
    const Raw q = static_cast<Raw>((2 * a + b) / (2 * b));
    return negative ? -q : q;
}
// amount x part / 100 percent (percent in ten-thousandths) to the even cent, in ten-thousandths.
Raw ShareOf(Raw amount, Raw percent) {
    // amount × percent ÷ (100 × kUnit × 100) lands in cents, and the final × 100 returns to
    // ten-thousandths. Example: 50000 units at 40 % is 500,000,000 × 400,000 ÷ 100,000,000 =
    // 2,000,000 cents, returned as 20000 units.
    return HalfEven(static_cast<__int128>(amount) * percent, 100LL * kUnit * 100) * 100;
}

// One account line as the model expects it. loc 0 is the opening line, 2 a recovery with cash, and
// 3 an adjustment. principal and profit carry meaning only when split is set.
struct ModelLine {
    int loc;
    Raw due, received, balance;
    bool split;
    Raw principal, profit;
    QDateTime at;
};
struct ModelDeal {
    qint64 customer;
    Raw financed, total, installment;
    int months;
    int status = 1;
    std::vector<ModelLine> lines;
    std::map<qint64, Raw> percent;  // each investor's share of the deal
    // The running balance of the last line. It is 0 before any line exists.
    Raw Balance() const { return lines.empty() ? 0 : lines.back().balance; }
};
struct ModelHolder {
    int role;
    Raw capital;
    Raw percent;
    Raw invested = 0, recovered = 0, profit = 0;
};
struct LedgerRow {
    Raw invested = 0, recovered = 0, profit = 0;
};

// The business as it should be.
class Model {
  public:
    std::map<qint64, ModelHolder> holders;
    std::map<qint64, ModelDeal> deals;
    // Keyed by deal and then holder, so iterating the map for one deal yields its rows in
    // holder-id order, matching the query's ORDER BY SHID.
    std::map<std::pair<qint64, qint64>, LedgerRow> ledger;  // (deal, holder)

    // The manager is the first role-1 holder in id order and keeps its percent. Each role-2 holder
    // gets the rest in proportion to capital plus profit. It does nothing without a manager or
    // when that sum is not positive.
    void Rebalance() {
        const ModelHolder* manager = nullptr;
        for (const auto& [id, h] : holders)
            if (h.role == 1 && !manager) manager = &h;
        __int128 total = 0;
        for (const auto& [id, h] : holders)
            if (h.role == 2) total += h.capital + h.profit;
        if (!manager || total <= 0) return;
        // Clamped at 0 so a manager above 100 % cannot give the investors a negative share.
        const Raw left = std::max<Raw>(0, 100 * kUnit - manager->percent);
        for (auto& [id, h] : holders)
            if (h.role == 2)
                h.percent = HalfEven(static_cast<__int128>(h.capital + h.profit) * left, total);
    }
    void Open(qint64 deal, qint64 customer, Raw price, Raw down, int months, int formula,
              Raw markupPercent, const QDateTime& at) {
        ModelDeal d;
        d.customer = customer;
        d.financed = price - down;
        d.months = months;
        const Raw rate = formula == 1 ? markupPercent : markupPercent * months;  // whole percent
        // formula 1 charges the markup once; any other formula charges it per month. Deal d1
        // (50000 financed, 12 %) gives 50000 × 112 / 100 = 56000. Deal d2 (30000 financed, 3 % ×
        // 6) gives 35400. HalfAway works on whole units, then × kUnit restores the raw scale.
        d.total = HalfAway(static_cast<__int128>(d.financed) * (100 + rate), 100 * kUnit) * kUnit;
        // The installment is rounded to a whole unit, so 56000 / 12 = 4666.67 becomes 4667. Twelve
        // installments then come to 56004, not the total.
        d.installment = HalfAway(d.total, static_cast<__int128>(months) * kUnit) * kUnit;
        // The opening line owes the whole total, receives nothing, and is never split.
        d.lines.push_back({0, d.total, 0, d.total, false, 0, 0, at});
        std::vector<std::pair<int, qint64>> order;
        for (const auto& [id, h] : holders)
            if (h.percent > 0) order.push_back({h.role, id});
        std::sort(order.begin(), order.end());
        for (const auto& [role, id] : order) {
            const Raw invested = ShareOf(d.financed, holders[id].percent);
            // The deal keeps the percentages of its opening. Later rebalancing changes what later
            // deals get, not this deal's splits.
            d.percent[id] = holders[id].percent;
            ledger[{deal, id}].invested = invested;
            holders[id].invested += invested;
        }
        deals[deal] = d;
    }
    void Voucher(qint64 deal, Raw cash, Raw credit, const QDateTime& at) {
        ModelDeal& d = deals[deal];
        ModelLine line{
            cash > 0 ? 2 : 3, credit, cash, d.Balance() - cash + credit, false, 0, 0, at};
        if (cash > 0) {
            line.split = true;
            line.principal = Principal(d, cash);
            line.profit = cash - line.principal;
        }
        d.lines.push_back(line);
        // A balance of 0 or below marks the deal completed (status 2).
        if (line.balance <= 0) d.status = 2;
        // Positive cash posts its split to the investors. A credit takes the split of its own
        // amount back. A negative cash refund posts nothing.
        if (cash > 0) Credit(deal, cash, 1);
        if (credit > 0) Credit(deal, credit, -1);
    }

  private:
    static Raw Principal(const ModelDeal& d, Raw amount) {
        // The principal is the amount scaled by financed ÷ (installment × months), rounded to the
        // even cent. For d1, 4667 × 50000 / 56004 gives 4166.67, leaving 500.33 profit.
        return HalfEven(static_cast<__int128>(amount) * d.financed,
                        static_cast<__int128>(d.installment) * d.months * 100) *
               100;
    }
    void Credit(qint64 deal, Raw amount, int sign) {
        const ModelDeal& d = deals[deal];
        const Raw principal = Principal(d, amount), profit = amount - principal;
        for (const auto& [id, percent] : d.percent) {
            // sign is 1 for cash and -1 for a credit. Each holder's part is rounded separately
            // with ShareOf, so holders' parts need not sum exactly to the split.
            const Raw p = sign * ShareOf(principal, percent), q = sign * ShareOf(profit, percent);
            ledger[{deal, id}].recovered += p;
            ledger[{deal, id}].profit += q;
            holders[id].recovered += p;
            holders[id].profit += q;
        }
        // Every posting changes investors' profit, so percentages are recomputed after each one,
        // as the program's own rebalance is expected to do.
        Rebalance();
    }
};

QString Text(Raw r) {
    // Amounts are printed through the program's own formatter, so stored and modelled figures are
    // compared as identical text.
    return Money::FromRaw(r).FormatPlain();
}

class RecoveryReplay : public RecoveryTest {
  protected:
    Model model_;

    // A deal made on the deal screen, and the same deal in the model.
    qint64 Deal(qint64 customer, int price, int down, int months, int formula, int markup,
                QDate date) {
        // Customers other than 1 are created here. Customer 1 is used as it stands.
        if (customer != 1) Customer(customer, QStringLiteral("Customer %1").arg(customer));
        DealInput in = NewDeal(customer, Invoice(customer, QByteArray::number(price).constData()));
        in.date = date;
        in.price = QString::number(price);
        in.downPayment = QString::number(down);
        in.months = QString::number(months);
        in.formula = formula;
        in.markup = QString::number(markup);
        const qint64 deal = SaveDeal(db(), session_, in);
        const QDateTime at = DateTimeFromDb(db().Scalar(
            QStringLiteral("SELECT VDate FROM CustAcc WHERE DLID=? AND LOC=0"), {deal}));
        model_.Open(deal, customer, price * kUnit, down * kUnit, months, formula, markup, at);
        return deal;
    }
    void Voucher(qint64 deal, int cash, int credit, QDate date, QTime time) {
        SaveVoucher(db(), session_,
                    Entry(deal, QString::number(cash), QString::number(credit), date, time));
        // The model takes the voucher's moment from the same date and time that the entry was
        // given.
        model_.Voucher(deal, cash * kUnit, credit * kUnit, QDateTime(date, time));
    }
};

TEST_F(RecoveryReplay, AMonthOfBusinessAgreesWithAnIndependentReckoning) {
    // The share holders: the manager at 40% and an investor with the rest; a second investor joins
    // once the first two deals are made, so that their profits move the percentages.
    model_.holders = {{1, {1, 500000 * kUnit, 40 * kUnit}}, {2, {2, 500000 * kUnit, 60 * kUnit}}};
    // This leaves the investor at 60 × 500000 / 500000 = 60 %.
    model_.Rebalance();

    const QDate june(2025, 6, 1);
    const qint64 d1 = Deal(1, 60000, 10000, 12, 1, 12, june);
    const qint64 d2 = Deal(2, 31000, 1000, 6, 2, 3, june);
    Holder(3, 2, "0", "250000");
    RebalanceInvestorPercentages(db());
    // With no profit posted yet, the 60 % left over splits by capital, 500000 : 250000. That gives
    // holder 2 40 % and holder 3 20 %. d1 and d2 keep 40/60.
    model_.holders[3] = {2, 250000 * kUnit, 0};
    model_.Rebalance();
    Voucher(d1, 4667, 0, june.addDays(2), QTime(10, 0));
    Voucher(d2, 5900, 0, june.addDays(3), QTime(11, 30));
    Voucher(d1, 1000, 200, june.addDays(4), QTime(9, 15));  // cash and a credit together
    Voucher(d2, 0, 300, june.addDays(7), QTime(16, 0));     // a credit
    // A negative cash figure: the balance grows by 150 and no investor row moves.
    Voucher(d1, -150, 0, june.addDays(9), QTime(12, 0));    // a refund paid back
    Voucher(d2, 10000, 0, june.addDays(11), QTime(10, 45));
    // 20000 at 15 % once is 23000 over 10 months, so 2300 a month. It is split among all three
    // holders at the percentages current at this point.
    const qint64 d3 = Deal(3, 20000, 0, 10, 1, 15, june.addDays(14));  // after the rebalancing
    Voucher(d3, 2300, 0, june.addDays(17), QTime(13, 0));
    // d2 goes 35400 → 29500 → 29800 → 19800 → 0, which completes it.
    Voucher(d2, 19800, 0, june.addDays(24), QTime(10, 0));  // the rest: the deal is completed
    Voucher(d1, 4667, 0, june.addDays(27), QTime(17, 20));
    // A further voucher on the completed deal is refused and changes nothing.
    EXPECT_THROW(
        SaveVoucher(db(), session_,
                    Entry(d2, QStringLiteral("100"), QStringLiteral("0"), june.addDays(28))),
        VoucherRefused);

    for (const auto& [deal, d] : model_.deals) {
        SCOPED_TRACE(deal);
        // Every account line with its running balance and stored split.
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT LOC, AmtDue, AmtRec, RBalance, Principal, Profit, VDate FROM "
                           "CustAcc WHERE DLID=? ORDER BY VNo"),
            {deal});
        QStringList stored, expected;
        while (q.next())
            stored << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                          .arg(q.value(0).toInt())
                          .arg(Money::FromDb(q.value(1)).FormatPlain(),
                               Money::FromDb(q.value(2)).FormatPlain(),
                               Money::FromDb(q.value(3)).FormatPlain(),
                               q.value(4).isNull() ? QStringLiteral("-")
                                                   : Money::FromDb(q.value(4)).FormatPlain(),
                               q.value(5).isNull() ? QStringLiteral("-")
                                                   : Money::FromDb(q.value(5)).FormatPlain(),
                               ToSqlDateTime(DateTimeFromDb(q.value(6))));
        for (const ModelLine& l : d.lines)
            expected << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                            .arg(l.loc)
                            .arg(Text(l.due), Text(l.received), Text(l.balance),
                                 l.split ? Text(l.principal) : QStringLiteral("-"),
                                 l.split ? Text(l.profit) : QStringLiteral("-"),
                                 ToSqlDateTime(l.at));
        EXPECT_EQ(stored, expected);

        // The deal's plan, status and kept summary.
        QSqlQuery deal_ = db().Exec(
            QStringLiteral("SELECT D.RecAMT, D.M_Inst, D.FinAmt, D.Status, B.Balance, "
                           "B.Recovered, B.LastRecDate FROM Deals D LEFT JOIN DealBalance B "
                           "ON B.DLID = D.DLID AND B.CID = D.CID WHERE D.DLID=?"),
            {deal});
        ASSERT_TRUE(deal_.next());
        Raw received = 0;
        QDateTime last;
        for (const ModelLine& l : d.lines) {
            // Adjustment lines count too: a refund's negative cash reduces the recovered total.
            // For d1 this is 4667 + 1000 − 150 + 4667 = 10184.
            if (l.loc >= 2) received += l.received;
            if (l.loc == 2) last = std::max(last, l.at);
        }
        EXPECT_EQ(Money::FromDb(deal_.value(0)).raw(), d.total);
        EXPECT_EQ(Money::FromDb(deal_.value(1)).raw(), d.installment);
        EXPECT_EQ(Money::FromDb(deal_.value(2)).raw(), d.financed);
        EXPECT_EQ(deal_.value(3).toInt(), d.status);
        EXPECT_EQ(Money::FromDb(deal_.value(4)).raw(), d.Balance());
        EXPECT_EQ(Money::FromDb(deal_.value(5)).raw(), received);
        EXPECT_EQ(DateTimeFromDb(deal_.value(6)), last);

        // Each investor's ledger row of the deal.
        QSqlQuery rows =
            db().Exec(QStringLiteral("SELECT SHID, Invested, Recovered, Profit, Balance FROM "
                                     "DealInvestorLedger WHERE DLID=? ORDER BY SHID"),
                      {deal});
        QStringList ledger, modelLedger;
        while (rows.next())
            ledger << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(rows.value(0).toLongLong())
                          .arg(Money::FromDb(rows.value(1)).FormatPlain(),
                               Money::FromDb(rows.value(2)).FormatPlain(),
                               Money::FromDb(rows.value(3)).FormatPlain(),
                               Money::FromDb(rows.value(4)).FormatPlain());
        for (const auto& [key, row] : model_.ledger)
            if (key.first == deal)
                modelLedger << QStringLiteral("%1 %2 %3 %4 %5")
                                   .arg(key.second)
                                   .arg(Text(row.invested), Text(row.recovered), Text(row.profit),
                                        Text(row.invested - row.recovered));
        EXPECT_EQ(ledger, modelLedger);
    }
    EXPECT_EQ(model_.deals[d2].status, 2);
    EXPECT_EQ(model_.deals[d2].Balance(), 0);

    // Each customer's balance over all his lines.
    for (const auto& [deal, d] : model_.deals) {
        Raw owed = 0;
        // Each customer here has one deal, so the sum over that deal's lines, opening total
        // included, is the customer's whole balance.
        for (const ModelLine& l : d.lines) owed += l.due - l.received;
        EXPECT_EQ(
            Money::FromDb(db().Scalar(QStringLiteral("SELECT Balance FROM Customers WHERE CID=?"),
                                      {d.customer}))
                .raw(),
            owed);
    }

    // The share holders: percentages as the rebalancing left them, and their capital figures.
    for (const auto& [id, h] : model_.holders) {
        SCOPED_TRACE(id);
        const double stored =
            db().Scalar(QStringLiteral("SELECT ProfitPct FROM ShareHolders WHERE SHID=?"), {id})
                .toDouble();
        // ProfitPct is kept as a percent. Scaling by kUnit and rounding turns 40.0 into 400000 for
        // an exact comparison.
        EXPECT_EQ(std::llround(stored * kUnit), h.percent);
        QSqlQuery log = db().Exec(
            QStringLiteral("SELECT InvestedInDeals, CapitalRecovered, Profit, CurrentCapital "
                           "FROM QCapitalLog WHERE SHID=?"),
            {id});
        ASSERT_TRUE(log.next());
        EXPECT_EQ(Money::FromDb(log.value(0)).raw(), h.invested);
        EXPECT_EQ(Money::FromDb(log.value(1)).raw(), h.recovered);
        EXPECT_EQ(Money::FromDb(log.value(2)).raw(), h.profit);
        // Current capital is the starting capital, less what was invested, plus what came back as
        // principal and profit.
        EXPECT_EQ(Money::FromDb(log.value(3)).raw(),
                  h.capital - h.invested + h.recovered + h.profit);
    }

    // The profit of every recovery, as the profit view and the profit and loss give it.
    QSqlQuery profit = db().Exec(QStringLiteral(
        "SELECT RefNo, Recovery, Principal, Profit FROM QDealProfit ORDER BY TrDate, RefNo"));
    QStringList viewed, modelled;
    while (profit.next())
        viewed << QStringLiteral("%1 %2 %3 %4")
                      .arg(profit.value(0).toLongLong())
                      .arg(Money::FromDb(profit.value(1)).FormatPlain(),
                           Money::FromDb(profit.value(2)).FormatPlain(),
                           Money::FromDb(profit.value(3)).FormatPlain());
    std::vector<std::pair<QDateTime, QString>> recoveries;
    for (const auto& [deal, d] : model_.deals)
        for (const ModelLine& l : d.lines)
            if (l.loc == 2)
                recoveries.push_back(
                    {l.at, QStringLiteral("%1 %2 %3 %4")
                               .arg(deal)
                               .arg(Text(l.received), Text(l.principal), Text(l.profit))});
    // Pairs sort by moment first, matching the view's ORDER BY TrDate. The deal number in the text
    // is compared with RefNo.
    std::sort(recoveries.begin(), recoveries.end());
    for (const auto& r : recoveries) modelled << r.second;
    EXPECT_EQ(viewed, modelled);
    Raw monthProfit = 0;
    for (const auto& [deal, d] : model_.deals)
        for (const ModelLine& l : d.lines)
            if (l.loc == 2) monthProfit += l.profit;
    EXPECT_EQ(
        Money::FromDb(db().Scalar(QStringLiteral("SELECT SUM(Income) FROM QProfitandLoss"))).raw(),
        monthProfit);
}

}  // namespace
