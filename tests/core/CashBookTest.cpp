// The cash book, profit and loss and the business summary over a month of mixed business: capital
// in and out, deals with and without a down payment, recoveries (one with an amount credit), a
// refund, supplier payments, bank deposits and withdrawals, expenses, a worker's advance and
// payment. Every movement is also noted in the test's own list, and what the books show is
// compared with plain sums over that list.
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <tuple>

#include "common/DateFormats.h"
#include "core/RecoveryFixture.h"
#include "data/DataAccess.h"
#include "data/ReportIndexes.h"
#include "deals/Balances.h"
#include "reports/BusinessSummary.h"
#include "reports/CashBook.h"
#include "reports/ProfitAndLoss.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// One row of the cash book as the test expects it.
struct Movement {
    QDate day;
    QString trType;
    QString reference;
    Money in;
    Money out;
    bool operator<(const Movement& o) const {
        return std::tie(day, trType, reference, in, out) <
               std::tie(o.day, o.trType, o.reference, o.in, o.out);
    }
    bool operator==(const Movement& o) const { return !(*this < o) && !(o < *this); }
};

void PrintTo(const Movement& m, std::ostream* os) {
    *os << m.day.toString(Qt::ISODate).toStdString() << ' ' << m.trType.toStdString() << " / "
        << m.reference.toStdString() << " in " << m.in.FormatPlain().toStdString() << " out "
        << m.out.FormatPlain().toStdString();
}

// The profit part of an installment received, worked out here: principal = received x financed /
// (installment x months) to the cent, halves to the even cent; the profit is the rest.
Money ProfitPart(Money received, Money financed, Money installment, int months) {
    const __int128 n = static_cast<__int128>(received.raw()) * financed.raw();
    const __int128 d = static_cast<__int128>(installment.raw()) * months * 100;
    __int128 cents = n / d;
    const __int128 r = n % d;
    if (2 * r > d || (2 * r == d && cents % 2 != 0)) ++cents;
    return received - Money::FromRaw(static_cast<std::int64_t>(cents * 100));
}

QDateTime At(int y, int m, int d, int h = 10, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// The usual deal of the fixture: 50000 financed over 12 months at 12%, 56000 to recover in
// installments of 4667.
const Money kFinanced = Money::FromWhole(50000);
const Money kTotal = Money::FromWhole(56000);
const Money kInstallment = Money::FromWhole(4667);
constexpr int kMonths = 12;

class CashBook : public RecoveryTest {
  protected:
    // One active share holder holds the whole pool, so that the capital figures follow from the
    // movements exactly; a second one has left the business.
    void SetUp() override {
        DealTest::SetUp();
        session_.userRightsSet += {QStringLiteral("DLS_REC"), QStringLiteral("DLS_CL")};
        Holder(1, 1, "100", "0");
        Holder(2, 2, "0", "0", 0);
        db().Exec(QStringLiteral("DELETE FROM ShareCapital"));
        db().Exec(QStringLiteral("UPDATE ShareHolders SET SHName=? WHERE SHID=1"),
                  {QStringLiteral("Aslam Manager")});
        db().Exec(QStringLiteral("UPDATE ShareHolders SET SHName=? WHERE SHID=2"),
                  {QStringLiteral("Former Partner")});
        Guarantor(1, QStringLiteral("Bilal"));
        Guarantor(2, QStringLiteral("Hamid"));
    }

    void Deposit(qint64 holder, const QDateTime& when, const char* amount) {
        Capital(holder, when, M(amount), Money());
    }
    void Withdraw(qint64 holder, const QDateTime& when, const char* amount) {
        Capital(holder, when, Money(), M(amount));
    }
    void Capital(qint64 holder, const QDateTime& when, Money deposit, Money withdrawal) {
        db().Exec(QStringLiteral("INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) "
                                 "VALUES (?, ?, ?, ?)"),
                  {when, holder, deposit.ToDb(), withdrawal.ToDb()});
        const QString name =
            db().Scalar(QStringLiteral("SELECT SHName FROM ShareHolders WHERE SHID=?"), {holder})
                .toString();
        if (deposit > Money()) Note(when, "Share Deposit", name, deposit, Money());
        if (withdrawal > Money()) Note(when, "Share Withdrawal", name, Money(), withdrawal);
        if (holder == 1) activeCapital_ += deposit - withdrawal;
    }

    // A deal saved as the deal screen saves it: the usual terms, with or without a down payment.
    qint64 Deal(qint64 cid, const QString& name, const QDate& day, bool downPayment) {
        Customer(cid, name);
        DealInput in = NewDeal(cid, Invoice(cid, downPayment ? "60000" : "50000"));
        in.date = day;
        in.price = downPayment ? QStringLiteral("60000") : QStringLiteral("50000");
        in.downPayment = downPayment ? QStringLiteral("10000") : QStringLiteral("0");
        const qint64 deal = SaveDeal(db(), session_, in);
        Note(QDateTime(day, QTime()), "Deal Finance", name, Money(), kTotal);
        if (downPayment) Note(QDateTime(day, QTime()), "Down Payment", name, M("10000"), Money());
        names_[deal] = name;
        owed_ += kTotal;
        invested_ += kFinanced;
        activeCapital_ -= kFinanced;
        dealDays_.push_back(day);
        return deal;
    }
    // A voucher through the voucher save: cash received, an amount credit, or both.
    void Receive(qint64 deal, const QDateTime& when, const char* cash, const char* credit = "0") {
        const SavedVoucher saved = Pay(deal, QString::fromLatin1(cash), QString::fromLatin1(credit),
                                       when.date(), when.time());
        ASSERT_GT(saved.voucher, 0);
        const Money received = M(cash), credited = M(credit);
        if (received > Money()) {
            Note(when, "Installment Recovery", names_[deal], received, Money());
            profits_.push_back(
                {when.date(), ProfitPart(received, kFinanced, kInstallment, kMonths)});
        } else {
            Note(when, "Customer Refund", names_[deal], Money(), credited);
        }
        recoveries_.push_back({when.date(), received});
        owed_ += credited - received;
        activeCapital_ += received - credited;
    }
    // A deal of the account lines alone (no investors): its opening line and one receipt.
    void LinesOnlyDeal(qint64 cid, const QString& name, const QDateTime& opened, const char* total,
                       const QDateTime& paid, const char* received) {
        const qint64 dlid = NextNumber(db(), QStringLiteral("Deals"), QStringLiteral("DLID"));
        Customer(cid, name);
        AddDeal(dlid, cid, 1, M(total), M(total), M(total), 1);
        db().Exec(QStringLiteral("UPDATE Deals SET DlDate=? WHERE DLID=?"), {opened, dlid});
        dealDays_.push_back(opened.date());
        AddLine(dlid, cid, 0, M(total), Money(), ToSqlDateTime(opened));
        AddLine(dlid, cid, 2, Money(), M(received), ToSqlDateTime(paid));
        UpdateDealBalance(db(), dlid, cid);
        Note(opened, "Deal Finance", name, Money(), M(total));
        Note(paid, "Installment Recovery", name, M(received), Money());
        // One installment of the whole: the profit part is the received amount over the total.
        profits_.push_back({paid.date(), ProfitPart(M(received), M(total), M(total), 1)});
        recoveries_.push_back({paid.date(), M(received)});
        owed_ += M(total) - M(received);
    }

    // A supplier's entry: an amount due to him, an amount paid to him, or both (LOC 1); an
    // invoice's entry (LOC 0) moves no cash.
    void SupplierEntry(qint64 sid, const QString& name, const QDateTime& when, const char* due,
                       const char* paid, int loc = 1) {
        db().Exec(QStringLiteral("INSERT INTO Suppliers (SID, SName, Balance, Act) SELECT ?, ?, 0, "
                                 "-1 WHERE NOT EXISTS (SELECT 1 FROM Suppliers WHERE SID=?)"),
                  {sid, name, sid});
        db().Exec(
            QStringLiteral("INSERT INTO SuppAcc (InvNo, VDate, SID, Details, AmtDue, "
                           "AmtPaid, Balance, LOC, UID) VALUES (0, ?, ?, 'entry', ?, ?, 0, ?, 1)"),
            {when, sid, M(due).ToDb(), M(paid).ToDb(), loc});
        db().Exec(QStringLiteral("UPDATE Suppliers SET Balance = Balance + ? WHERE SID=?"),
                  {(M(due) - M(paid)).ToDb(), sid});
        payable_ += M(due) - M(paid);
        if (loc != 1) return;
        if (M(paid) > Money()) Note(when, "Payment to Supplier", name, Money(), M(paid));
        if (M(due) > Money()) Note(when, "Supplier Overpayment", name, M(due), Money());
    }
    // Money put into the bank leaves the cash box; money drawn from it comes in.
    void BankEntry(const QDateTime& when, const char* in, const char* out) {
        db().Exec(
            QStringLiteral("INSERT INTO Bank (BSNO, Name, Balance) SELECT 1, 'City Bank', 0 "
                           "WHERE NOT EXISTS (SELECT 1 FROM Bank WHERE BSNO=1)"));
        const qint64 nbr =
            db().Scalar(QStringLiteral("SELECT COALESCE(MAX(NBR), 0) + 1 FROM BankTransactions"))
                .toLongLong();
        db().Exec(QStringLiteral("INSERT INTO BankTransactions (NBR, BSNO, dat, Detail, AmountIn, "
                                 "AmountOut, Bal) VALUES (?, 1, ?, 'bank', ?, ?, 0)"),
                  {nbr, when, M(in).ToDb(), M(out).ToDb()});
        if (M(in) > Money())
            Note(when, "Bank Deposit", QStringLiteral("City Bank"), Money(), M(in));
        if (M(out) > Money())
            Note(when, "Bank Withdrawal", QStringLiteral("City Bank"), M(out), Money());
    }
    void Expense(qint64 head, const QString& headName, const QDateTime& when, const char* amount,
                 qint64 refNo = 0) {
        db().Exec(QStringLiteral("INSERT INTO ExpHD (HID, HName) SELECT ?, ? WHERE NOT EXISTS "
                                 "(SELECT 1 FROM ExpHD WHERE HID=?)"),
                  {head, headName, head});
        db().Exec(QStringLiteral("INSERT INTO Expenses (dat, HID, Details, Amount, UID, RefNo) "
                                 "VALUES (?, ?, 'spent', ?, 1, ?)"),
                  {when, head, M(amount).ToDb(), refNo});
        Note(when, "Expense", headName, Money(), M(amount));
        expenses_.push_back({when.date(), M(amount)});
    }
    void Worker() {
        db().Exec(QStringLiteral("INSERT INTO Workers (WID, WName, Act) VALUES (1, 'Kamran', -1)"));
    }
    void Advance(const QDateTime& when, const char* amount) {
        db().Exec(QStringLiteral("INSERT INTO Advances (AdDate, WID, AdvAmount, InstAmount, "
                                 "Remarks, Clos) VALUES (?, 1, ?, 0, 'advance', 0)"),
                  {when, M(amount).ToDb()});
        Note(when, "Worker Advance", QStringLiteral("Kamran"), Money(), M(amount));
    }
    // A payment to the worker: the cash and the installment deducted from his advance are paid
    // out (booked as an expense under head 0); what he hands back and the installment come in.
    void WorkerPayment(const QDateTime& when, const char* cash, const char* deducted,
                       const char* handedBack) {
        const Money paid = M(cash) + M(deducted);
        db().Exec(QStringLiteral("INSERT INTO Payments (PayDate, WID, AmtPaid, AmtRec, AdvID, "
                                 "AdvDed, Remarks) VALUES (?, 1, ?, ?, 1, ?, 'wages')"),
                  {when, paid.ToDb(), M(handedBack).ToDb(), M(deducted).ToDb()});
        const qint64 payId =
            db().Scalar(QStringLiteral("SELECT MAX(PayID) FROM Payments")).toLongLong();
        Expense(0, QStringLiteral("Worker Payments"), when, qPrintable(paid.FormatPlain()), payId);
        Note(when, "Worker Recovery", QStringLiteral("Kamran"), M(handedBack) + M(deducted),
             Money());
    }

    void Note(const QDateTime& when, const char* trType, const QString& reference, Money in,
              Money out) {
        book_.push_back({when.date(), QLatin1String(trType), reference, in, out});
    }
    std::vector<Movement> Expected(const QDate& from, const QDate& to,
                                   const QStringList& heads = {}) const {
        std::vector<Movement> rows;
        for (const Movement& m : book_)
            if (m.day >= from && m.day <= to && (heads.isEmpty() || heads.contains(m.trType)))
                rows.push_back(m);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static std::vector<Movement> Shown(const std::vector<CashBookLine>& lines) {
        std::vector<Movement> rows;
        for (const CashBookLine& l : lines)
            rows.push_back({l.date, l.trType, l.reference, l.cashIn, l.cashOut});
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    CashBookCriteria Criteria(const QDate& from, const QDate& to) {
        return CashBookCriteria{from, to, CashBookHeads(db()), QString()};
    }
    template <typename T>
    static Money SumIn(const std::vector<std::pair<QDate, Money>>& list, const T& in) {
        Money sum;
        for (const auto& [day, amount] : list)
            if (in(day)) sum += amount;
        return sum;
    }

    // The month under test, with business before and after it.
    void MixedBusiness() {
        Deposit(1, At(2024, 11, 1, 9), "900000");
        Deposit(2, At(2024, 11, 2, 9), "40000");  // a partner who has left since
        LinesOnlyDeal(90, QStringLiteral("Ahmed Old"), At(2024, 11, 10), "1000",
                      At(2024, 12, 31, 23, 59, 59), "1000");  // completed in December
        const qint64 january = Deal(3, QStringLiteral("Bashir"), QDate(2025, 1, 20), true);
        Receive(january, At(2025, 2, 5), "4667");
        LinesOnlyDeal(91, QStringLiteral("Completed March"), At(2025, 3, 1), "2000",
                      At(2025, 3, 20), "2000");
        BankEntry(At(2025, 3, 31, 23, 59, 59), "9000", "0");  // the day before the month

        // April 2025.
        Deposit(1, At(2025, 4, 1, 0, 0, 0), "200000");
        const qint64 a = Deal(1, QStringLiteral("Ali Raza"), QDate(2025, 4, 3), true);
        const qint64 b = Deal(2, QStringLiteral("Ahmad Khan"), QDate(2025, 4, 4), false);
        const qint64 e = Deal(4, QStringLiteral("ahsan paid up"), QDate(2025, 4, 2), true);
        Expense(1, QStringLiteral("Shop Rent"), At(2025, 4, 5, 9), "12000");
        Worker();
        Advance(At(2025, 4, 6), "4000");
        SupplierEntry(1, QStringLiteral("Ahsan Traders"), At(2025, 4, 7), "9000", "0", 0);
        SupplierEntry(1, QStringLiteral("Ahsan Traders"), At(2025, 4, 8), "0", "7000");
        SupplierEntry(2, QStringLiteral("Noor & Sons"), At(2025, 4, 9), "1500", "0");
        SupplierEntry(2, QStringLiteral("Noor & Sons"), At(2025, 4, 9, 12), "300", "2000");
        BankEntry(At(2025, 4, 11), "20000", "0");
        LinesOnlyDeal(92, QStringLiteral("Overpaid"), At(2025, 4, 2), "1000", At(2025, 4, 12),
                      "1200");
        Receive(a, At(2025, 4, 15, 0, 0, 0), "4667");
        Receive(e, At(2025, 4, 18), "56000");  // paid up: completed this month at exactly 0
        Receive(b, At(2025, 4, 20), "3000", "200");
        BankEntry(At(2025, 4, 22), "0", "5000");
        Receive(a, At(2025, 4, 25), "0", "500");  // a refund
        WorkerPayment(At(2025, 4, 28), "5500", "500", "300");
        Withdraw(1, At(2025, 4, 30, 23, 59, 59), "30000");

        // The day after the month.
        Receive(a, At(2025, 5, 1, 0, 0, 0), "4667");
        Expense(1, QStringLiteral("Shop Rent"), At(2025, 5, 1, 9), "12000");
    }

    std::vector<Movement> book_;
    std::map<qint64, QString> names_;
    std::vector<std::pair<QDate, Money>> recoveries_, profits_, expenses_;
    std::vector<QDate> dealDays_;
    Money owed_, payable_, invested_, activeCapital_;
};

TEST_F(CashBook, AMonthOfMixedBusinessMatchesItsMovements) {
    MixedBusiness();
    const QDate first(2025, 4, 1), last(2025, 4, 30);

    // Every head with a movement, by name.
    QStringList heads;
    for (const Movement& m : book_)
        if (!heads.contains(m.trType)) heads << m.trType;
    std::sort(heads.begin(), heads.end());
    EXPECT_EQ(CashBookHeads(db()), heads);

    const CashBookCriteria month = Criteria(first, last);
    const std::vector<CashBookLine> lines = ReadCashBook(db(), month);
    EXPECT_EQ(Shown(lines), Expected(first, last));
    EXPECT_TRUE(std::is_sorted(
        lines.begin(), lines.end(),
        [](const CashBookLine& x, const CashBookLine& y) { return x.date < y.date; }));
    Money in, out;
    for (const Movement& m : Expected(first, last)) {
        in += m.in;
        out += m.out;
    }
    const CashBookTotals totals = CashBookTotalsOf(db(), month);
    EXPECT_EQ(totals.cashIn, in);
    EXPECT_EQ(totals.cashOut, out);
    // The recovery with an amount credit shows once, with its cash; the refund goes out.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const CashBookLine& l) {
                                return l.reference == QStringLiteral("Ahmad Khan") &&
                                       l.trType == QStringLiteral("Installment Recovery");
                            }),
              1);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const CashBookLine& l) {
                               return l.trType == QStringLiteral("Customer Refund") &&
                                      l.cashOut == M("500") &&
                                      l.module == QStringLiteral("CustAcc");
                           }),
              lines.end());

    // The whole history, and a range of one day.
    EXPECT_EQ(Shown(ReadCashBook(db(), Criteria(QDate(2024, 1, 1), QDate(2025, 12, 31)))),
              Expected(QDate(2024, 1, 1), QDate(2025, 12, 31)));
    for (const QDate day : {QDate(2025, 4, 9), QDate(2025, 4, 15), QDate(2025, 4, 30)}) {
        const std::vector<Movement> one = Shown(ReadCashBook(db(), Criteria(day, day)));
        EXPECT_FALSE(one.empty()) << day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(one, Expected(day, day)) << day.toString(Qt::ISODate).toStdString();
    }

    // The summary as of a day in the month, against the list.
    const QDate today(2025, 4, 17);
    const BusinessSummary s = ComputeBusinessSummary(db(), today);
    auto inMonth = [&](const QDate& d) { return d >= first && d <= last; };
    auto inYear = [](const QDate& d) { return d.year() == 2025; };
    EXPECT_EQ(s.currentNetCapital, activeCapital_);
    EXPECT_EQ(s.investedInDeals, invested_);
    EXPECT_EQ(s.amountRecoverable, owed_);
    EXPECT_EQ(s.amountPayable, payable_);
    EXPECT_EQ(s.recoveredThisMonth, SumIn(recoveries_, inMonth));
    EXPECT_EQ(s.recoveredThisYear, SumIn(recoveries_, inYear));
    EXPECT_EQ(s.profitThisMonth, SumIn(profits_, inMonth));
    EXPECT_EQ(s.profitThisYear, SumIn(profits_, inYear));
    // Running: January, a, b and the lines-only deal of... none; completed: December, March, the
    // paid-up one and the overpaid one.
    EXPECT_EQ(s.activeDeals, 3);
    EXPECT_EQ(s.completedDeals, 4);
    EXPECT_EQ(s.cancelledDeals, 0);
    EXPECT_EQ(s.defaultedDeals, 0);
    EXPECT_EQ(s.dealsSavedThisMonth, std::count_if(dealDays_.begin(), dealDays_.end(), inMonth));
    // The paid-up deal only: the overpaid one's balance is below 0, March's last line is March's.
    EXPECT_EQ(s.dealsCompletedThisMonth, 1);

    const QList<SummaryFigure> figures = SummaryFigures(s);
    ASSERT_EQ(figures.size(), 14);
    EXPECT_EQ(figures[0].caption, QStringLiteral("  CURRENT NET CAPITAL"));
    EXPECT_EQ(figures[0].value, activeCapital_.FormatWhole());
    EXPECT_EQ(figures[13].caption, QStringLiteral("  Deals Completed This Month"));
    EXPECT_EQ(figures[13].value, QStringLiteral("1"));

    // Profit and loss of the month: the profit part of each installment, the expenses.
    const ProfitFigures pl = ProfitAndLossFigures(db(), first, last);
    EXPECT_EQ(pl.gross, SumIn(profits_, inMonth));
    EXPECT_EQ(pl.expenses, SumIn(expenses_, inMonth));
    EXPECT_EQ(pl.net, pl.gross - pl.expenses);
    const std::vector<ProfitLine> plLines = ReadProfitAndLoss(db(), first, last);
    EXPECT_EQ(static_cast<size_t>(std::count_if(
                  plLines.begin(), plLines.end(),
                  [](const ProfitLine& l) { return l.category == QStringLiteral("Income"); })),
              static_cast<size_t>(std::count_if(profits_.begin(), profits_.end(),
                                                [&](const auto& p) { return inMonth(p.first); })));
}

TEST_F(CashBook, HeadsAndReferenceNarrowTheList) {
    MixedBusiness();
    const QDate first(2025, 4, 1), last(2025, 4, 30);
    CashBookCriteria c = Criteria(first, last);

    c.heads = {QStringLiteral("Bank Deposit"), QStringLiteral("Bank Withdrawal")};
    EXPECT_EQ(Shown(ReadCashBook(db(), c)), Expected(first, last, c.heads));
    EXPECT_EQ(CashBookTotalsOf(db(), c).cashOut, M("20000"));

    // References that start with the text, in any letter case: not "Noor & Sons", not a name
    // holding "ah" further in.
    c.heads = CashBookHeads(db());
    c.reference = QStringLiteral("Ah");
    std::vector<Movement> expected;
    for (const Movement& m : Expected(first, last))
        if (m.reference.startsWith(QStringLiteral("ah"), Qt::CaseInsensitive))
            expected.push_back(m);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Shown(ReadCashBook(db(), c)), expected);

    // The text is taken literally.
    for (const char* text : {"%", "_", "A_", "Ah'", "Noor &"}) {
        c.reference = QLatin1String(text);
        std::vector<Movement> literal;
        for (const Movement& m : Expected(first, last))
            if (m.reference.startsWith(c.reference, Qt::CaseInsensitive)) literal.push_back(m);
        EXPECT_EQ(Shown(ReadCashBook(db(), c)), literal) << text;
    }

    // Nothing ticked: refused, and nothing listed.
    c.heads.clear();
    c.reference.clear();
    const std::optional<Refusal> refused = CheckCashBookCriteria(c);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text, QStringLiteral("No Transaction Type is selected"));
    EXPECT_EQ(refused->title, QStringLiteral("Category?"));
    EXPECT_EQ(refused->icon, Icon::Information);
    EXPECT_TRUE(ReadCashBook(db(), c).empty());
}

TEST_F(CashBook, DecemberRunsToTheFirstOfJanuary) {
    const DayRange december = MonthOf(QDate(2024, 12, 31));
    EXPECT_EQ(december.first, QDate(2024, 12, 1));
    EXPECT_EQ(december.next, QDate(2025, 1, 1));
    EXPECT_EQ(YearOf(QDate(2024, 12, 31)).next, QDate(2025, 1, 1));

    Customer(1, QStringLiteral("Year End"));
    AddDeal(1, 1, 1, M("3000"), M("3000"), M("1000"), 3);
    AddLine(1, 1, 0, M("3000"), Money(), QStringLiteral("2024-11-30 10:00:00"));
    AddLine(1, 1, 2, Money(), M("1000"), QStringLiteral("2024-12-01 00:00:00"));
    AddLine(1, 1, 2, Money(), M("700"), QStringLiteral("2024-12-31 23:59:59"));
    AddLine(1, 1, 2, Money(), M("1300"), QStringLiteral("2025-01-01 00:00:00"));
    UpdateDealBalance(db(), 1, 1);
    db().Exec(QStringLiteral("UPDATE Deals SET DlDate='2024-12-31 18:00:00' WHERE DLID=1"));

    BusinessSummary s = ComputeBusinessSummary(db(), QDate(2024, 12, 15));
    EXPECT_EQ(s.recoveredThisMonth, M("1700"));
    EXPECT_EQ(s.recoveredThisYear, M("1700"));
    EXPECT_EQ(s.dealsSavedThisMonth, 1);
    s = ComputeBusinessSummary(db(), QDate(2025, 1, 1));
    EXPECT_EQ(s.recoveredThisMonth, M("1300"));
    EXPECT_EQ(s.recoveredThisYear, M("1300"));
    EXPECT_EQ(s.dealsSavedThisMonth, 0);
    EXPECT_EQ(s.completedDeals, 1);  // the last line brought the balance to 0
    EXPECT_EQ(CountCompletedDealsThisMonth(db(), QDate(2025, 1, 20)), 1);
    EXPECT_EQ(CountCompletedDealsThisMonth(db(), QDate(2024, 12, 20)), 0);
}

TEST_F(CashBook, ReportsCarryTheirHeadingsAndTotals) {
    MixedBusiness();
    const QDate first(2025, 4, 1), last(2025, 4, 30);
    CashBookCriteria c = Criteria(first, last);
    c.heads = {QStringLiteral("Expense"), QStringLiteral("Worker Advance")};
    const Report book = rptCashBook(db(), session_, DataDir(), c);
    EXPECT_EQ(book.title, QStringLiteral("Cash Book"));
    EXPECT_TRUE(book.showHeader);
    EXPECT_EQ(book.headingLines,
              QStringList({QStringLiteral("From Date : 01-Apr-2025 To Date : 30-Apr-2025"),
                           QStringLiteral("Tr. Type : (Expense, Worker Advance) ")}));
    QStringList headings;
    for (const ReportColumn& col : book.columns) headings << col.heading;
    EXPECT_EQ(headings, QStringList({"Date", "Tr. Type", "Ref #", "Reference", "Details", "Cash in",
                                     "Cash Out"}));
    ASSERT_EQ(book.rows.size(), 3);  // rent, the advance, the worker's payment
    EXPECT_EQ(book.totalsLabel, QStringLiteral("TOTAL"));
    EXPECT_EQ(ColumnTotalText(book, 5), QStringLiteral("0"));
    EXPECT_EQ(ColumnTotalText(book, 6), QStringLiteral("22,000"));

    const Report profit = rptProfit(db(), session_, DataDir(), first, last);
    EXPECT_EQ(profit.title, QStringLiteral("Profit and Loss"));
    EXPECT_EQ(profit.headingLines,
              QStringList({QStringLiteral("From Date : 01-Apr-2025 To Date : 30-Apr-2025")}));
    headings.clear();
    for (const ReportColumn& col : profit.columns) headings << col.heading;
    EXPECT_EQ(headings,
              QStringList({"Date", "Head", "Ref #", "Reference", "Details", "Income", "Expenses"}));
    const ProfitFigures pl = ProfitAndLossFigures(db(), first, last);
    EXPECT_EQ(profit.footerLines,
              QStringList({QStringLiteral("Summary:"),
                           QStringLiteral("Gross Profit : ") + pl.gross.FormatWhole(),
                           QStringLiteral("Expenses : 18,000"),
                           QStringLiteral("Net Profit : ") + pl.net.FormatNoGroup0()}));
    EXPECT_TRUE(pl.net < Money());  // the month spent more than it earned: "-1234", no groups
    EXPECT_FALSE(profit.footerLines[3].contains(QLatin1Char(',')));
    EXPECT_EQ(ColumnTotalText(profit, 6), QStringLiteral("18,000"));
    // The grid shows the income as a whole number.
    const std::vector<QStringList> grid = ProfitGridRows(ReadProfitAndLoss(db(), first, last));
    ASSERT_FALSE(grid.empty());
    for (const QStringList& row : grid)
        EXPECT_FALSE(row[7].contains(QLatin1Char('.'))) << row[7].toStdString();
}

TEST_F(CashBook, ARangeOfDaysIsFoundThroughTheDayIndexes) {
    EXPECT_EQ(MissingReportIndexes(db()), QStringList());
    db().Exec(QStringLiteral("DROP INDEX IX_CustAcc_Day"));
    UpgradeReport report = Restart();
    EXPECT_TRUE(report.done.contains(QStringLiteral("report indexes")));
    EXPECT_EQ(MissingReportIndexes(db()), QStringList());
    EXPECT_FALSE(Restart().done.contains(QStringLiteral("report indexes")));

    // Three years of installments, a month of which is asked for.
    Customer(1, QStringLiteral("Ali"));
    AddDeal(1, 1, 1, M("1000000"), M("1000000"), M("1000"), 1000);
    {
        Transaction tx(db());
        QSqlQuery line = db().Prepare(
            QStringLiteral("INSERT INTO CustAcc (DLID, CID, VDate, Details, AmtDue, AmtRec, PyMID, "
                           "LOC, UID) VALUES (1, 1, ?, 'line', 0, ?, 1, 2, 1)"));
        for (int day = 0; day < 3 * 365; ++day)
            db().Run(line,
                     {QDateTime(QDate(2023, 1, 1).addDays(day), QTime(10, 0)), M("1000").ToDb()});
        tx.Commit();
    }
    const QString gather = db().dialect().GatherStatisticsSql(QStringLiteral("CustAcc"));
    if (!gather.isEmpty()) db().Exec(gather);

    // The day the stored query shows is the expression the index holds.
    CashBookCriteria c{
        QDate(2025, 4, 1), QDate(2025, 4, 30), {QStringLiteral("Installment Recovery")}, {}};
    const Statement s = CashBookList(db().dialect(), c);
    QString sql = s.sql;
    QVariantList params = s.params;
    if (IsPostgres()) {
        // A server cannot prepare an EXPLAIN: the values are this test's own, written in.
        for (const QVariant& v : params) {
            const QString text =
                v.typeId() == QMetaType::QDate ? ToSqlDate(v.toDate()) : v.toString();
            sql.replace(sql.indexOf(QLatin1Char('?')), 1,
                        QLatin1Char('\'') + text + QLatin1Char('\''));
        }
        params.clear();
    }
    QSqlQuery q = db().Exec((IsPostgres() ? QStringLiteral("EXPLAIN (COSTS OFF) ")
                                          : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                                sql,
                            params);
    QString plan;
    while (q.next()) plan += q.value(IsPostgres() ? 0 : 3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QStringLiteral("ix_custacc_day"), Qt::CaseInsensitive))
        << plan.toStdString();
}

}  // namespace
