/*
 * Checks which tables each ClearData choice empties. For every case the database is rebuilt from
 * nothing, given two rows in every table, cleared, and then each schema table is compared with the
 * case's list. Tables not in the list must keep at least their two rows. The fixed payment methods
 * and the worker-payment expense head are checked to survive. Any kept share-holder totals must
 * still match the ledger, and the balances must be flagged for recomputation.
 */
#include <set>

#include "backup/ClearData.h"
#include "core/BackupFixture.h"

using namespace vantora;
using namespace vantora::test;

namespace {

using Tables = std::set<QString>;

// The tables that lose all their rows for a choice; every other table keeps its rows.
struct ClearCase {
    const char* what;
    ClearChoice choice;
    Tables emptied;
};

// Builds a choice with the given boxes ticked, through pointers to its bool members, so each case
// names only what it ticks.
ClearChoice Choose(std::initializer_list<bool ClearChoice::*> boxes) {
    ClearChoice choice;
    for (bool ClearChoice::*box : boxes) choice.*box = true;
    return choice;
}

// The deal-dependent tables that are emptied whenever customers, deals or accounts are cleared.
const Tables kDealRows = {QStringLiteral("DealBalance"), QStringLiteral("DealInvestors"),
                          QStringLiteral("DealInvestorLedger")};

Tables Plus(Tables a, const Tables& b) {
    a.insert(b.begin(), b.end());
    return a;
}

class ClearDataTest : public BackupTest {
  protected:
    // Per share holder: his ledger rows and their sums, as the ledger adds them up and as any
    // table of kept totals says.
    void ExpectLedgerTotalsAgree() {
        // A schema without the totals table has nothing to compare.
        if (!db().TableExists(QStringLiteral("InvestorTotals"))) return;
        const QString ledger = QStringLiteral(
            "SELECT SHID, COUNT(*), SUM(COALESCE(Invested,0)), SUM(COALESCE(Recovered,0)), "
            "SUM(COALESCE(Profit,0)) "
            "FROM DealInvestorLedger WHERE SHID IS NOT NULL GROUP BY SHID");
        // Totals rows that are all zero are skipped, because the grouped ledger query gives no row
        // at all for a holder with no ledger lines left.
        const QString kept = QStringLiteral(
            "SELECT SHID, LedgerRows, Invested, Recovered, Profit FROM InvestorTotals WHERE "
            "LedgerRows <> 0 OR "
            "Invested <> 0 OR Recovered <> 0 OR Profit <> 0");
        const auto rows = [this](const QString& sql) {
            QStringList out;
            QSqlQuery q = db().Exec(sql);
            while (q.next()) {
                QStringList cells;
                // All five columns are compared as integers and both lists are sorted, so neither
                // row order nor the type a column is stored in matters.
                for (int i = 0; i < 5; ++i) cells << QString::number(q.value(i).toLongLong());
                out << cells.join(QLatin1Char('|'));
            }
            out.sort();
            return out;
        };
        EXPECT_EQ(rows(kept), rows(ledger));
    }
};

}  // namespace

TEST_F(ClearDataTest, EachBoxEmptiesItsTablesAndWhatTheyTakeAlong) {
    const ClearCase cases[] = {
        {"nothing ticked", {}, {}},
        {"customers and guarantors", Choose({&ClearChoice::customers}),
         Plus({"Customers", "Guarantors", "CustAcc", "Deals", "InvM", "Invoice", "WhatsAppLog"},
              kDealRows)},
        {"deals", Choose({&ClearChoice::deals}), Plus({"Deals", "WhatsAppLog"}, kDealRows)},
        {"accounts", Choose({&ClearChoice::accounts}), Plus({"CustAcc"}, kDealRows)},
        {"invoices", Choose({&ClearChoice::invoices}), {"InvM", "Invoice"}},
        {"share holders", Choose({&ClearChoice::shareHolders}), {"ShareHolders", "ShareCapital"}},
        {"capital", Choose({&ClearChoice::capital}), {"ShareCapital"}},
        {"expense heads", Choose({&ClearChoice::expenseHeads}), {"Expenses"}},
        {"banks", Choose({&ClearChoice::banks}), {"Bank", "BankTransactions"}},
        {"workers",
         Choose({&ClearChoice::workers}),
         {"Workers", "Attendance", "Advances", "Payments", "WeekSummary"}},
        {"worker transactions",
         Choose({&ClearChoice::workerTransactions}),
         {"Attendance", "Advances", "Payments", "WeekSummary"}},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh database. The server schema is dropped, or the connection
        // is closed and the SQLite file is removed with its WAL and shared-memory files, and
        // Restart creates it again.
        if (IsPostgres()) {
            db().Exec(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(connection_.schema));
            Restart();
        } else {
            db_.reset();
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(connection_.sqliteFile + QLatin1String(suffix));
            Restart();
        }
        FillEveryTable();
        ClearData(db(), c.choice);
        for (const TableDef& table : SchemaTables()) {
            const QString name = QLatin1String(table.name);
            if (name == QLatin1String("SchemaVersion")) continue;
            const qint64 rows = Count(name);
            if (name == QLatin1String("PayMethods")) {
                // Only the two fixed payment methods remain, whatever was ticked.
                EXPECT_EQ(db().Scalar(QStringLiteral(
                                          "SELECT COUNT(*) FROM PayMethods WHERE PyMID IN (0, 1)"))
                              .toLongLong(),
                          2);
                EXPECT_EQ(rows, 2);
            } else if (name == QLatin1String("ExpHD") && c.choice.expenseHeads) {
                // The head of worker payments is the program's own and stays.
                EXPECT_EQ(rows, 1);
                EXPECT_EQ(Count(name, QStringLiteral("HID=0")), 1);
            } else if (c.emptied.count(name)) {
                EXPECT_EQ(rows, 0) << name.toStdString();
            } else {
                // Two is the least: FillEveryTable adds two rows, and seed rows may add more.
                EXPECT_GE(rows, 2) << name.toStdString();
            }
        }
        ExpectLedgerTotalsAgree();
        // The balances left by the deleted rows are worked out again at the next start.
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT BalancesOK FROM SchemaVersion")).toInt(), 0);
    }
}
