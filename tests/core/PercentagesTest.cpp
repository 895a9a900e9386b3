/*
 * Tests how a share holder's profit percentage is checked, asked about and saved. When a save
 * makes a new manager, the other managers are demoted, and the percentage the manager leaves is
 * shared among active investors by their capital. Holder inserts a ShareHolders row together with
 * one ShareCapital deposit. Roles reads every holder back into one string, so each whole state is
 * compared in a single assertion, including after failures that must leave it unchanged. The grid
 * test reads PercentageGrid's query the way it is displayed.
 */
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "shareholders/Percentages.h"
#include "shareholders/ShareHolders.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class Percentages : public DbTest {
  protected:
    // By default a holder is active (status 1) with a deposit of 0, and the deposit is stored
    // through Money's ToDb.
    void Holder(qint64 shid, int role, double percent, const char* deposit = "0", int status = 1) {
        db().Exec(QStringLiteral("INSERT INTO ShareHolders (SHID, SHName, RID, ProfitPct, Status) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {shid, QStringLiteral("holder %1").arg(shid), role, percent, status});
        db().Exec(
            QStringLiteral(
                "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, ?, ?, 0)"),
            {QDateTime(QDate(2025, 1, 1), QTime(9, 0)), shid, M(deposit).ToDb()});
    }
    // Role and percentage of every share holder: "1:40 2:45 3:15".
    QString Roles() {
        // A holder appears as its SHID, then "M" for kManagerRole, then its stored percentage in
        // plain form, as in "4M:40".
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT SHID, RID, ProfitPct FROM ShareHolders ORDER BY SHID"));
        QStringList parts;
        while (q.next())
            parts << QStringLiteral("%1%2:%3")
                         .arg(q.value(0).toLongLong())
                         .arg(q.value(1).toInt() == kManagerRole ? QStringLiteral("M") : QString())
                         .arg(StoredPercent(q.value(2)).FormatPlain());
        return parts.join(QLatin1Char(' '));
    }
    // Mark and Set differ only in the third field: true for Mark, false for Set, which is the
    // manager box checked or left unchecked.
    static PercentageInput Mark(qint64 shid, int role, int percent) {
        return {shid, role, true, percent};
    }
    static PercentageInput Set(qint64 shid, int role, int percent) {
        return {shid, role, false, percent};
    }
};

TEST_F(Percentages, ChecksOfASave) {
    struct Case {
        PercentageInput input;
        const char* text;  // nullptr: passes
    };
    const char* const range = "Manager percentage must be between 0 and 100.";
    const Case cases[] = {
        {Mark(0, 0, 40), "Select a share holder in the list first, please."},
        {Mark(2, 2, 0), range},
        {Set(2, 2, -5), range},
        {Mark(2, 2, 101), range},
        {Mark(2, 2, 1), nullptr},
        {Mark(2, 2, 100), nullptr},
    };
    Holder(1, kManagerRole, 30);
    Holder(2, kInvestorRole, 70, "100");
    const QString before = Roles();
    // Each refused input also makes SavePercentage throw DbError, and Roles stays as it was. A
    // marked 0 is refused, while 1 and 100 pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.shareHolder << " at " << c.input.percent);
        const auto refusal = ValidatePercentage(c.input);
        if (!c.text) {
            EXPECT_FALSE(refusal);
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QLatin1String(c.text));
        EXPECT_EQ(refusal->icon, Icon::Warning);
        EXPECT_THROW(SavePercentage(db(), c.input), DbError);
        EXPECT_EQ(Roles(), before);
    }
}

TEST_F(Percentages, TheQuestionBeforeAManagerChange) {
    Holder(2, kInvestorRole, 0);
    Holder(3, kInvestorRole, 0);
    // No question is asked for Set. Marking a holder asks "Set Manager" while no manager exists
    // and "Change Manager" once another holder is the manager, and it asks nothing for the current
    // manager himself.
    EXPECT_FALSE(ManagerQuestion(db(), Set(2, kInvestorRole, 40)));
    auto question = ManagerQuestion(db(), Mark(2, kInvestorRole, 40));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title, QStringLiteral("Set Manager"));
    EXPECT_EQ(question->text, QStringLiteral("Do you want to set the manager?"));
    EXPECT_EQ(question->icon, Icon::Question);
    SavePercentage(db(), Mark(2, kInvestorRole, 40));
    EXPECT_FALSE(ManagerQuestion(db(), Mark(2, kManagerRole, 50)));  // his own percentage
    question = ManagerQuestion(db(), Mark(3, kInvestorRole, 40));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title, QStringLiteral("Change Manager"));
    EXPECT_EQ(question->text, QStringLiteral("Do you want to change the manager?"));
}

TEST_F(Percentages, ManagerChangeThenRebalance) {
    Holder(1, kManagerRole, 30);
    Holder(2, kInvestorRole, 0, "300");
    Holder(3, kInvestorRole, 0, "100");
    Holder(4, kInvestorRole, 0);
    Holder(5, kInvestorRole, 9, "500", 0);  // not active: keeps his percentage
    // Manager 4 at 40 leaves 60, which is split by deposits of 300:100:0 into 45, 15 and 0. The
    // old manager 1 drops to 0, and inactive holder 5 keeps his 9.
    SavePercentage(db(), Mark(4, kInvestorRole, 40));
    EXPECT_EQ(Roles(), QStringLiteral("1:0 2:45 3:15 4M:40 5:9"));
    // The manager's own percentage, with the box left checked or unchecked: he stays the manager.
    SavePercentage(db(), Mark(4, kManagerRole, 60));
    // 60 leaves 40, which gives 30 and 10. At 100, nothing is left, so all investors drop to 0.
    EXPECT_EQ(Roles(), QStringLiteral("1:0 2:30 3:10 4M:60 5:9"));
    SavePercentage(db(), Set(4, kManagerRole, 100));
    EXPECT_EQ(Roles(), QStringLiteral("1:0 2:0 3:0 4M:100 5:9"));
    // An investor's percentage gives way to his share of what the manager leaves.
    SavePercentage(db(), Set(4, kManagerRole, 20));
    // With the manager at 20, 80 is left, so holder 2 gets 300/400 × 80 = 60, and the 70 he was
    // given is overridden.
    SavePercentage(db(), Set(2, kInvestorRole, 70));
    EXPECT_EQ(Roles(), QStringLiteral("1:0 2:60 3:20 4M:20 5:9"));
}

TEST_F(Percentages, EveryManagerOfAnOlderDatabaseIsDemoted) {
    Holder(1, kManagerRole, 30);
    Holder(2, kManagerRole, 20, "0", 0);
    Holder(3, kInvestorRole, 0, "100");
    // Both old managers, including the inactive one, lose the role and drop to 0, and holder 3
    // becomes the only manager.
    SavePercentage(db(), Mark(3, kInvestorRole, 25));
    EXPECT_EQ(Roles(), QStringLiteral("1:0 2:0 3M:25"));
}

TEST_F(Percentages, AnErrorLeavesEverythingAsItWas) {
    Holder(1, kManagerRole, 30);
    // 30 + 52.5 + 17.5 = 100, a balanced state to compare against after each failure.
    Holder(2, kInvestorRole, 52.5, "300");
    Holder(3, kInvestorRole, 17.5, "100");
    const QString before = Roles();
    // A share holder removed meanwhile by another workstation: the old manager is not demoted.
    EXPECT_THROW(SavePercentage(db(), Mark(9, kInvestorRole, 40)), DbError);
    EXPECT_EQ(Roles(), before);
    EXPECT_THROW(SavePercentage(db(), Set(9, kInvestorRole, 40)), DbError);
    EXPECT_EQ(Roles(), before);
    // The rebalancing fails after the manager has changed: all of it is undone.
    if (IsPostgres()) {
        db().Exec(
            QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'update refused'; END $$"));
        db().Exec(QStringLiteral(
            "CREATE TRIGGER refuse_update BEFORE UPDATE ON ShareHolders FOR EACH ROW "
            "WHEN (NEW.SHID = 3) EXECUTE FUNCTION refuse_update()"));
    } else {
        db().Exec(QStringLiteral(
            "CREATE TRIGGER refuse_update BEFORE UPDATE ON ShareHolders WHEN NEW.SHID = 3 "
            "BEGIN SELECT RAISE(ABORT, 'update refused'); END"));
    }
    EXPECT_THROW(SavePercentage(db(), Mark(2, kInvestorRole, 40)), DbError);
    EXPECT_EQ(Roles(), before);
}

TEST_F(Percentages, GridShowsActiveHoldersWithTheirEquity) {
    // Holder 1's equity is the 500 deposit minus a 100 withdrawal plus 25.5 deal profit, which is
    // 425.5. The 300 invested is not subtracted.
    Holder(1, kInvestorRole, 12.5, "500");
    Holder(2, kManagerRole, 40);
    Holder(3, kInvestorRole, 0, "50", 0);
    db().Exec(
        QStringLiteral(
            "INSERT INTO ShareCapital (TrDate, SHID, Deposit, Withdrawal) VALUES (?, 1, 0, ?)"),
        {QDateTime(QDate(2025, 2, 1), QTime(9, 0)), M("100").ToDb()});
    // Money lent to a deal is still equity; its profit adds to it.
    db().Exec(
        QStringLiteral(
            "INSERT INTO DealInvestorLedger (DLID, SHID, Invested, Recovered, Profit, Balance) "
            "VALUES (1, 1, ?, 0, ?, ?)"),
        {M("300").ToDb(), M("25.5").ToDb(), M("300").ToDb()});
    const Statement grid = PercentageGrid();
    QSqlQuery q = db().Exec(grid.sql, grid.params);
    CheckColumnKinds(grid, q.record().count());
    QStringList rows;
    // Columns 0, 3, 4 and 5 are formatted by their declared kinds. Inactive holder 3 is left out,
    // and the percentage shows two decimals.
    while (q.next())
        rows << QStringList{ColumnText(q.value(0), grid.kinds[0]),
                            ColumnText(q.value(3), grid.kinds[3]),
                            ColumnText(q.value(4), grid.kinds[4]),
                            ColumnText(q.value(5), grid.kinds[5])}
                    .join(QLatin1Char('|'));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("2|Manager|0|40.00"),
                                 QStringLiteral("1|Investor|425.5|12.50")}));
}

}  // namespace
