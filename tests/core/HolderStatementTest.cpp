/*
 * Builds a small share holder history and checks the statements BuildHolderStatement makes from
 * it. The history has two holders, capital moves, two deals, and recovery lines including credits.
 * Over the whole range the statement must match the capital log. Consecutive monthly periods must
 * chain opening to closing with traced figures, and rptSHStatement must print those figures. Each
 * fixture helper repeats what a save does: a capital entry then rebalancing, a deal then investor
 * allocation, and a recovery line then its split and investor postings.
 */
#include <QSqlQuery>

#include "app/Session.h"
#include "fixtures/DbFixture.h"
#include "recovery/RecoverySplit.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/HolderStatement.h"
#include "shareholders/Rebalance.h"

using namespace vantora;
using namespace vantora::test;

// Two share holders, the manager at 40 and an investor at 60, a deal in February and one in March,
// installments received, a credit that took part of one back, a withdrawal.
class HolderStatements : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Each tuple gives SHID, role id and ProfitPct: holder 1 the manager at 40, holder 2 the
        // investor at 60.
        for (const auto& [shid, role, percent] : {std::tuple{1, 1, 40.0}, std::tuple{2, 2, 60.0}})
            db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, "
                                     "Status) VALUES (?, ?, ?, ?, 1)"),
                      {shid, QStringLiteral("holder %1").arg(shid), role, percent});
        // Capital comes before the deals so each allocation finds the holders' capital already
        // entered.
        AddCustomer(1);
        Capital(1, "2025-01-10 10:00:00", "10000", "0");
        Capital(2, "2025-01-10 11:00:00", "20000", "0");
        Deal(1, "2025-02-01 09:00:00", "10000", "933", 12);
        Line(1, "2025-02-05 10:00:00", 2, "933", "0");
        Line(1, "2025-03-05 10:00:00", 2, "933", "0");
        Capital(2, "2025-03-10 10:00:00", "0", "1000");
        Deal(2, "2025-03-15 09:00:00", "5000", "650", 10);
        Line(2, "2025-03-20 10:00:00", 2, "650", "0");
        Line(2, "2025-03-31 23:59:00", 3, "0", "65");  // a credit: takes the split of 65 back
        Line(1, "2025-04-01 00:00:00", 2, "933", "0");
        Line(1, "2025-04-10 10:00:00", 2, "933", "100");  // received and credited on one line
    }
    void Capital(qint64 shid, const char* when, const char* deposit, const char* withdrawal) {
        db().Exec(
            QStringLiteral(
                "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, ?, ?, ?)"),
            {QLatin1String(when), shid, M(deposit).ToDb(), M(withdrawal).ToDb()});
        // Rebalancing runs after each capital entry so percentages follow the capital just saved.
        RebalanceInvestorPercentages(db());
    }
    void Deal(qint64 dlid, const char* when, const char* financed, const char* installment,
              int months) {
        // The total is installment times months, for deal 1 933 × 12 = 11196 against 10000
        // financed.
        AddDeal(dlid, 1, 1, M(installment) * months, M(financed), M(installment), months);
        db().Exec(QStringLiteral("UPDATE Deals SET DlDate = ? WHERE DLID = ?"),
                  {QLatin1String(when), dlid});
        AllocateDealInvestors(db(), dlid, M(financed));
    }
    // A voucher as the recovery screen saves it: the line, then the cash received posted and the
    // amount credited taken back.
    void Line(qint64 dlid, const char* when, int loc, const char* received, const char* credited) {
        // Reads the deal's terms back, since the split and the postings are worked out from them.
        QSqlQuery deal = db().Exec(
            QStringLiteral("SELECT FinAmt, M_Inst, Months FROM Deals WHERE DLID = ?"), {dlid});
        ASSERT_TRUE(deal.next());
        const Money financed = Money::FromDb(deal.value(0)),
                    installment = Money::FromDb(deal.value(1));
        const int months = deal.value(2).toInt();
        const qint64 vno = AddLine(dlid, 1, loc, M(credited), M(received), QLatin1String(when));
        // Only loc 2 lines get their principal and profit rewritten from SplitRecovery.
        if (loc == 2) {
            const RecoverySplit split = SplitRecovery(M(received), financed, installment, months);
            db().Exec(QStringLiteral("UPDATE CustAcc SET Principal = ?, Profit = ? WHERE VNo = ?"),
                      {split.principal.ToDb(), split.profit.ToDb(), vno});
        }
        // Posting and reversal are checked separately, so the April 10 line with both received and
        // credited does both.
        if (M(received) > Money())
            PostRecoveryToInvestors(db(), dlid, financed, installment, months, M(received));
        if (M(credited) > Money())
            ReverseRecoveryFromInvestors(db(), dlid, financed, installment, months, M(credited));
    }
    // The column name is pasted into the SQL text, so only fixed column names are passed.
    Money Log(const char* column, qint64 shid) {
        return Money::FromDb(db().Scalar(
            QStringLiteral("SELECT %1 FROM QCapitalLog WHERE SHID = ?").arg(QLatin1String(column)),
            {shid}));
    }
};

TEST_F(HolderStatements, TheWholeHistoryAddsUpToTheLedger) {
    // A range of 2000 to 2030 covers the whole history, so the opening is zero and the closing is
    // the log's present capital.
    for (qint64 shid : {1, 2}) {
        SCOPED_TRACE(shid);
        const HolderStatement s =
            BuildHolderStatement(db(), shid, QDate(2000, 1, 1), QDate(2030, 12, 31));
        EXPECT_EQ(s.name, QStringLiteral("holder %1").arg(shid));
        EXPECT_EQ(s.openingCapital, Money());
        EXPECT_EQ(s.closingCapital, Log("CurrentCapital", shid));
        EXPECT_EQ(s.deposited, Log("TotalDeposit", shid));
        EXPECT_EQ(s.withdrawn, Log("TotalWithdrawal", shid));
        Money invested, principal, profit;
        for (const HolderDealLine& line : s.deals) {
            invested += line.invested;
            principal += line.principal;
            profit += line.profit;
        }
        // Each voucher's split, shared to the cent as it was posted, adds up to the ledger.
        EXPECT_EQ(invested, Log("InvestedInDeals", shid));
        EXPECT_EQ(principal, Log("CapitalRecovered", shid));
        EXPECT_EQ(profit, Log("Profit", shid));
        EXPECT_EQ(s.deals.size(), 2);
    }
}

TEST_F(HolderStatements, APeriodStartsWhereThePreviousOneEnds) {
    // The investor's 60 percent: 933 received is 833.33 of principal and 99.67 of profit, his part
    // 500.00 and 59.80; 650 is 500 and 150, his 300 and 90; the 65 credited took 30 and 9 back.
    const HolderStatement february =
        BuildHolderStatement(db(), 2, QDate(2025, 1, 1), QDate(2025, 2, 28));
    EXPECT_EQ(february.openingCapital, Money());
    // 6000 is the investor's 60 percent of deal 1's 10000; 500 and 59.80 are his part of the
    // February 5 installment.
    EXPECT_EQ(february.closingCapital, M("14559.80"));  // 20000 - 6000 + 500 + 59.80

    const HolderStatement march =
        BuildHolderStatement(db(), 2, QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_EQ(march.openingCapital, february.closingCapital);
    EXPECT_EQ(march.deposited, Money());
    EXPECT_EQ(march.withdrawn, M("1000"));
    ASSERT_EQ(march.deals.size(), 2);
    const HolderDealLine& older = march.deals[0];
    EXPECT_EQ(older.deal, 1);
    EXPECT_EQ(older.dealDate, QDateTime(QDate(2025, 2, 1), QTime(9, 0)));
    EXPECT_EQ(older.invested, Money());  // made before the period
    // These come from the March 5 installment on deal 1, the same split as in February.
    EXPECT_EQ(older.principal, M("500"));
    EXPECT_EQ(older.profit, M("59.80"));
    const HolderDealLine& newer = march.deals[1];
    EXPECT_EQ(newer.deal, 2);
    // 60 percent of the 5000 financed in March.
    EXPECT_EQ(newer.invested, M("3000"));
    // 300 of principal less the 30 the credit took back gives 270; 90 of profit less 9 gives 81.
    EXPECT_EQ(newer.principal, M("270"));
    EXPECT_EQ(newer.profit, M("81"));
    // 14559.80 - 1000 - 3000 + 500 + 59.80 + 270 + 81
    EXPECT_EQ(march.closingCapital, M("11470.60"));

    const HolderStatement april =
        BuildHolderStatement(db(), 2, QDate(2025, 4, 1), QDate(2025, 4, 30));
    EXPECT_EQ(april.openingCapital, march.closingCapital);
    EXPECT_EQ(april.closingCapital, Log("CurrentCapital", 2));
}

TEST_F(HolderStatements, PrintedStatement) {
    Session session;
    session.businessName = QStringLiteral("Qamar Traders");
    const HolderStatement march =
        BuildHolderStatement(db(), 2, QDate(2025, 3, 1), QDate(2025, 3, 31));
    const Report report = rptSHStatement(db(), session, DataDir(), march);
    EXPECT_EQ(report.title, QStringLiteral("Share Holder Statement"));
    EXPECT_EQ(report.header.businessName, QStringLiteral("Qamar Traders"));
    EXPECT_EQ(report.headingLines,
              (QStringList{QStringLiteral("Share Holder : holder 2 / 2"),
                           QStringLiteral("From : 01-Mar-2025 To : 31-Mar-2025")}));
    QStringList fields;
    for (const ReportField& f : report.fields) fields << f.caption + u' ' + f.value;
    // Principal Received 770 is 500 + 270 and Profit Received 140.80 is 59.80 + 81, both sums over
    // the two deal rows.
    EXPECT_EQ(fields.join(u'|').toStdString(),
              "Opening Capital : 14559.80|Closing Capital : 11470.60|Deposited : 0.00|Withdrawn : "
              "1000.00|"
              "Invested in Deals : 3000.00|Principal Received : 770.00|Profit Received : 140.80");
    ASSERT_EQ(report.rows.size(), 2);
    // Row 0 is the older deal, its date printed as day-month-year.
    EXPECT_EQ(FormatCell(report.rows[0][1], report.columns[1].format),
              QStringLiteral("01-Feb-2025"));
    // The column 3 total agrees with the Principal Received field.
    EXPECT_EQ(ColumnTotalText(report, 3), QStringLiteral("770.00"));
    EXPECT_TRUE(RenderHtml(report).contains(QStringLiteral("Share Holder Statement")));
}
