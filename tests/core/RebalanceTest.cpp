/*
 * Tests how active investors' profit percentages are recomputed from their equity once the active
 * manager's percentage is set aside. The fixture writes shareholders, capital movements and deal
 * profits straight into their tables, then reads each stored percentage back as plain text.
 */
#include <QSqlQuery>

#include "data/Database.h"
#include "fixtures/DbFixture.h"
#include "shareholders/Rebalance.h"

using namespace vantora;
using namespace vantora::test;

class Rebalance : public DbTest {
protected:
    // In these tests role 1 is the manager and role 2 an investor, and status 1 marks an active
    // holder.
    void Holder(qint64 shid, int role, const QString& percent, int status = 1) {
        db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, Status) VALUES (?, ?, ?, ?, ?)"),
                  {shid, QStringLiteral("holder %1").arg(shid), role, percent.toDouble(), status});
    }
    void Capital(qint64 shid, const QString& deposit, const QString& withdrawal = QStringLiteral("0")) {
        db().Exec(QStringLiteral("INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, ?, ?, ?)"),
                  {QDateTime(QDate(2025, 1, 1), QTime(9, 0)), shid, Money::Parse(deposit)->ToDb(),
                   Money::Parse(withdrawal)->ToDb()});
    }
    void Profit(qint64 shid, qint64 deal, const QString& profit) {
        db().Exec(QStringLiteral("INSERT INTO DealInvestorLedger (DLID, SHID, Invested, Recovered, Profit, Balance) "
                                 "VALUES (?, ?, 0, 0, ?, 0)"),
                  {deal, shid, Money::Parse(profit)->ToDb()});
    }
    QString Percent(qint64 shid) {
        return StoredPercent(db().Scalar(QStringLiteral("SELECT ProfitPct FROM ShareHolders WHERE SHID = ?"), {shid}))
            .FormatPlain();
    }
};

// Equity is deposits less withdrawals plus ledger profit, so holder 2 has 500 − 250 + 50 = 300 and
// holder 3 has 100. The manager's 40 leaves 60, split 300:100 into 45 and 15. Inactive holder 4
// keeps 12.5 despite his capital. A holder with no rows has zero equity.
TEST_F(Rebalance, InvestorsShareWhatTheManagerLeavesByEquity) {
    Holder(1, 1, QStringLiteral("40"));
    Holder(2, 2, QStringLiteral("0"));
    Holder(3, 2, QStringLiteral("7"));
    Holder(4, 2, QStringLiteral("12.5"), 0);  // not active: keeps his percentage
    Capital(2, QStringLiteral("500"), QStringLiteral("250"));
    Profit(2, 1, QStringLiteral("50"));  // equity 300
    Capital(3, QStringLiteral("100"));   // equity 100
    Capital(4, QStringLiteral("1000"));
    EXPECT_EQ(ShareHolderEquity(db(), 2), Money::FromWhole(300));
    EXPECT_EQ(ShareHolderEquity(db(), 9), Money());
    RebalanceInvestorPercentages(db());
    EXPECT_EQ(Percent(1), QStringLiteral("40"));
    EXPECT_EQ(Percent(2), QStringLiteral("45"));
    EXPECT_EQ(Percent(3), QStringLiteral("15"));
    EXPECT_EQ(Percent(4), QStringLiteral("12.5"));
}

// With manager 40 and equities −100 and 300 the total is 200, so the shares are 60 × −100 / 200 =
// −30 and 60 × 300 / 200 = 90. With manager 0, 100:200 rounds to 33.3333 and 66.6667. With no
// active manager or no equity, the old 3 and 4 stay.
TEST_F(Rebalance, EdgeCases) {
    struct Case {
        const char* name;
        const char* manager;  // nullptr: no active manager
        const char* equity2;
        const char* equity3;
        const char* expect2;
        const char* expect3;
    };
    const Case cases[] = {
        {"no manager changes nothing", nullptr, "300", "100", "3", "4"},
        {"no equity changes nothing", "40", "0", "0", "3", "4"},
        {"a manager at 100 leaves 0", "100", "300", "100", "0", "0"},
        {"negative equity, negative share", "40", "-100", "300", "-30", "90"},
        {"thirds to four decimals", "0", "100", "200", "33.3333", "66.6667"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied so each case starts only from its own holders and capital.
        db().Exec(QStringLiteral("DELETE FROM ShareCapital"));
        db().Exec(QStringLiteral("DELETE FROM ShareHolders"));
        if (c.manager) Holder(1, 1, QLatin1String(c.manager));
        Holder(2, 2, QStringLiteral("3"));
        Holder(3, 2, QStringLiteral("4"));
        Capital(2, QLatin1String(c.equity2));
        Capital(3, QLatin1String(c.equity3));
        RebalanceInvestorPercentages(db());
        EXPECT_EQ(Percent(2), QLatin1String(c.expect2));
        EXPECT_EQ(Percent(3), QLatin1String(c.expect3));
    }
}
