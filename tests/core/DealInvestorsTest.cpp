/*
 * Tests the share holders' side of a deal. AllocateDealInvestors splits a financed amount over
 * active holders by ProfitPct into DealInvestors rows, each with a ledger row.
 * PostRecoveryToInvestors splits a recovery into principal and profit per holder and then
 * rebalances the holders' percentages, and ReverseRecoveryFromInvestors undoes a posting exactly.
 * Amounts round to the cent, with half a cent going to the even cent. None of these functions
 * commits: they run in the caller's transaction, and the fixture renders rows as strings so each
 * case compares against one expected line.
 */
#include <QSqlQuery>
#include <QStringList>
#include <string>

#include "fixtures/DbFixture.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/Rebalance.h"

using namespace vantora;
using namespace vantora::test;

class DealInvestors : public DbTest {
  protected:
    // Unlike DealTest's helper, this adds no capital; Capital() does that separately, so some
    // holders can have none.
    void Holder(qint64 shid, int role, const char* percent, int status = 1) {
        db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, Status) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {shid, QStringLiteral("holder %1").arg(shid), role,
                   QString::fromLatin1(percent).toDouble(), status});
    }
    // Adds a single deposit dated 1 Jan 2025 for the holder.
    void Capital(qint64 shid, const char* deposit) {
        db().Exec(
            QStringLiteral(
                "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, ?, ?, 0)"),
            {QDateTime(QDate(2025, 1, 1), QTime(9, 0)), shid, M(deposit).ToDb()});
    }
    // "SHID invested SharePct status" per investor row of the deal, by share holder, joined by ";
    // ".
    std::string Investors(qint64 deal) {
        // The amount is fixed to two decimals and the percentage in plain form, so each row reads
        // like "1 500.12 50 1".
        QStringList rows;
        QSqlQuery q = db().Exec(QStringLiteral("SELECT SHID, InvestAmt, SharePct, Status FROM "
                                               "DealInvestors WHERE DLID = ? ORDER BY SHID"),
                                {deal});
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.value(0).toLongLong())
                        .arg(Money::FromDb(q.value(1)).FormatFixed2(),
                             StoredPercent(q.value(2)).FormatPlain())
                        .arg(q.value(3).toInt());
        return rows.join(QStringLiteral("; ")).toStdString();
    }
    // "DLID SHID invested recovered profit balance" per ledger row, by deal and share holder.
    std::string Ledger() {
        // FormatPlain prints whole amounts without decimals, so rows read like "9 1 20000 2000 600
        // 18000".
        QStringList rows;
        QSqlQuery q =
            db().Exec(QStringLiteral("SELECT DLID, SHID, Invested, Recovered, Profit, Balance "
                                     "FROM DealInvestorLedger ORDER BY DLID, SHID"));
        while (q.next()) {
            QString row =
                QStringLiteral("%1 %2").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong());
            for (int i = 2; i < 6; ++i) row += u' ' + Money::FromDb(q.value(i)).FormatPlain();
            rows << row;
        }
        return rows.join(QStringLiteral("; ")).toStdString();
    }
    // Reads back ProfitPct, which posting a recovery rewrites through the rebalance.
    QString Percent(qint64 shid) {
        return StoredPercent(
                   db().Scalar(QStringLiteral("SELECT ProfitPct FROM ShareHolders WHERE SHID = ?"),
                               {shid}))
            .FormatPlain();
    }
};

TEST_F(DealInvestors, AllocationTakesEachActivePercentageToTheEvenCent) {
    struct Case {
        const char* name;
        const char* financed;
        std::vector<std::pair<int, const char*>> holders;  // role, percentage; numbered from 1
        const char* expected;
    };
    // Worked numbers: 1000 × 33.3333% = 333.333, giving 333.33 each and 999.99 in all; 1000.25 ×
    // 50% = 500.125, down to 500.12; 1000.35 × 50% = 500.175, up to 500.18; zero and negative
    // percentages give no row.
    const Case cases[] = {
        {"whole percentages",
         "100000",
         {{2, "50"}, {1, "20"}, {2, "30"}},
         "1 50000.00 50 1; 2 20000.00 20 1; 3 30000.00 30 1"},
        {"thirds leave a cent unspread",
         "1000",
         {{1, "33.3333"}, {2, "33.3333"}, {2, "33.3333"}},
         "1 333.33 33.3333 1; 2 333.33 33.3333 1; 3 333.33 33.3333 1"},
        {"half a cent goes to the even cent",
         "1000.25",
         {{1, "50"}, {2, "50"}},
         "1 500.12 50 1; 2 500.12 50 1"},
        {"half a cent up to the even cent",
         "1000.35",
         {{1, "50"}, {2, "50"}},
         "1 500.18 50 1; 2 500.18 50 1"},
        {"no percentage, no part", "5000", {{1, "100"}, {2, "0"}, {2, "-4"}}, "1 5000.00 100 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holders are replaced for each case, while deal 7 is allocated again each time, relying
        // on a new allocation replacing the deal's earlier rows.
        db().Exec(QStringLiteral("DELETE FROM ShareHolders"));
        for (size_t i = 0; i < c.holders.size(); ++i)
            Holder(static_cast<qint64>(i) + 1, c.holders[i].first, c.holders[i].second);
        AllocateDealInvestors(db(), 7, M(c.financed));
        EXPECT_EQ(Investors(7), c.expected);
        // Each ledger row starts at its investment, nothing recovered.
        QStringList ledger;
        // The expected ledger is rebuilt from the expected investor rows: invested and balance
        // both equal the amount, with nothing recovered and no profit.
        for (const QString& row : QString::fromLatin1(c.expected).split(QStringLiteral("; "))) {
            const QStringList parts = row.split(u' ');
            const QString amount = M(parts[1].toLatin1().constData()).FormatPlain();
            ledger << QStringLiteral("7 %1 %2 0 0 %2").arg(parts[0], amount);
        }
        EXPECT_EQ(Ledger(), ledger.join(QStringLiteral("; ")).toStdString());
    }
    // 999.99 of the 1000 in all, as the case above shows; an inactive share holder takes no part.
    db().Exec(QStringLiteral("DELETE FROM ShareHolders"));
    Holder(1, 1, "60");
    // The inactive holder's 40% is not spread to holder 1, who still takes only 60 of the 100.
    Holder(2, 2, "40", 0);
    AllocateDealInvestors(db(), 8, M("100"));
    EXPECT_EQ(Investors(8), "1 60.00 60 1");
}

TEST_F(DealInvestors, SavingADealAgainStartsItsRowsAfresh) {
    Holder(1, 1, "40");
    Holder(2, 2, "60");
    AllocateDealInvestors(db(), 3, M("1000"));
    AllocateDealInvestors(db(), 4, M("500"));
    // A recovery posted on deal 3 before reallocating shows that reallocation discards it as well.
    PostRecoveryToInvestors(db(), 3, M("1000"), M("110"), 10, M("110"));
    // The new 25 and 75 percent give 500 and 1500 of 2000 for deal 3, while deal 4 keeps its 40
    // and 60 percent of 500.
    db().Exec(QStringLiteral("UPDATE ShareHolders SET ProfitPct = 25 WHERE SHID = 1"));
    db().Exec(QStringLiteral("UPDATE ShareHolders SET ProfitPct = 75 WHERE SHID = 2"));
    AllocateDealInvestors(db(), 3, M("2000"));
    EXPECT_EQ(Ledger(), "3 1 500 0 0 500; 3 2 1500 0 0 1500; 4 1 200 0 0 200; 4 2 300 0 0 300");

    // No active share holder with a percentage: the deal's rows go and none come.
    db().Exec(QStringLiteral("UPDATE ShareHolders SET Status = 0"));
    AllocateDealInvestors(db(), 3, M("2000"));
    EXPECT_EQ(Investors(3), "");
    EXPECT_EQ(Ledger(), "4 1 200 0 0 200; 4 2 300 0 0 300");
}

TEST_F(DealInvestors, RecoverySplitsIntoPrincipalAndProfitByEachSharePct) {
    struct Case {
        const char* name;
        const char* financed;
        const char* installment;
        int months;
        const char* amount;
        const char* percent;
        const char* expected;  // the holder's ledger row after the posting
    };
    const Case cases[] = {
        // 5000.00 principal and 1500.00 profit; 40 percent of each.
        {"a holder at 40", "50000", "6500", 10, "6500", "40", "1 20000 2000 600 18000"},
        // 833.33 principal and 99.67 profit.
        {"a holder at 100", "10000", "933", 12, "933", "100", "1 10000 833.33 99.67 9166.67"},
        // principal 5000.00 x 0.0001 percent = half a cent, down to the even cent.
        {"half a cent down to the even cent", "50000", "6500", 10, "6500", "0.0001",
         "1 0.05 0 0 0.05"},
        // 5000.00 x 0.0003 percent = 1.5 cents, up to the even cent.
        {"half a cent up to the even cent", "50000", "6500", 10, "6500", "0.0003",
         "1 0.15 0.02 0 0.13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().Exec(QStringLiteral("DELETE FROM ShareHolders"));
        Holder(1, 1, c.percent);
        AllocateDealInvestors(db(), 1, M(c.financed));
        // The amount equals one installment, so principal is financed / months and profit the rest
        // of the installment: 50000 / 10 = 5000 and 6500 - 5000 = 1500, of which 40% is 2000 and
        // 600, leaving a balance of 18000.
        PostRecoveryToInvestors(db(), 1, M(c.financed), M(c.installment), c.months, M(c.amount));
        EXPECT_EQ(Ledger(), std::string("1 ") + c.expected);
    }
}

TEST_F(DealInvestors, PostingsReachEveryInvestorRowOfTheDealAndRebalance) {
    Holder(1, 1, "40");
    Holder(2, 2, "35");
    Holder(3, 2, "25");
    Capital(2, "1000");
    Capital(3, "500");
    AllocateDealInvestors(db(), 9, M("50000"));
    // A cancelled deal's rows still take postings; a share holder added later takes no part.
    db().Exec(QStringLiteral("UPDATE DealInvestors SET Status = 0 WHERE DLID = 9"));
    Holder(4, 2, "10");
    PostRecoveryToInvestors(db(), 9, M("50000"), M("6500"), 10, M("6500"));
    EXPECT_EQ(Ledger(),
              "9 1 20000 2000 600 18000; 9 2 17500 1750 525 15750; 9 3 12500 1250 375 11250");
    // Equity 1000 + 525 and 500 + 375 (the new holder has none) share what the manager leaves.
    EXPECT_EQ(Percent(1), QStringLiteral("40"));
    // The 60 points the manager leaves are shared over equity 1525 + 875 = 2400: 60 × 1525 / 2400
    // = 38.125 and 60 × 875 / 2400 = 21.875, and holder 4 has no equity, so 0.
    EXPECT_EQ(Percent(2), QStringLiteral("38.125"));
    EXPECT_EQ(Percent(3), QStringLiteral("21.875"));
    EXPECT_EQ(Percent(4), QStringLiteral("0"));
}

TEST_F(DealInvestors, ReversingAPostingLeavesEveryRowAsItWas) {
    // Thirds summing to 100 make every share round, so an exact reversal depends on undoing each
    // holder's rounded part.
    Holder(1, 1, "33.3333");
    Holder(2, 2, "33.3333");
    Holder(3, 2, "33.3334");
    AllocateDealInvestors(db(), 1, M("10000"));
    AllocateDealInvestors(db(), 2, M("7777.77"));
    PostRecoveryToInvestors(db(), 1, M("10000"), M("933"), 12, M("933"));
    PostRecoveryToInvestors(db(), 2, M("7777.77"), M("777.77"), 11, M("500.05"));
    const std::string before = Ledger();
    // Amounts range from a few cents to more than a whole installment; each posting is undone
    // exactly by the reversal of the same amount.
    for (const char* amount : {"933", "1.01", "11200", "0.03"}) {
        SCOPED_TRACE(amount);
        PostRecoveryToInvestors(db(), 1, M("10000"), M("933"), 12, M(amount));
        EXPECT_NE(Ledger(), before);
        ReverseRecoveryFromInvestors(db(), 1, M("10000"), M("933"), 12, M(amount));
        EXPECT_EQ(Ledger(), before);
    }
    // A reversal alone takes the same shares back.
    ReverseRecoveryFromInvestors(db(), 2, M("7777.77"), M("777.77"), 11, M("500.05"));
    PostRecoveryToInvestors(db(), 2, M("7777.77"), M("777.77"), 11, M("500.05"));
    EXPECT_EQ(Ledger(), before);
}

TEST_F(DealInvestors, RunInTheCallersTransaction) {
    Holder(1, 1, "40");
    Holder(2, 2, "30");
    Holder(3, 2, "30");
    Capital(2, "1000");
    Capital(3, "3000");
    AllocateDealInvestors(db(), 1, M("1000"));
    const std::string before = Ledger();
    {
        // Two allocations, a reallocation and a posting run inside the one transaction that is
        // rolled back.
        Transaction tx(db());
        AllocateDealInvestors(db(), 2, M("5000"));
        AllocateDealInvestors(db(), 1, M("3000"));
        PostRecoveryToInvestors(db(), 2, M("5000"), M("600"), 10, M("600"));
        // Inside the transaction the rebalance has already changed holder 2's percentage, and the
        // rollback must restore it.
        EXPECT_NE(Percent(2), QStringLiteral("30"));
        tx.Rollback();
    }
    EXPECT_EQ(Ledger(), before);
    EXPECT_EQ(Investors(1), "1 400.00 40 1; 2 300.00 30 1; 3 300.00 30 1");
    EXPECT_EQ(Investors(2), "");
    EXPECT_EQ(Percent(2), QStringLiteral("30"));

    // An error part-way throws to the caller, whose rollback undoes the rest.
    {
        Transaction tx(db());
        PostRecoveryToInvestors(db(), 1, M("1000"), M("110"), 10, M("110"));
        // Renaming the ledger table makes the next posting fail with DbError after the first one
        // has already been applied.
        db().Exec(QStringLiteral("ALTER TABLE DealInvestorLedger RENAME TO GoneLedger"));
        EXPECT_THROW(PostRecoveryToInvestors(db(), 1, M("1000"), M("110"), 10, M("110")), DbError);
        tx.Rollback();
    }
    // The rollback also undoes the posting that succeeded before the failure.
    EXPECT_EQ(Ledger(), before);
}
