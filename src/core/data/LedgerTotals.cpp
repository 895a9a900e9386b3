#include "data/LedgerTotals.h"

#include <QString>

#include "data/Database.h"

namespace vantora {
namespace {

// The change of one or more ledger rows, per share holder, added to his totals. The source yields
// SHID, N (rows), I, R, P (amounts) with a Null amount as 0; a share holder not there yet starts
// at nothing.
const char* const kAddChanges =
    "INSERT INTO InvestorTotals (SHID, LedgerRows, Invested, Recovered, Profit) %1 "
    "ON CONFLICT (SHID) DO UPDATE SET "
    "LedgerRows = InvestorTotals.LedgerRows + EXCLUDED.LedgerRows, "
    "Invested = InvestorTotals.Invested + EXCLUDED.Invested, "
    "Recovered = InvestorTotals.Recovered + EXCLUDED.Recovered, "
    "Profit = InvestorTotals.Profit + EXCLUDED.Profit";

// On a server each statement's rows come to the trigger as a table (vt_new, vt_old), folded into
// one change per share holder, in SHID order so that two statements changing the same share
// holders wait for one another instead of locking each other out. The function is bound to the
// schema it was made in, whatever the session's path.
const char* const kServerFunction =
    "CREATE OR REPLACE FUNCTION vantora_ledger_totals() RETURNS trigger LANGUAGE plpgsql "
    "SET search_path FROM CURRENT AS $$\n"
    "BEGIN\n"
    "  IF TG_OP = 'TRUNCATE' THEN\n"
    "    DELETE FROM InvestorTotals;\n"
    "  ELSIF TG_OP = 'INSERT' THEN\n"
    "    %1;\n"
    "  ELSIF TG_OP = 'DELETE' THEN\n"
    "    %2;\n"
    "  ELSE\n"
    "    %3;\n"
    "  END IF;\n"
    "  RETURN NULL;\n"
    "END $$";

QString ServerRows(const char* table, int sign) {
    const QString minus = sign < 0 ? QStringLiteral("-") : QString();
    return QStringLiteral(
               "SELECT SHID, %1COUNT(*), %1SUM(COALESCE(Invested, 0)), "
               "%1SUM(COALESCE(Recovered, 0)), %1SUM(COALESCE(Profit, 0)) FROM %2 "
               "WHERE SHID IS NOT NULL GROUP BY SHID ORDER BY SHID")
        .arg(minus, QLatin1String(table));
}

// An update's rows out and back in; a share holder whose totals do not move is left alone.
const char* const kServerUpdateRows =
    "SELECT SHID, SUM(N), SUM(I), SUM(R), SUM(P) FROM ("
    "SELECT SHID, 1 AS N, COALESCE(Invested, 0) AS I, COALESCE(Recovered, 0) AS R, "
    "COALESCE(Profit, 0) AS P FROM vt_new UNION ALL "
    "SELECT SHID, -1, -COALESCE(Invested, 0), -COALESCE(Recovered, 0), -COALESCE(Profit, 0) "
    "FROM vt_old) C WHERE SHID IS NOT NULL GROUP BY SHID "
    "HAVING SUM(N) <> 0 OR SUM(I) <> 0 OR SUM(R) <> 0 OR SUM(P) <> 0 ORDER BY SHID";

const char* const kServerTriggers[][2] = {
    {"vantora_ledger_totals_insert",
     "AFTER INSERT ON DealInvestorLedger REFERENCING NEW TABLE AS vt_new FOR EACH STATEMENT"},
    {"vantora_ledger_totals_update",
     "AFTER UPDATE ON DealInvestorLedger REFERENCING OLD TABLE AS vt_old NEW TABLE AS vt_new "
     "FOR EACH STATEMENT"},
    {"vantora_ledger_totals_delete",
     "AFTER DELETE ON DealInvestorLedger REFERENCING OLD TABLE AS vt_old FOR EACH STATEMENT"},
    {"vantora_ledger_totals_truncate", "AFTER TRUNCATE ON DealInvestorLedger FOR EACH STATEMENT"},
};

// The embedded engine adds each row as it is written.
QString RowChange(const char* row, const char* count, const char* sign) {
    return QStringLiteral(
               "SELECT %1.SHID, %2, %3COALESCE(%1.Invested, 0), "
               "%3COALESCE(%1.Recovered, 0), %3COALESCE(%1.Profit, 0) "
               "WHERE %1.SHID IS NOT NULL")
        .arg(QLatin1String(row), QLatin1String(count), QLatin1String(sign));
}

QString Add(const QString& rows) {
    return QString::fromLatin1(kAddChanges).arg(rows);
}

void CreateEmbeddedTriggers(Database& db) {
    const QString columns = QStringLiteral("SHID, Invested, Recovered, Profit");
    struct Trigger {
        const char* name;
        QString when;
        QString body;
    };
    const Trigger triggers[] = {
        {"vantora_ledger_totals_insert",
         QStringLiteral("AFTER INSERT ON DealInvestorLedger FOR EACH ROW"),
         Add(RowChange("NEW", "1", ""))},
        {"vantora_ledger_totals_delete",
         QStringLiteral("AFTER DELETE ON DealInvestorLedger FOR EACH ROW"),
         Add(RowChange("OLD", "-1", "-"))},
        // A row that stays with its share holder moves his totals by the difference.
        {"vantora_ledger_totals_update",
         QStringLiteral(
             "AFTER UPDATE OF %1 ON DealInvestorLedger FOR EACH ROW WHEN NEW.SHID IS OLD.SHID")
             .arg(columns),
         Add(QStringLiteral(
             "SELECT NEW.SHID, 0, COALESCE(NEW.Invested, 0) - COALESCE(OLD.Invested, 0), "
             "COALESCE(NEW.Recovered, 0) - COALESCE(OLD.Recovered, 0), "
             "COALESCE(NEW.Profit, 0) - COALESCE(OLD.Profit, 0) WHERE NEW.SHID IS NOT NULL"))},
        // One that changes hands leaves the one's totals and joins the other's.
        {"vantora_ledger_totals_move",
         QStringLiteral(
             "AFTER UPDATE OF %1 ON DealInvestorLedger FOR EACH ROW WHEN NEW.SHID IS NOT OLD.SHID")
             .arg(columns),
         Add(RowChange("OLD", "-1", "-")) + QStringLiteral(";\n") + Add(RowChange("NEW", "1", ""))},
    };
    for (const Trigger& t : triggers) {
        db.Exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t.name)));
        db.Exec(QStringLiteral("CREATE TRIGGER %1 %2 BEGIN\n%3;\nEND")
                    .arg(QLatin1String(t.name), t.when, t.body));
    }
}

void CreateServerTriggers(Database& db) {
    db.Exec(QString::fromLatin1(kServerFunction)
                .arg(Add(ServerRows("vt_new", 1)), Add(ServerRows("vt_old", -1)),
                     Add(QLatin1String(kServerUpdateRows))));
    for (const auto& trigger : kServerTriggers) {
        const QString name = QLatin1String(trigger[0]);
        db.Exec(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON DealInvestorLedger").arg(name));
        db.Exec(QStringLiteral("CREATE TRIGGER %1 %2 EXECUTE FUNCTION vantora_ledger_totals()")
                    .arg(name, QLatin1String(trigger[1])));
    }
}

}  // namespace

void CreateLedgerTotalsTriggers(Database& db) {
    if (db.dialect().IsSqlite())
        CreateEmbeddedTriggers(db);
    else
        CreateServerTriggers(db);
}

void RefillLedgerTotals(Database& db) {
    db.Exec(QStringLiteral("DELETE FROM InvestorTotals"));
    db.Exec(QStringLiteral(
        "INSERT INTO InvestorTotals (SHID, LedgerRows, Invested, Recovered, Profit) "
        "SELECT SHID, COUNT(*), SUM(COALESCE(Invested, 0)), SUM(COALESCE(Recovered, 0)), "
        "SUM(COALESCE(Profit, 0)) FROM DealInvestorLedger WHERE SHID IS NOT NULL GROUP BY SHID"));
}

}  // namespace vantora
