// The installment due list: which running deals are behind, by how much and for how many months,
// read from the deals' balance summaries; worked out by the database the same way as the plain
// deal-by-deal rule, its totals, its pages in a grid and its printed report.
#include <QSqlQuery>
#include <algorithm>
#include <random>
#include <set>

#include "app/Session.h"
#include "common/DateFormats.h"
#include "data/GridModel.h"
#include "deals/Balances.h"
#include "fixtures/DbFixture.h"
#include "reports/DueAndRecoveryReports.h"
#include "reports/InstallmentsDue.h"

using namespace vantora;
using namespace vantora::test;

namespace {

TEST(InstallmentsDue, CountsMonthBoundariesAndTheDayOfTheMonth) {
    struct Case {
        QDate first;
        int months;
        QDate today;
        int due;
    };
    const Case cases[] = {
        {QDate(2025, 1, 15), 12, QDate(2025, 4, 10), 3},  // three boundaries, day not reached
        {QDate(2025, 1, 15), 12, QDate(2025, 4, 20), 4},  // and the day reached
        {QDate(2025, 1, 10), 12, QDate(2025, 3, 9), 2},
        {QDate(2025, 1, 10), 12, QDate(2025, 3, 10), 3},
        {QDate(2025, 1, 10), 2, QDate(2025, 3, 10), 2},   // never more than the plan
        {QDate(2025, 1, 31), 12, QDate(2025, 2, 28), 1},  // a shorter month: one boundary only
        {QDate(2025, 1, 31), 12, QDate(2025, 1, 31), 1},  // the first installment's own day
        {QDate(2025, 1, 31), 12, QDate(2025, 1, 30), 0},  // before it
        {QDate(2025, 2, 5), 12, QDate(2024, 12, 31), 0},  // a year before
        {QDate(2023, 3, 5), 6, QDate(2025, 3, 5), 6},     // two years on, a plan of six
        {QDate(2024, 12, 5), 24, QDate(2025, 1, 4), 1},   // across a year end
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstallmentsDueToDate(c.first, c.months, c.today), c.due)
            << c.first.toString(Qt::ISODate).toStdString() << " "
            << c.today.toString(Qt::ISODate).toStdString();
}

class DueList : public DbTest {
  protected:
    void Deal(qint64 dlid, qint64 cid, const QDate& made, int months, const char* installment,
              int status = 1) {
        db().Exec(
            QStringLiteral("INSERT INTO Deals (DLID, DlDate, CID, GND1, Product, MPrice, DwnPay, "
                           "FinAmt, Months, "
                           "FID, Markup, RecAMT, M_Inst, InvNo, Status, UID) "
                           "VALUES (?, ?, ?, 1, 'Fridge', 0, 0, 0, ?, 1, 12, 0, ?, 0, ?, 1)"),
            {dlid, QDateTime(made, QTime(11, 30)), cid, months, M(installment).ToDb(), status});
        AddLine(dlid, cid, 0, M(installment) * months, Money(),
                ToSqlDateTime(QDateTime(made, QTime(11, 30))));
    }
    void Received(qint64 dlid, qint64 cid, const QDate& day, const char* amount, int loc = 2) {
        AddLine(dlid, cid, loc, Money(), M(amount), ToSqlDateTime(QDateTime(day, QTime(16, 45))));
        UpdateDealBalance(db(), dlid, cid);
    }
    static QString Describe(const DueRow& r) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(r.deal)
            .arg(r.customer)
            .arg(r.name, r.lastRecovery.toString(Qt::ISODate))
            .arg(r.monthsDue)
            .arg(r.expected.FormatPlain(), r.recovered.FormatPlain(), r.outstanding.FormatPlain())
            .arg(r.sn);
    }
};

// The first installment falls on the 5th of the month after the deal (the deal list's rule).
TEST_F(DueList, ListsRunningDealsBehindTheirPlan) {
    const QDate today(2025, 6, 20);
    AddCustomer(1, QStringLiteral("Zahid"));
    AddCustomer(2, QStringLiteral("asad"));  // names sort without regard to case
    AddCustomer(3, QStringLiteral("Bashir"));
    db().Exec(QStringLiteral("UPDATE Customers SET Contact='0300-1112223' WHERE CID=1"));
    Deal(1, 1, QDate(2025, 1, 20), 12, "1000");  // first due 5 Feb: 5 due by 20 Jun
    Received(1, 1, QDate(2025, 2, 6), "1000");
    Received(1, 1, QDate(2025, 3, 7), "500");
    Deal(2, 2, QDate(2025, 1, 20), 12, "1000");  // never paid
    Deal(3, 3, QDate(2025, 1, 20), 12, "1000");  // paid ahead
    Received(3, 3, QDate(2025, 2, 1), "6000");
    Deal(4, 3, QDate(2025, 6, 1), 12, "1000");      // first due 5 Jul: nothing due yet
    Deal(5, 3, QDate(2025, 1, 20), 12, "1000", 2);  // completed, cancelled, defaulted: not running
    Deal(6, 3, QDate(2025, 1, 20), 12, "1000", 0);
    Deal(7, 3, QDate(2025, 1, 20), 12, "1000", 3);
    Deal(8, 3, QDate(2023, 1, 20), 6, "1000");  // six months, long over: 6 due, not 29
    Received(8, 3, QDate(2023, 3, 5), "1500");
    Received(8, 3, QDate(2023, 4, 5), "500", 3);  // a cash adjustment's receipt counts as received
    Deal(9, 1, QDate(2025, 3, 20), 12, "1000");   // exactly paid up to date
    Received(9, 1, QDate(2025, 4, 5), "3000");

    const std::vector<DueRow> rows = BuildDefaultReport(db(), today);
    QStringList got;
    for (const DueRow& r : rows) got << Describe(r);
    EXPECT_EQ(got, QStringList({QStringLiteral("2 2 asad  5 5000 0 5000 1"),
                                QStringLiteral("8 3 Bashir 2023-03-05 4 6000 2000 4000 2"),
                                QStringLiteral("1 1 Zahid 2025-03-07 4 5000 1500 3500 3")}));
    ASSERT_EQ(rows.size(), 3u);
    // The dashboard's ticker reads only the head of the list, in the same order.
    const DueListHead head = ReadDueListHead(db(), today, 2);
    QStringList first;
    for (const DueRow& r : head.rows) first << Describe(r);
    EXPECT_EQ(first, got.mid(0, 2));
    EXPECT_EQ(head.total, 3);
    EXPECT_EQ(ReadDueListHead(db(), today, 5).rows.size(), 3u);
    EXPECT_EQ(ReadDueListHead(db(), today, 0).total, 3);
    EXPECT_EQ(ReadDueListHead(db(), QDate(2020, 1, 1), 5).total, 0);
    EXPECT_EQ(rows[2].contact, QStringLiteral("0300-1112223"));
    EXPECT_FALSE(rows[0].lastRecovery.isValid());

    // 1.5 installments paid of 3 due: one covered, two months due, 1.5 installments outstanding.
    const std::vector<DueRow> march = BuildDefaultReport(db(), QDate(2025, 4, 5));
    const auto one =
        std::find_if(march.begin(), march.end(), [](const DueRow& r) { return r.deal == 1; });
    ASSERT_NE(one, march.end());
    EXPECT_EQ(one->monthsDue, 2);
    EXPECT_EQ(one->expected, M("3000"));
    EXPECT_EQ(one->outstanding, M("1500"));

    // Before anything fell due nothing is listed.
    EXPECT_TRUE(BuildDefaultReport(db(), QDate(2025, 2, 4)).size() == 1u);  // only the 2023 deal
}

// The database's list against the rule worked out deal by deal from the deals and their vouchers,
// on random deals, payments and days.
TEST_F(DueList, MatchesTheDealByDealRuleOnRandomData) {
    std::mt19937 rng(20250613);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    {
        Transaction tx(db());
        for (int c = 1; c <= 12; ++c) AddCustomer(c, QStringLiteral("Customer %1").arg(c % 5));
        for (int d = 1; d <= 150; ++d) {
            const qint64 cid = pick(1, 12);
            const QDate made = QDate(2023, 1, 1).addDays(pick(0, 900));
            const int status = pick(0, 9) < 7 ? 1 : pick(0, 3);
            const QString installment = QString::number(pick(1, 40) * 250) +
                                        (pick(0, 3) == 0 ? QStringLiteral(".5") : QString());
            Deal(d, cid, made, pick(1, 24), installment.toLatin1().constData(), status);
            const int payments = pick(0, 20);
            for (int p = 0; p < payments; ++p) {
                const QString amount = QString::number(pick(1, 30) * 300) +
                                       (pick(0, 4) == 0 ? QStringLiteral(".25") : QString());
                AddLine(
                    d, cid, pick(0, 5) == 0 ? 3 : 2, Money(), M(amount.toLatin1().constData()),
                    ToSqlDateTime(QDateTime(made.addDays(pick(1, 700)), QTime(pick(8, 20), 0))));
            }
        }
        tx.Commit();
    }
    RecomputeAllBalances(db());

    struct Plain {
        qint64 deal, customer;
        QString name;
        QDate made;
        int months;
        Money installment;
    };
    std::vector<Plain> running;
    QSqlQuery q = db().Exec(
        QStringLiteral("SELECT D.DLID, D.CID, C.CName, D.DlDate, D.Months, D.M_Inst FROM Deals D "
                       "LEFT JOIN Customers C ON C.CID = D.CID WHERE D.Status = 1"));
    while (q.next())
        running.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                           DateFromDb(q.value(3)), q.value(4).toInt(), Money::FromDb(q.value(5))});
    for (const QDate today :
         {QDate(2023, 6, 5), QDate(2024, 2, 29), QDate(2025, 1, 31), QDate(2026, 12, 31)}) {
        QStringList expected;
        std::vector<std::pair<QString, DueRow>> ordered;
        for (const Plain& p : running) {
            const QDate month = QDate(p.made.year(), p.made.month(), 1).addMonths(1);
            const int due =
                InstallmentsDueToDate(QDate(month.year(), month.month(), 5), p.months, today);
            const Money recovered = Money::FromDb(db().Scalar(
                QStringLiteral("SELECT SUM(AmtRec) FROM CustAcc WHERE DLID=? AND LOC IN (2, 3)"),
                {p.deal}));
            const QDate last = DateFromDb(db().Scalar(
                QStringLiteral("SELECT MAX(VDate) FROM CustAcc WHERE DLID=? AND LOC=2"), {p.deal}));
            const Money expectedAmount = p.installment * due;
            if (expectedAmount <= recovered) continue;
            const qint64 covered = recovered.raw() / p.installment.raw();
            DueRow r;
            r.sn = 0;
            r.deal = p.deal;
            r.customer = p.customer;
            r.name = p.name;
            r.lastRecovery = last;
            r.monthsDue = std::max<qint64>(0, due - covered);
            r.expected = expectedAmount;
            r.recovered = recovered;
            r.outstanding = expectedAmount - recovered;
            ordered.push_back(
                {QStringLiteral("%1 %2").arg(p.name.toLower()).arg(p.deal, 6, 10, QLatin1Char('0')),
                 r});
        }
        std::sort(ordered.begin(), ordered.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < ordered.size(); ++i) {
            ordered[i].second.sn = static_cast<qint64>(i) + 1;
            expected << Describe(ordered[i].second);
        }
        QStringList got;
        for (const DueRow& r : BuildDefaultReport(db(), today)) got << Describe(r);
        EXPECT_EQ(got, expected) << today.toString(Qt::ISODate).toStdString();
        EXPECT_FALSE(got.isEmpty());
    }
}

// Totals add every amount rounded to a whole number; the database's totals of the whole list are
// the same as those of its rows.
TEST_F(DueList, TotalsAddWholeNumbers) {
    const QDate today(2025, 6, 20);
    for (int c = 1; c <= 3; ++c) {
        AddCustomer(c, QStringLiteral("C%1").arg(c));
        Deal(c, c, QDate(2025, 4, 10), 12, "100.5");  // 2 due: 201 expected
        Received(c, c, QDate(2025, 5, 5), "100.5");   // 100.5 received, 100.5 outstanding
    }
    const std::vector<DueRow> rows = BuildDefaultReport(db(), today);
    ASSERT_EQ(rows.size(), 3u);
    const DueTotals totals = TotalsOf(rows);
    EXPECT_EQ(totals.rows, 3);
    EXPECT_EQ(totals.expected, M("603"));
    EXPECT_EQ(totals.recovered, M("303"));  // 101 each, not 301.5
    EXPECT_EQ(totals.outstanding, M("303"));
    const DueTotals summed = InstallmentDueTotals(db(), today);
    EXPECT_EQ(summed.rows, 3);
    EXPECT_EQ(summed.expected, totals.expected);
    EXPECT_EQ(summed.recovered, totals.recovered);
    EXPECT_EQ(summed.outstanding, totals.outstanding);
    EXPECT_EQ(InstallmentDueTotals(db(), QDate(2025, 1, 1)).rows, 0);
}

// A grid reads the list a page at a time: every deal once, numbered on, even among equal names.
TEST_F(DueList, PagesInAGridKeepTheListsOrderAndNumbers) {
    AddCustomer(1, QStringLiteral("Same Name"));
    AddCustomer(2, QStringLiteral("same name"));
    {
        Transaction tx(db());
        for (int d = 1; d <= 130; ++d) Deal(d, 1 + d % 2, QDate(2025, 1, 1), 10, "1000");
        tx.Commit();
    }
    const QDate today(2025, 5, 5);
    const Statement list = InstallmentDueStatement(db().dialect(), today);
    GridModel model;
    model.Fill(db(), list);
    EXPECT_EQ(model.rowCount(), GridModel::kPageRows);
    while (model.canFetchMore()) model.fetchMore();
    const std::vector<DueRow> rows = BuildDefaultReport(db(), today);
    ASSERT_EQ(model.rowCount(), 130);
    ASSERT_EQ(rows.size(), 130u);
    std::set<qint64> deals;
    for (int r = 0; r < 130; ++r) {
        EXPECT_EQ(model.text(r, 1), QString::number(r + 1));  // "S.No"
        EXPECT_EQ(model.text(r, 2).toLongLong(), rows[static_cast<size_t>(r)].deal);
        deals.insert(model.text(r, 2).toLongLong());
    }
    EXPECT_EQ(deals.size(), 130u);
    EXPECT_EQ(model.headers().mid(1),
              QStringList({"S.No", "Deal #", "CID", "Customer", "Contact", "Last Recovery",
                           "Months Due", "Expected", "Recovered", "Outstanding"}));
}

TEST_F(DueList, ReportShowsTheListWithItsHeadingsAndTotals) {
    AddCustomer(1, QStringLiteral("Ali"));
    Deal(1, 1, QDate(2025, 1, 10), 12, "1000");
    Received(1, 1, QDate(2025, 2, 5), "400");
    Session session;
    session.businessName = QStringLiteral("Raza Traders");
    Report report = rptInst_Due(db(), session, DataDir(), QDate(2025, 3, 5));
    EXPECT_EQ(report.title, QStringLiteral("Installment Over Due"));
    EXPECT_EQ(report.header.businessName, QStringLiteral("Raza Traders"));
    QStringList headings;
    for (const ReportColumn& c : report.columns) headings << c.heading;
    EXPECT_EQ(headings,
              QStringList({"S.No", "DLID", "CID", "Customer Name", "Contact", "Last Recovery",
                           "Months Due", "Expected", "Received", "Balance"}));
    ASSERT_EQ(report.rows.size(), 1);
    EXPECT_EQ(FormatCell(report.rows[0][5], report.columns[5].format),
              QStringLiteral("05-Feb-2025"));
    EXPECT_EQ(FormatCell(report.rows[0][7], report.columns[7].format), QStringLiteral("2,000"));
    EXPECT_EQ(report.totalsLabel, QStringLiteral("Total :"));
    EXPECT_EQ(ColumnTotalText(report, 9), QStringLiteral("1,600"));
    EXPECT_TRUE(RenderHtml(report).contains(QStringLiteral("Installment Over Due")));

    EXPECT_TRUE(rptInst_Due(db(), session, DataDir(), QDate(2025, 2, 4)).rows.isEmpty());
}

}  // namespace
