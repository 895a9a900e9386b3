/*
 * Tests the share holders' figures: current capital, the capital position grid, and the profit
 * taken from each recovery. Holder and Capital write share holders and their money directly. Deal
 * adds a deal for customer 1 and allocates it among the holders as they stand at that moment, so
 * holders and deposits must exist before Deal is called. Recovery books an installment, stores its
 * principal and profit split on the account line, and posts it to the deal's investors. Grid
 * renders a statement the way the GridModel shows it, so whole statements can be compared as one
 * string.
 */
#include <QSqlQuery>
#include <QStringList>
#include <string>

#include "app/Session.h"
#include "data/GridModel.h"
#include "fixtures/DbFixture.h"
#include "recovery/RecoverySplit.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/Figures.h"

using namespace vantora;
using namespace vantora::test;

class Figures : public DbTest {
  protected:
    void Holder(qint64 shid, int role, const char* percent, int status = 1) {
        // The percent arrives as text and is stored as a double, so "33.3333" stays at four
        // decimals.
        db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, Status) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {shid, QStringLiteral("holder %1").arg(shid), role,
                   QString::fromLatin1(percent).toDouble(), status});
    }
    void Capital(qint64 shid, const char* deposit, const char* withdrawal = "0") {
        db().Exec(
            QStringLiteral(
                "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, ?, ?, ?)"),
            {QDateTime(QDate(2025, 1, 1), QTime(9, 0)), shid, M(deposit).ToDb(),
             M(withdrawal).ToDb()});
    }
    // A deal financed by the share holders as they stand.
    void Deal(qint64 dlid, const char* financed, const char* installment, int months) {
        // The deal's total is the installment times the months; the amount financed is allocated
        // separately.
        AddDeal(dlid, 1, 1, M(installment) * months, M(financed), M(installment), months);
        AllocateDealInvestors(db(), dlid, M(financed));
    }
    // An installment received, its split stored with it as the recovery screen stores it, and
    // posted to the deal's investors.
    void Recovery(qint64 dlid, const char* amount, const char* when) {
        // The deal's terms are read back from Deals, so the split uses the figures that were
        // stored, not the arguments of Deal.
        const Money financed = Money::FromDb(
            db().Scalar(QStringLiteral("SELECT FinAmt FROM Deals WHERE DLID = ?"), {dlid}));
        const Money installment = Money::FromDb(
            db().Scalar(QStringLiteral("SELECT M_Inst FROM Deals WHERE DLID = ?"), {dlid}));
        const int months =
            db().Scalar(QStringLiteral("SELECT Months FROM Deals WHERE DLID = ?"), {dlid}).toInt();
        const RecoverySplit split = SplitRecovery(M(amount), financed, installment, months);
        // The recovery line uses type 2; the test below uses 3 for a line that must not count as a
        // recovery.
        const qint64 vno = AddLine(dlid, 1, 2, Money(), M(amount), QLatin1String(when));
        db().Exec(QStringLiteral("UPDATE CustAcc SET Principal = ?, Profit = ? WHERE VNo = ?"),
                  {split.principal.ToDb(), split.profit.ToDb(), vno});
        PostRecoveryToInvestors(db(), dlid, financed, installment, months, M(amount));
    }
    // The grid's rows as it shows them, cells joined by "|" and rows by "; ".
    std::string Grid(const Statement& statement) {
        GridModel grid;
        grid.Fill(db(), statement);
        while (grid.canFetchMore()) grid.fetchMore();
        QStringList rows;
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList cells;
            // Column 0 is left out of the text; the cells start at column 1.
            for (int c = 1; c < grid.columnCount(); ++c) cells << grid.text(r, c);
            rows << cells.join(u'|');
        }
        return rows.join(QStringLiteral("; ")).toStdString();
    }
};

TEST_F(Figures, CapitalFollowsDepositsDealsAndRecoveries) {
    // With no share holders, the capital is zero.
    EXPECT_EQ(TotalCurrentCapital(db()), Money());  // no share holder: every deal is refused
    Holder(1, 1, "100");
    Holder(2, 2, "0", 0);
    Capital(1, "1000");
    Capital(1, "0", "200");
    Capital(2, "5000");  // not active: counts nowhere
    // Holder 2 has status 0, so its 5000 is ignored: 1000 - 200 = 800.
    EXPECT_EQ(TotalCurrentCapital(db()), M("800"));
    AddCustomer(1);
    // 600 of his money goes into a deal; 120 received returns 100 of principal and 20 of profit.
    Deal(1, "600", "120", 6);
    // The 720 due on 600 financed is 120 of profit, 20 per installment, so an installment of 120
    // is 100 of principal and 20 of profit. Capital is 800 - 600 = 200 after the deal and 200 +
    // 100 + 20 = 320 after the recovery.
    EXPECT_EQ(TotalCurrentCapital(db()), M("200"));
    Recovery(1, "120", "2025-02-05 10:00:00");
    EXPECT_EQ(TotalCurrentCapital(db()), M("320"));
    // Deposits 1000, withdrawn 200, net 800, in deals 600, principal back 100, profit 20, current
    // 320.
    EXPECT_EQ(Grid(CapitalPosition()), "1|holder 1|1000|200|800|600|100|20|320");
}

TEST_F(Figures, ProfitTrackingListsEachHoldersPartOfEveryRecoveryInTheWholeDays) {
    Holder(1, 1, "33.3333");
    Holder(1234, 2, "66.6667");
    AddCustomer(1);
    Deal(1, "10000", "933", 12);
    Deal(2, "50000", "6500", 10);
    Recovery(2, "6500", "2025-02-28 23:59:59");  // before the period
    Recovery(2, "6500", "2025-03-01 00:00:00");
    Recovery(2, "100.5", "2025-03-15 10:00:00");
    Recovery(1, "933", "2025-03-31 23:30:00");  // late on the last day: listed
    Recovery(1, "933", "2025-04-01 00:00:00");  // the next day: not
    AddLine(1, 1, 3, Money(), M("50"), QStringLiteral("2025-03-20 10:00:00"));  // not a recovery
    const QDate from(2025, 3, 1), to(2025, 3, 31);

    // Recovery and profit in whole units, halves away from zero; the percentage to two decimals.
    const std::string h1 = "1|holder 1|", h2 = "1234|holder 1234|";
    // Deal 2 is 15000 of profit over 65000 due. So 6500 gives 1500, which is 499.9995 and
    // 1000.0005 at the two shares, shown as 500 and 1000. 100.5 gives 23.19, which is 7.73 and
    // 15.46, shown as 8 and 15, and 100.5 itself shows as 101. The 23:59:59 recovery before the
    // period, the one on the next day and the type 3 line are all left out.
    EXPECT_EQ(Grid(ProfitTrackingGrid(from, to, 0)),
              h1 + "2|01-Mar-2025, 12:00:00 AM|6500|33.33|500; " + h2 +
                  "2|01-Mar-2025, 12:00:00 AM|6500|66.67|1000; " + h1 +
                  "2|15-Mar-2025, 10:00:00 AM|101|33.33|8; " + h2 +
                  "2|15-Mar-2025, 10:00:00 AM|101|66.67|15; " + h1 +
                  "1|31-Mar-2025, 11:30:00 PM|933|33.33|33; " + h2 +
                  "1|31-Mar-2025, 11:30:00 PM|933|66.67|66");
    // A share holder's number of any length picks his rows alone.
    EXPECT_EQ(Grid(ProfitTrackingGrid(from, to, 1234)),
              h2 + "2|01-Mar-2025, 12:00:00 AM|6500|66.67|1000; " + h2 +
                  "2|15-Mar-2025, 10:00:00 AM|101|66.67|15; " + h2 +
                  "1|31-Mar-2025, 11:30:00 PM|933|66.67|66");
    // The report's rows are not rounded: 23.19 of profit at 66.6667 percent is 15.4600.
    EXPECT_EQ(Grid(ProfitTrackingRows(from, to, 1234)),
              h2 + "2|01-Mar-2025, 12:00:00 AM|6500|66.6667|1000.0005; " + h2 +
                  "2|15-Mar-2025, 10:00:00 AM|100.5|66.6667|15.46; " + h2 +
                  "1|31-Mar-2025, 11:30:00 PM|933|66.6667|66.4467");
}

TEST_F(Figures, ProfitReportCarriesThePeriodTheShareHolderAndTotals) {
    Holder(1, 1, "33.3333");
    Holder(1234, 2, "66.6667");
    AddCustomer(1);
    Deal(2, "50000", "6500", 10);
    Recovery(2, "6500", "2025-03-01 00:00:00");
    Recovery(2, "100.5", "2025-03-15 10:00:00");
    Session session;
    session.businessName = QStringLiteral("Qamar Traders");
    const QDate from(2025, 3, 1), to(2025, 3, 31);

    // A holder of 0 means all share holders.
    Report all = rptShProfit(db(), session, DataDir(), from, to, 0);
    EXPECT_EQ(all.title, QStringLiteral("Profit of Share Holders"));
    EXPECT_TRUE(all.showHeader);
    EXPECT_EQ(all.header.businessName, QStringLiteral("Qamar Traders"));
    EXPECT_EQ(all.headingLines, (QStringList{QStringLiteral("From : 01-Mar-2025 To : 31-Mar-2025"),
                                             QStringLiteral("Share Holders : ALL")}));
    QStringList headings;
    for (const ReportColumn& c : all.columns) headings << c.heading;
    EXPECT_EQ(headings.join(u'|').toStdString(),
              "SHID|Share Holder Name|DLID|Date|Recovery |%age|Profit");
    ASSERT_EQ(all.rows.size(), 4);
    EXPECT_EQ(all.totalsLabel, QStringLiteral("TOTAL"));
    // Rows 0 to 3 follow the grid's order, so row 2 is holder 1's recovery of 15 March, whose 7.73
    // of profit shows as 8 in whole units.
    EXPECT_EQ(ColumnTotalText(all, 4), QStringLiteral("13,201"));  // 2 x 6600.5
    // 499.9995 + 1000.0005 + 7.73 + 15.46
    EXPECT_EQ(ColumnTotalText(all, 6), QStringLiteral("1,523"));
    EXPECT_EQ(FormatCell(all.rows[2][6], CellFormat::MoneyWhole), QStringLiteral("8"));

    Report one = rptShProfit(db(), session, DataDir(), from, to, 1234);
    // For one holder, the second heading line names him as "name / number", and only his two rows
    // are listed.
    EXPECT_EQ(one.headingLines.value(1), QStringLiteral("Share Holder : holder 1234 / 1234"));
    EXPECT_EQ(one.rows.size(), 2);
}
