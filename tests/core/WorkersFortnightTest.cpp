/*
 * Generates two weeks of activity for five workers from a fixed seed and enters it day by day
 * through the same saves the screens use. The entries include attendance, advances, payments with
 * returns and installments, one edit-form correction and one deletion. Each entry is also kept in
 * the plain lists days_, payments_ and advances_. The balances, advance states, expenses, a full
 * recompute and the second week's summary are then checked against sums worked out over those
 * lists.
 */
#include <QSqlRecord>
#include <map>
#include <random>
#include <vector>

#include "core/WorkersFixture.h"
#include "workers/WeekSummary.h"
#include "workers/WorkerBalances.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// Two weeks of a small workshop, generated from a fixed seed and entered day by day through the
// saves the screens use: attendance (with a correction), payments with returns and advance
// deductions (one deleted), and advances given as earlier ones are settled. The balances, the
// advances' states, the expenses and the second week's summary are then worked out again here by
// plain arithmetic over the list of what was entered.
class WorkersFortnight : public WorkersTest {
  protected:
    // One attendance row as entered; wage is zero for an absent day.
    struct Day_ {
        qint64 id;
        qint64 worker;
        QDate date;
        bool present;
        Money wage;
    };
    // One saved payment: cash paid, amount returned, and the installment deducted from advance (0
    // when none).
    struct Payment {
        qint64 id;
        qint64 worker;
        QDate date;
        Money cash, received, installment;
        qint64 advance;
    };
    struct Advance_ {
        qint64 id;
        qint64 worker;
        Money amount, installment;
    };

    std::vector<Day_> days_;
    std::vector<Payment> payments_;
    std::vector<Advance_> advances_;
    // Each worker's daily wage; the map keeps workers in number order.
    std::map<qint64, Money> wages_ = {
        {1, M("500")}, {2, M("650")}, {3, M("800")}, {4, M("450")}, {5, M("700")}};

    // An advance's amount less every installment of a payment that names it.
    Money Remaining(const Advance_& a) const {
        Money left = a.amount;
        for (const Payment& p : payments_)
            if (p.advance == a.id) left -= p.installment;
        return left;
    }
    // The first advance of the worker with something left; null when all are settled or he has
    // none.
    const Advance_* OpenAdvanceOf(qint64 worker) const {
        for (const Advance_& a : advances_)
            if (a.worker == worker && Remaining(a) > Money()) return &a;
        return nullptr;
    }
    // The latest payment date of the worker; an invalid date when he has none.
    QDate LastPaymentOf(qint64 worker) const {
        QDate last;
        for (const Payment& p : payments_)
            if (p.worker == worker && (!last.isValid() || p.date > last)) last = p.date;
        return last;
    }
    static QString Whole(Money m) { return m.FormatPlain(); }
};

TEST_F(WorkersFortnight, BalancesAndTheWeekAgreeWithThePlainSums) {
    // The wage text is passed as Latin-1 bytes because AddWorker takes a C string.
    for (const auto& [wid, wage] : wages_)
        AddWorker(wid, QStringLiteral("Worker %1").arg(wid),
                  wage.FormatPlain().toLatin1().constData());
    // A fixed seed makes every run enter the same fortnight.
    std::mt19937 random(20250301);
    // True with the given chance in percent, from one draw out of 0 to 99.
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    // A random multiple of step from low to high inclusive; for 500 to 3000 by 100 there are 26
    // choices.
    const auto amount = [&](int low, int high, int step) {
        return Money::FromWhole(low +
                                static_cast<int>(random() % ((high - low) / step + 1)) * step);
    };

    for (int d = 1; d <= 14; ++d) {
        today_ = Day(d);
        for (const auto& [wid, wage] : wages_) {
            // The day's attendance.
            const bool present = chance(80);
            const qint64 id =
                Attend(wid, today_, Whole(wage).toLatin1().constData(),
                       present ? QStringLiteral("Present") : QStringLiteral("Absent"));
            days_.push_back({id, wid, today_, present, present ? wage : Money()});

            // An advance for a worker with none open.
            if (!OpenAdvanceOf(wid) && chance(d == 1 ? 60 : 12)) {
                const Money adv = amount(500, 3000, 100);
                // The installment is capped at the amount, so it never exceeds what the advance
                // holds.
                const Money inst = std::min(adv, amount(200, 1200, 100));
                AdvanceInput in;
                in.worker = wid;
                in.amount = Whole(adv);
                in.installment = Whole(inst);
                advances_.push_back({SaveAdvance(db(), in, today_), wid, adv, inst});
            }

            // A payment now and then, some dated a day or two back but never before his last one.
            if (!chance(40)) continue;
            // Dated 0 to 2 days back, which is inside the five-day limit, then moved up to his
            // last payment date, since an earlier date is refused.
            QDate date = today_.addDays(-static_cast<int>(random() % 3));
            const QDate last = LastPaymentOf(wid);
            if (last.isValid() && date < last) date = last;
            Payment p{
                0,       wid, date, amount(0, 1600, 50), chance(20) ? amount(50, 300, 50) : Money(),
                Money(), 0};
            const Advance_* open = OpenAdvanceOf(wid);
            if (open && chance(70)) {
                p.advance = open->id;
                // The installment is capped at what is left, so a payment may close the advance
                // exactly.
                p.installment = std::min(open->installment, Remaining(*open));
            }
            // A payment with nothing paid, returned or deducted would be refused, so it pays 100
            // instead.
            if (p.cash.IsZero() && p.received.IsZero() && p.installment.IsZero()) p.cash = M("100");
            PaymentInput in = Pay(wid, date, "0");
            in.paid = Whole(p.cash);
            in.received = Whole(p.received);
            in.deduct = !p.installment.IsZero();
            in.installment = Whole(p.installment);
            p.id = Save(in);
            payments_.push_back(p);
        }
        // A day corrected on the edit form: worker 3's yesterday becomes absent.
        if (d == 10) {
            for (Day_& row : days_) {
                if (row.worker != 3 || row.date != Day(9)) continue;
                AttendanceInput in = *LoadAttendance(db(), row.id);
                in.status = QStringLiteral("Absent");
                in.wages = QStringLiteral("0");
                SaveAttendance(db(), in, today_, AttendanceForm::Edit);
                row.present = false;
                row.wage = Money();
            }
        }
        // A payment of the day deleted.
        if (d == 12 && !payments_.empty() && payments_.back().date == today_) {
            DeletePayment(db(), payments_.back().id);
            payments_.pop_back();
        }
    }
    // The seed must have produced enough payments and advances for the checks to mean something.
    ASSERT_GE(payments_.size(), 15u);
    ASSERT_GE(advances_.size(), 3u);

    // Worker by worker: wages earned + returned - paid, and advanced - deducted.
    for (const auto& [wid, wage] : wages_) {
        SCOPED_TRACE(wid);
        Money wBal, advBal;
        for (const Day_& row : days_)
            if (row.worker == wid) wBal += row.wage;
        for (const Payment& p : payments_)
            if (p.worker == wid)
                wBal += p.received - p.cash - p.installment, advBal -= p.installment;
        for (const Advance_& a : advances_)
            if (a.worker == wid) advBal += a.amount;
        EXPECT_EQ(WBal(wid), wBal);
        EXPECT_EQ(AdvBal(wid), advBal);
    }
    // An advance must be closed exactly when nothing is left of it.
    for (const Advance_& a : advances_) EXPECT_EQ(Closed(a.id), Remaining(a) <= Money()) << a.id;
    // One expense per remaining payment, each for its cash plus its installment.
    ASSERT_EQ(Count("Expenses"), static_cast<qint64>(payments_.size()));
    for (const Payment& p : payments_) {
        EXPECT_EQ(Column("SELECT Amount FROM Expenses WHERE HID=0 AND RefNo=?", {p.id}),
                  p.cash + p.installment);
    }

    // Recomputed from nothing, the balances come out the same.
    const auto stored = [&] {
        QSqlQuery q =
            db().Exec(QStringLiteral("SELECT WID, WBal, AdvBal FROM Workers ORDER BY WID"));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return rows;
    };
    const QStringList before = stored();
    // Both balances are overwritten with junk, so matching values can only come from the
    // recompute.
    db().Exec(QStringLiteral("UPDATE Workers SET WBal=NULL, AdvBal=12345"));
    RecomputeWorkerBalances(db());
    EXPECT_EQ(stored(), before);

    // The second week; worker 4 has left by then and has no line.
    db().Exec(QStringLiteral("UPDATE Workers SET Act=0 WHERE WID=4"));
    // Filling the week from the 8th to the 14th must report no failure.
    ASSERT_FALSE(FillWeekAttendance(db(), Day(8), Day(14)));
    QSqlQuery q =
        db().Exec(QStringLiteral("SELECT WID, D1, D2, D3, D4, D5, D6, D7, PDays, TWages, PRec, "
                                 "WKBal, PWBal, TWgBal, AdvBal FROM WeekSummary "
                                 "ORDER BY WID"));
    // Read whole first: a server drops the rest of a result when another statement runs.
    QList<QVariantList> summary;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < q.record().count(); ++c) row << q.value(c);
        summary << row;
    }
    QList<qint64> lines;
    Money totalWages;
    // For each line, D1 to D7 are the 8th to the 14th. TWages and PRec are the wages and the net
    // paid (cash + installment - returned) from the 8th on. WKBal is their difference, PWBal is
    // the balance before the week, TWgBal is the whole balance and AdvBal is the advance balance.
    for (const QVariantList& line : summary) {
        const qint64 wid = line.value(0).toLongLong();
        SCOPED_TRACE(wid);
        lines << wid;
        Money twages, prec;
        int pdays = 0;
        for (int i = 0; i < 7; ++i) {
            bool present = false;
            for (const Day_& row : days_)
                if (row.worker == wid && row.date == Day(8 + i)) present = row.present;
            EXPECT_EQ(line.value(1 + i).toString(),
                      present ? QStringLiteral("1") : QStringLiteral("0"))
                << i;
            pdays += present ? 1 : 0;
        }
        for (const Day_& row : days_)
            if (row.worker == wid && row.date >= Day(8)) twages += row.wage;
        for (const Payment& p : payments_)
            if (p.worker == wid && p.date >= Day(8)) prec += p.cash + p.installment - p.received;
        EXPECT_EQ(line.value(8).toInt(), pdays);
        EXPECT_EQ(Money::FromDb(line.value(9)), twages);
        EXPECT_EQ(Money::FromDb(line.value(10)), prec);
        EXPECT_EQ(Money::FromDb(line.value(11)), twages - prec);
        EXPECT_EQ(Money::FromDb(line.value(12)), WBal(wid) - (twages - prec));
        EXPECT_EQ(Money::FromDb(line.value(13)), WBal(wid));
        EXPECT_EQ(Money::FromDb(line.value(14)), AdvBal(wid));
        totalWages += WBal(wid);
    }
    // Only the active workers have lines.
    EXPECT_EQ(lines, (QList<qint64>{1, 2, 3, 5}));
    const Report report = rptWKSummary(db(), session_, DataDir(), today_, Day(8), Day(14));
    // The footer's total is the sum of the listed workers' full balances.
    EXPECT_TRUE(report.footerLines.contains(QStringLiteral("Total Wages Balance : ") +
                                            totalWages.FormatWhole()));
}

}  // namespace
