/*
 * Checks that InvestorTotals, one row per share holder with the count and sums of its
 * DealInvestorLedger rows, stays equal to a direct GROUP BY over the ledger under every kind of
 * write: plain inserts, updates, deletes, rolled-back transactions, allocation and recovery
 * postings, and bulk history. Lines renders both sides as comparable text, and
 * ExpectTotalsMatchTheLedger pairs that comparison with the rule that a holder whose rows are all
 * gone keeps zero amounts. Further tests rebuild the totals from an older schema on restart, and
 * run workstations at once before undoing their postings to show each one counted once.
 */
#include <QSqlQuery>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "DealFixture.h"
#include "data/Schema.h"
#include "data/Views.h"
#include "shareholders/Capital.h"
#include "shareholders/DealInvestors.h"
#include "shareholders/InvestorHistory.h"
#include "shareholders/Rebalance.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class LedgerTotals : public DealTest {
  protected:
    // One line per share holder with ledger rows: SHID, rows, invested, recovered, profit.
    QStringList Lines(const QString& sql) {
        QStringList lines;
        QSqlQuery q = db().Exec(sql);
        while (q.next()) {
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(q.value(0).toLongLong())
                         .arg(q.value(1).toLongLong())
                         .arg(Money::FromDb(q.value(2)).FormatPlain(),
                              Money::FromDb(q.value(3)).FormatPlain(),
                              Money::FromDb(q.value(4)).FormatPlain());
        }
        return lines;
    }
    QStringList Totals() {
        // Holders with no rows left may keep a totals row; those are excluded here and checked
        // separately by LeftoversOfEmptyTotals.
        return Lines(QStringLiteral(
            "SELECT SHID, LedgerRows, Invested, Recovered, Profit FROM InvestorTotals "
            "WHERE LedgerRows <> 0 ORDER BY SHID"));
    }
    QStringList LedgerSums() {
        return Lines(QStringLiteral(
            "SELECT SHID, COUNT(*), SUM(COALESCE(Invested, 0)), SUM(COALESCE(Recovered, 0)), "
            "SUM(COALESCE(Profit, 0)) FROM DealInvestorLedger WHERE SHID IS NOT NULL "
            "GROUP BY SHID ORDER BY SHID"));
    }
    // Totals whose rows are all gone must have come back to nothing.
    qint64 LeftoversOfEmptyTotals() {
        return Count("InvestorTotals",
                     QStringLiteral("LedgerRows = 0 AND (Invested <> 0 OR Recovered <> 0 OR "
                                    "Profit <> 0)"));
    }
    void ExpectTotalsMatchTheLedger() {
        EXPECT_EQ(Totals(), LedgerSums());
        EXPECT_EQ(LeftoversOfEmptyTotals(), 0);
    }

    // Every row of a statement, its columns as text (amounts as money), for comparing views.
    QStringList Rows(const QString& sql, const std::vector<bool>& money) {
        QStringList rows;
        QSqlQuery q = db().Exec(sql);
        while (q.next()) {
            QStringList row;
            // The flag list decides how many columns are read and which are formatted as money.
            for (int i = 0; i < static_cast<int>(money.size()); ++i)
                row << (money[i] ? Money::FromDb(q.value(i)).FormatPlain() : q.value(i).toString());
            rows << row.join(QLatin1Char(' '));
        }
        return rows;
    }

    // Share holders 1 (the manager) to 4 with capital; 4 is not active.
    void Holders() {
        Holder(1, 1, "20", "900000");
        Holder(2, 2, "45", "500000");
        Holder(3, 2, "35", "300000");
        Holder(4, 2, "10", "200000", 0);
    }

    void InsertLedgerRows(std::mt19937& rng, int rows) {
        QStringList values;
        QVariantList params;
        for (int i = 0; i < rows; ++i) {
            // Invested and recovered are drawn independently, so recovered can exceed invested and
            // Balance can go negative.
            const qint64 invested = static_cast<qint64>(rng() % 50000000);
            const qint64 recovered = static_cast<qint64>(rng() % 20000000);
            values << QStringLiteral("(?, ?, ?, ?, ?, ?)");
            // Share holder 5 is not registered; some profits are left empty.
            params << static_cast<qint64>(1 + rng() % 8) << static_cast<qint64>(1 + rng() % 5)
                   << invested << recovered
                   << (rng() % 4 == 0 ? QVariant() : QVariant(static_cast<qint64>(rng() % 9000000)))
                   << invested - recovered;
        }
        // A single multi-row insert, so one statement touching several rows has to keep the totals
        // right.
        db().Exec(QStringLiteral("INSERT INTO DealInvestorLedger (DLID, SHID, Invested, Recovered, "
                                 "Profit, Balance) VALUES ") +
                      values.join(QStringLiteral(", ")),
                  params);
    }
};

// Whoever writes the ledger, and however, each share holder's totals stay its sums exactly, and
// the figures read from them are those the ledger's own sums give.
TEST_F(LedgerTotals, EveryWayOfWritingTheLedgerKeepsTheTotalsEqualToItsSums) {
    Holders();
    // A fixed seed makes every run take the same steps, so a failing step can be repeated.
    std::mt19937 rng(20250305);
    const Money financed = M("100000");
    const Money installment = M("9334");
    qint64 nextHistoryDeal = 100;
    // 160 steps, each picking one of eleven kinds of write on a random deal 1 to 8 and holder 1 to
    // 5.
    for (int step = 0; step < 160; ++step) {
        const int kind = static_cast<int>(rng() % 11);
        const qint64 deal = static_cast<qint64>(1 + rng() % 8);
        const qint64 holder = static_cast<qint64>(1 + rng() % 5);
        const qint64 amount = static_cast<qint64>(rng() % 3000000);
        SCOPED_TRACE(QStringLiteral("step %1, kind %2").arg(step).arg(kind).toStdString());
        switch (kind) {
            case 0:
                InsertLedgerRows(rng, 1 + static_cast<int>(rng() % 3));
                break;
            case 1:
                // Changes every holder's row of one deal; COALESCE turns an empty profit into a
                // number before subtracting a third of the amount.
                db().Exec(QStringLiteral(
                              "UPDATE DealInvestorLedger SET Recovered = Recovered + ?, Profit = "
                              "COALESCE(Profit, 0) - ?, Balance = Balance - ? WHERE DLID = ?"),
                          {amount, amount / 3, amount, deal});
                break;
            case 2:  // rows that change hands, and an amount set to nothing
                // Rows of other holders move to this holder, so one holder's totals must shrink
                // while the other's grow.
                db().Exec(QStringLiteral("UPDATE DealInvestorLedger SET SHID = ?, Invested = NULL "
                                         "WHERE DLID = ? AND SHID <> ?"),
                          {holder, deal, holder});
                break;
            case 3:  // nothing the totals hold
                // Balance is not among the totals, so they must not move.
                db().Exec(QStringLiteral("UPDATE DealInvestorLedger SET Balance = Balance + 1 "
                                         "WHERE SHID = ?"),
                          {holder});
                break;
            case 4:
                db().Exec(QStringLiteral("DELETE FROM DealInvestorLedger WHERE DLID = ?"), {deal});
                break;
            case 5:
                db().Exec(
                    QStringLiteral("DELETE FROM DealInvestorLedger WHERE SHID = ? AND DLID > ?"),
                    {holder, deal});
                break;
            case 6: {
                Transaction tx(db());
                // Allocation runs in its own transaction, as a deal save would.
                AllocateDealInvestors(db(), deal, financed);
                tx.Commit();
                break;
            }
            case 7:
                // Posting and reversing use the raw random amount as the amount received.
                PostRecoveryToInvestors(db(), deal, financed, installment, 12,
                                        Money::FromRaw(amount));
                break;
            case 8:
                ReverseRecoveryFromInvestors(db(), deal, financed, installment, 12,
                                             Money::FromRaw(amount));
                break;
            case 9: {  // a save that fails leaves the totals as they were
                Transaction tx(db());
                InsertLedgerRows(rng, 2);
                db().Exec(QStringLiteral("DELETE FROM DealInvestorLedger WHERE DLID = ?"), {deal});
                // The rollback must undo whatever the insert and delete did to the totals along
                // with the rows.
                tx.Rollback();
                break;
            }
            case 10: {  // a history written in bulk
                // Three fresh deals from 100 upward get an allocation and one posting each, all
                // written by a single Write; nextHistoryDeal keeps a deal from being used twice.
                InvestorHistory history(db());
                for (int d = 0; d < 3; ++d) {
                    history.Allocate(nextHistoryDeal, financed);
                    history.Post(nextHistoryDeal, financed, installment, 12, installment);
                    ++nextHistoryDeal;
                }
                history.Write();
                break;
            }
        }
        // Checked after each step, so the scoped trace names the first step that broke the totals.
        ASSERT_EQ(Totals(), LedgerSums());
        ASSERT_EQ(LeftoversOfEmptyTotals(), 0);
    }
    // Guards against the deletes leaving so few rows that the comparisons are close to trivial.
    ASSERT_GT(Count("DealInvestorLedger"), 20);

    // The figures, against the ledger's own sums.
    const std::vector<bool> capitalKinds = {false, false, false, true, true,
                                            true,  true,  true,  true, true};
    const QString columns = QStringLiteral(
        "SHID, SHName, Status, TotalDeposit, TotalWithdrawal, NetCapital, InvestedInDeals, "
        "CapitalRecovered, Profit, CurrentCapital");
    // Rebuilds QCapitalLog straight from ShareCapital and the ledger: current capital is deposits
    // − withdrawals − invested + recovered + profit, so 500, 100, 300, 50 and 20 give 170.
    const QString fromLedger = QStringLiteral(
        "SELECT %1 FROM (SELECT S.SHID, S.SHName, S.Status, COALESCE(C.D, 0) AS TotalDeposit, "
        "COALESCE(C.W, 0) AS TotalWithdrawal, COALESCE(C.D, 0) - COALESCE(C.W, 0) AS NetCapital, "
        "COALESCE(L.I, 0) AS InvestedInDeals, COALESCE(L.R, 0) AS CapitalRecovered, "
        "COALESCE(L.P, 0) AS Profit, COALESCE(C.D, 0) - COALESCE(C.W, 0) - COALESCE(L.I, 0) + "
        "COALESCE(L.R, 0) + COALESCE(L.P, 0) AS CurrentCapital FROM (ShareHolders S LEFT JOIN "
        "(SELECT SHID, SUM(Deposit) AS D, SUM(Withdrawal) AS W FROM ShareCapital GROUP BY SHID) C "
        "ON C.SHID = S.SHID) LEFT JOIN (SELECT SHID, SUM(Invested) AS I, SUM(Recovered) AS R, "
        "SUM(Profit) AS P FROM DealInvestorLedger GROUP BY SHID) L ON L.SHID = S.SHID) X "
        "ORDER BY SHID");
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT %1 FROM QCapitalLog ORDER BY SHID").arg(columns), capitalKinds),
        Rows(fromLedger.arg(columns), capitalKinds));
    EXPECT_EQ(Rows(QStringLiteral("SELECT SHID, Profit FROM QInvestorProfit ORDER BY SHID"),
                   {false, true}),
              Rows(QStringLiteral("SELECT SHID, SUM(Profit) FROM DealInvestorLedger "
                                  "GROUP BY SHID ORDER BY SHID"),
                   {false, true}));
    // Holder 5 has ledger rows but no share holder row, so equity is also checked where capital is
    // missing.
    for (qint64 shid = 1; shid <= 5; ++shid) {
        SCOPED_TRACE(shid);
        EXPECT_EQ(
            ShareHolderEquity(db(), shid),
            Money::FromDb(db().Scalar(
                QStringLiteral("SELECT SUM(Deposit) - SUM(Withdrawal) FROM ShareCapital "
                               "WHERE SHID = ?"),
                {shid})) +
                Money::FromDb(db().Scalar(
                    QStringLiteral("SELECT SUM(Profit) FROM DealInvestorLedger WHERE SHID = ?"),
                    {shid})));
    }

    // TRUNCATE does not fire row-level delete triggers, so this checks that the totals are emptied
    // by it too; it runs only on PostgreSQL, where the statement exists.
    if (IsPostgres()) {
        db().Exec(QStringLiteral("TRUNCATE DealInvestorLedger"));
        EXPECT_EQ(Count("InvestorTotals"), 0);
    }
}

// A database from before the totals were kept gets them from its ledger, and keeps them from then
// on.
TEST_F(LedgerTotals, AnOlderDatabaseGetsItsTotalsFromItsLedger) {
    Holders();
    std::mt19937 rng(7);
    // Rows written while the totals are still kept, before the older schema is put back.
    InsertLedgerRows(rng, 12);
    // As the previous version left it: no totals, no triggers, views of its own.
    const auto& views = StoredViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        db().Exec(db().dialect().DropView(QLatin1String(it->name)));
    if (IsPostgres()) {
        // On PostgreSQL the ledger triggers hang off this one function, and CASCADE drops them
        // with it.
        db().Exec(QStringLiteral("DROP FUNCTION vantora_ledger_totals() CASCADE"));
    } else {
        QStringList triggers;
        QSqlQuery q = db().Exec(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = "
                           "'DealInvestorLedger'"));
        while (q.next()) triggers << q.value(0).toString();
        q.finish();
        // Asserting the count of SQLite triggers notices when their number changes.
        ASSERT_EQ(triggers.size(), 4);
        for (const QString& name : triggers) db().Exec(QStringLiteral("DROP TRIGGER %1").arg(name));
    }
    db().Exec(QStringLiteral("DROP TABLE InvestorTotals"));
    db().Exec(QStringLiteral("UPDATE SchemaVersion SET Version = 4"));
    // No trigger sees these rows, so the upgrade must build the totals from the whole ledger.
    InsertLedgerRows(rng, 5);  // written by the previous version

    const UpgradeReport report = Restart();
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(report.versionBefore, 4);
    EXPECT_EQ(report.versionAfter, kSchemaVersion);
    ExpectTotalsMatchTheLedger();
    // One totals row with rows for each share holder that appears in the ledger.
    EXPECT_EQ(Count("InvestorTotals", QStringLiteral("LedgerRows > 0")),
              db().Scalar(QStringLiteral("SELECT COUNT(DISTINCT SHID) FROM DealInvestorLedger"))
                  .toLongLong());
    EXPECT_EQ(ShareHolderEquity(db(), 2),
              M("500000") + Money::FromDb(db().Scalar(QStringLiteral(
                                "SELECT SUM(Profit) FROM DealInvestorLedger WHERE SHID = 2"))));

    // After the upgrade, later inserts and updates keep the totals current.
    InsertLedgerRows(rng, 3);
    db().Exec(QStringLiteral("UPDATE DealInvestorLedger SET Profit = 7 WHERE SHID = 3"));
    ExpectTotalsMatchTheLedger();
    // A second restart finds no upgrade left to do.
    EXPECT_TRUE(Restart().done.isEmpty());
}

// Workstations posting recoveries to different deals while others save deals and capital: each
// waits its turn, none is locked out, and every posting counts once.
TEST_F(LedgerTotals, WorkstationsPostingAndSavingAtOnceWaitForOneAnother) {
    Holders();
    // Activating holder 4 puts all four holders into the deals saved below.
    db().Exec(QStringLiteral("UPDATE ShareHolders SET Status = 1 WHERE SHID = 4"));
    std::vector<qint64> deals;
    for (qint64 c = 1; c <= 2; ++c) {
        Customer(c);
        Guarantor(c);
        // Two deals saved beforehand, so the recovery postings below have allocated ledger rows to
        // work on.
        deals.push_back(SaveDeal(db(), session_, NewDeal(c, Invoice(c))));
    }
    constexpr int kNewDeals = 4;
    std::vector<DealInput> newDeals;
    for (int i = 0; i < kNewDeals; ++i) {
        Customer(10 + i);
        // Prepared here but saved by one of the concurrent stations.
        newDeals.push_back(NewDeal(10 + i, Invoice(10 + i)));
    }
    // The two deals' ledger rows, one line each.
    auto dealRows = [&] {
        // DLID × 100 + SHID gives each row one key and the 1 fills the row-count column, so the
        // rows fit Lines' format.
        return Lines(QStringLiteral("SELECT DLID * 100 + SHID, 1, Invested, Recovered, Profit FROM "
                                    "DealInvestorLedger WHERE DLID IN (%1, %2) ORDER BY DLID, SHID")
                         .arg(deals[0])
                         .arg(deals[1]));
    };
    const QStringList ledgerBefore = dealRows();

    constexpr int kPostings = 12;
    const Money financed = M("50000"), installment = M("4667");
    QStringList errors;
    std::mutex guard;
    auto station = [&](const std::function<void(Database&)>& work) {
        // work is copied into the thread, so the thread does not refer to the station's parameter
        // after station returns.
        return std::thread([&, work] {
            try {
                auto own = Database::Open(connection_);
                work(*own);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(guard);
                // std::exception is caught, so errors other than DbError are collected too.
                errors << QString::fromUtf8(e.what());
            }
        });
    };
    std::vector<std::thread> stations;
    for (qint64 deal : deals) {
        // deal is captured by value; the loop variable changes on the next iteration.
        stations.push_back(station([&, deal](Database& own) {
            for (int i = 0; i < kPostings; ++i) {
                Transaction tx(own);
                // Each deal gets twelve postings of one installment, each in its own transaction.
                PostRecoveryToInvestors(own, deal, financed, installment, 12, installment);
                tx.Commit();
            }
        }));
    }
    stations.push_back(station([&](Database& own) {
        for (const DealInput& in : newDeals) SaveDeal(own, session_, in);
    }));
    stations.push_back(station([&](Database& own) {
        for (int i = 0; i < 4; ++i)
            SaveCapital(own,
                        {3, CapitalKind::Deposit, QStringLiteral("1000"), QStringLiteral("0")});
    }));
    for (auto& s : stations) s.join();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(Count("Deals"), 2 + kNewDeals);
    // Each of the two deals got every posting once: taking as many back brings its rows to where
    // they started.
    const QStringList ledgerAfter = dealRows();
    // Twelve reversals per deal, one for each posting made.
    for (int i = 0; i < kPostings; ++i)
        for (qint64 deal : deals)
            ReverseRecoveryFromInvestors(db(), deal, financed, installment, 12, installment);
    // Getting back to the starting rows shows no posting was lost or counted twice.
    EXPECT_EQ(dealRows(), ledgerBefore);
    // The postings did change the rows, so the comparison above is not trivially true.
    EXPECT_NE(ledgerAfter, ledgerBefore);
    ExpectTotalsMatchTheLedger();
}

}  // namespace
