#include "data/Upgrade.h"

#include <optional>

#include <QDate>
#include <QDir>
#include <QSqlQuery>
#include <functional>

#include "common/Files.h"
#include "common/Money.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/ReportIndexes.h"
#include "data/LedgerTotals.h"
#include "data/Schema.h"
#include "data/SearchIndexes.h"
#include "data/Views.h"
#include "deals/Balances.h"
#include "recovery/RecoverySplitSql.h"

namespace vantora {
namespace {

class Upgrader {
public:
    Upgrader(Database& db, const UpgradeOptions& options, UpgradeReport& report)
        : db_(db), options_(options), report_(report) {}

    // Runs one step in its own transaction; a failure rolls back that step alone.
    // A step runs in a transaction of its own, or when asked keeps its own transactions.
    enum class Wrap { InTransaction, Itself };
    bool Step(const QString& name, const std::function<bool()>& body, Wrap wrap = Wrap::InTransaction) {
        try {
            std::optional<Transaction> tx;
            if (wrap == Wrap::InTransaction) tx.emplace(db_);
            const bool changed = body();
            if (tx) tx->Commit();
            if (changed) report_.done << name;
            return true;
        } catch (const DbError& e) {
            report_.failed << name + QStringLiteral(": ") + e.text();
            return false;
        }
    }

    bool Exec(const QString& sql, const QVariantList& params = {}) {
        return db_.Exec(sql, params).numRowsAffected() > 0;
    }

    bool CreateTableIfMissing(const char* name) {
        if (db_.TableExists(QLatin1String(name))) return false;
        const TableDef* table = FindTable(QLatin1String(name));
        db_.Exec(CreateTableSql(db_.dialect(), *table));
        for (const QString& sql : CreateIndexSql(*table)) db_.Exec(sql);
        ApplyKeyRule(db_, *table);
        return true;
    }

    bool AddColumnIfMissing(const char* table, const char* column) {
        if (db_.ColumnExists(QLatin1String(table), QLatin1String(column))) return false;
        const TableDef* def = FindTable(QLatin1String(table));
        for (const ColumnDef& col : def->columns) {
            if (qstrcmp(col.name, column) != 0) continue;
            db_.Exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                         .arg(QLatin1String(table), QLatin1String(column), db_.dialect().TypeName(col.type, col.length)));
            return true;
        }
        return false;
    }

    Database& db_;
    const UpgradeOptions& options_;
    UpgradeReport& report_;
};

int ReadVersion(Database& db, bool* balancesOk) {
    *balancesOk = false;
    if (!db.TableExists(QStringLiteral("SchemaVersion"))) return 0;
    QSqlQuery q = db.Exec(QStringLiteral("SELECT Version, BalancesOK FROM SchemaVersion"));
    if (!q.next()) return 0;
    *balancesOk = q.value(1).toInt() != 0;
    return q.value(0).toInt();
}

// Makes the tables and first rows of an empty database. False when another workstation made them
// meanwhile: the write lock of the embedded file (or the upgrade lock on a server) is held while
// looking again.
bool CreateNewDatabase(Database& db, const UpgradeOptions& options) {
    Transaction tx(db);
    if (!db.isEmpty()) return false;
    CreateSchema(db, options.backupFolder);
    DefineAllViews(db);
    tx.Commit();
    return true;
}

// On a server, one workstation at a time runs the start-up upgrade; the others wait for it however
// long it takes. The embedded file needs none: every step takes the file's write lock.
class UpgradeLock {
public:
    explicit UpgradeLock(Database& db) : db_(db) {
        if (db_.dialect().IsSqlite()) return;
        db_.Exec(QStringLiteral("SET lock_timeout = 0"));
        db_.Exec(QStringLiteral("SELECT pg_advisory_lock(%1, hashtext(current_schema()))").arg(kLockKey));
        held_ = true;
        db_.Exec(QStringLiteral("SET lock_timeout = %1").arg(qMax(0, db_.connection().busyTimeoutMs)));
    }
    ~UpgradeLock() {
        if (!held_) return;
        try {
            db_.Exec(QStringLiteral("SELECT pg_advisory_unlock(%1, hashtext(current_schema()))").arg(kLockKey));
        } catch (const DbError&) {
            // The lock ends with the session.
        }
    }
    UpgradeLock(const UpgradeLock&) = delete;
    UpgradeLock& operator=(const UpgradeLock&) = delete;

private:
    static constexpr int kLockKey = 0x56544F52;  // "VTOR"
    Database& db_;
    bool held_ = false;
};

// The share of each holder in the pooled capital when roles are introduced: his current capital
// over the total, in percent.
bool InitialProfitPercentages(Database& db) {
    const QString capital = QStringLiteral(
        "SELECT S.SHID, COALESCE(C.Deposited, 0) - COALESCE(C.Withdrawn, 0) - COALESCE(L.Invested, 0) + "
        "COALESCE(L.Recovered, 0) + COALESCE(L.Profit, 0) AS CurrCap "
        "FROM (ShareHolders S LEFT JOIN (SELECT SHID, SUM(Deposit) AS Deposited, SUM(Withdrawal) AS Withdrawn "
        "FROM ShareCapital GROUP BY SHID) C ON S.SHID = C.SHID) "
        "LEFT JOIN (SELECT SHID, SUM(Invested) AS Invested, SUM(Recovered) AS Recovered, SUM(Profit) AS Profit "
        "FROM DealInvestorLedger GROUP BY SHID) L ON S.SHID = L.SHID ORDER BY S.SHID");
    QSqlQuery rows = db.Exec(capital);
    QList<QPair<qint64, Money>> holders;
    Money total;
    while (rows.next()) {
        const Money current = Money::FromDb(rows.value(1));
        holders.append({rows.value(0).toLongLong(), current});
        total += current;
    }
    total = RoundHalfAwayFromZero(total, 0);
    if (total.IsZero()) return false;  // nothing to share out: the percentages stay empty
    QSqlQuery update = db.Prepare(QStringLiteral("UPDATE ShareHolders SET ProfitPct=? WHERE SHID=?"));
    for (const auto& holder : holders) {
        const float pct = static_cast<float>(static_cast<double>(holder.second.raw()) * 100.0 /
                                             static_cast<double>(total.raw()));
        db.Run(update, {static_cast<double>(pct), holder.first});
    }
    return !holders.isEmpty();
}

// Recoveries posted before the split was stored with the voucher get it now, all in one statement
// and by the same rule as the profit view uses for them.
bool FillMissingSplits(Database& db) {
    const QString missing = RecoverySplitSql(
        db.dialect(),
        QStringLiteral("SELECT A.VNo, A.AmtRec AS SplitReceived, D.FinAmt AS SplitFinanced, D.M_Inst AS SplitInstallment, "
                       "D.Months AS SplitMonths FROM CustAcc A LEFT JOIN Deals D ON D.DLID = A.DLID "
                       "WHERE A.LOC = 2 AND (A.Principal IS NULL OR A.Profit IS NULL)"),
        QStringLiteral("VNo, SplitPrincipal, SplitProfit"));
    return db.Exec(QStringLiteral("UPDATE CustAcc SET Principal = S.SplitPrincipal, Profit = S.SplitProfit FROM (%1) S "
                                  "WHERE CustAcc.VNo = S.VNo AND S.SplitPrincipal IS NOT NULL")
                       .arg(missing))
               .numRowsAffected() > 0;
}

}  // namespace

void MarkBalancesUntrusted(Database& db) { db.Exec(QStringLiteral("UPDATE SchemaVersion SET BalancesOK=0")); }

UpgradeReport RunUpgrade(Database& db, const UpgradeOptions& options) {
    UpgradeReport report;
    Upgrader up(db, options, report);
    // Workstations started together upgrade one after the other; the later ones find it done.
    const UpgradeLock lock(db);

    if (db.isEmpty() && CreateNewDatabase(db, options)) {
        report.createdNew = true;
        report.schemaChanged = true;
        if (db.foundEmptyFile()) report.done << QStringLiteral("the file was empty: the new database was made in it");
        report.done << QStringLiteral("created the database with its first rows");
    } else if (!db.TableExists(QStringLiteral("Sysop"))) {
        throw DbError(QStringLiteral("%1 holds other data and is not a Vantora database.").arg(db.connection().Describe()));
    } else {
        // A newer program's database is left as it is, before anything is written to it.
        bool balances = false;
        const int version = ReadVersion(db, &balances);
        if (version > kSchemaVersion) throw DbError(NewerDatabaseText(db.connection().Describe(), version));
    }

    bool balancesOk = false;
    report.versionBefore = report.createdNew ? 0 : ReadVersion(db, &balancesOk);
    if (report.createdNew) balancesOk = true;
    const bool current = report.createdNew || report.versionBefore >= kSchemaVersion;
    const int failuresBefore = report.failed.size();

    // Settings that must have a value.
    up.Step(QStringLiteral("settings defaults"), [&] {
        bool changed = up.Exec(QStringLiteral("UPDATE Sysop SET Valu6='..' WHERE Valu6 IS NULL AND NBR=1"));
        changed = up.Exec(QStringLiteral("UPDATE Sysop SET Valu6='..' WHERE Valu6 IS NULL AND NBR=2")) || changed;
        changed = up.Exec(QStringLiteral("UPDATE Sysop SET Valu5='1' WHERE Valu5 IS NULL AND NBR=2")) || changed;
        changed = up.Exec(QStringLiteral("UPDATE Sysop SET Valu2=? WHERE NBR=4 AND Valu2 IS NULL"), {options.backupFolder}) || changed;
        changed = up.Exec(QStringLiteral("UPDATE Sysop SET Valu3=? WHERE NBR=4 AND Valu3 IS NULL"),
                          {QDate::currentDate().toString(Qt::ISODate)}) || changed;
        return changed;
    });

    if (!options.dataDir.isEmpty()) {
        const QString charts = QDir(options.dataDir).filePath(QStringLiteral("Database/Charts"));
        if (!QDir(charts).exists()) {
            if (MakePrivateFolder(charts)) report.done << QStringLiteral("created the Charts folder");
            else report.failed << QStringLiteral("Charts folder: cannot create ") + QDir::toNativeSeparators(charts);
        }
    }

    bool schemaChanged = false;
    if (!current) {
        up.Step(QStringLiteral("version record"), [&] { return up.CreateTableIfMissing("SchemaVersion"); });
        up.Step(QStringLiteral("share holder roles"), [&] {
            if (db.TableExists(QStringLiteral("PRole"))) return false;
            // The role table comes first, with both roles, so that the holders' new role column
            // always points at an existing role.
            up.CreateTableIfMissing("PRole");
            db.Exec(QStringLiteral("INSERT INTO PRole (RID, RName) VALUES (1, 'Manager'), (2, 'Investor')"));
            up.AddColumnIfMissing("ShareHolders", "ProfitPct");
            up.AddColumnIfMissing("ShareHolders", "RID");
            db.Exec(QStringLiteral("UPDATE ShareHolders SET RID=1 WHERE SHID=1"));
            db.Exec(QStringLiteral("UPDATE ShareHolders SET RID=2 WHERE SHID<>1"));
            if (!db.dialect().IsSqlite()) {
                db.Exec(QStringLiteral("ALTER TABLE ShareHolders DROP CONSTRAINT IF EXISTS FK_ShareHolders_PRole"));
                db.Exec(QStringLiteral("ALTER TABLE ShareHolders ADD CONSTRAINT FK_ShareHolders_PRole "
                                       "FOREIGN KEY (RID) REFERENCES PRole (RID)"));
            }
            InitialProfitPercentages(db);
            return true;
        });
        up.Step(QStringLiteral("role names"), [&] {
            bool changed = false;
            if (CountRecords(db, QStringLiteral("PRole"), QStringLiteral("RID=1")) == 0)
                changed = up.Exec(QStringLiteral("INSERT INTO PRole (RID, RName) VALUES (1, 'Manager')"));
            if (CountRecords(db, QStringLiteral("PRole"), QStringLiteral("RID=2")) == 0)
                changed = up.Exec(QStringLiteral("INSERT INTO PRole (RID, RName) VALUES (2, 'Investor')")) || changed;
            return changed;
        });
        up.Step(QStringLiteral("share holders without a role"),
                [&] { return up.Exec(QStringLiteral("UPDATE ShareHolders SET RID=2 WHERE RID IS NULL OR RID=0")); });
        up.Step(QStringLiteral("message log"), [&] { return up.CreateTableIfMissing("WhatsAppLog"); });
        up.Step(QStringLiteral("suppliers"), [&] {
            bool changed = up.CreateTableIfMissing("Suppliers");
            changed = up.CreateTableIfMissing("SuppAcc") || changed;
            changed = up.AddColumnIfMissing("InvM", "SID") || changed;
            changed = up.Exec(QStringLiteral("UPDATE InvM SET SID=0 WHERE SID IS NULL")) || changed;
            return changed;
        });
        up.Step(QStringLiteral("recovery split and deal summaries"), [&] {
            bool changed = up.AddColumnIfMissing("CustAcc", "Principal");
            changed = up.AddColumnIfMissing("CustAcc", "Profit") || changed;
            changed = up.AddColumnIfMissing("DealBalance", "Recovered") || changed;
            changed = up.AddColumnIfMissing("DealBalance", "LastRecDate") || changed;
            changed = FillMissingSplits(db) || changed;
            return changed;
        });
        up.Step(QStringLiteral("share holders' ledger totals"), [&] {
            // Worked out once from the ledger, then kept by its triggers; the stored queries
            // that read them are defined again after these steps.
            up.CreateTableIfMissing("InvestorTotals");
            CreateLedgerTotalsTriggers(db);
            RefillLedgerTotals(db);
            return true;
        });
        up.Step(QStringLiteral("numbered keys"), [&] {
            // Counters of earlier versions give way to the one numbering rule.
            bool changed = false;
            for (const TableDef& table : SchemaTables()) {
                if (table.key == KeyKind::None || !db.TableExists(QLatin1String(table.name))) continue;
                ApplyKeyRule(db, table);
                changed = !db.dialect().IsSqlite();
            }
            return changed;
        });
        up.Step(QStringLiteral("indexes"), [&] {
            for (const QString& name : ObsoleteIndexes()) db.Exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(name));
            for (const TableDef& table : SchemaTables()) {
                if (!db.TableExists(QLatin1String(table.name))) continue;
                for (const QString& sql : CreateIndexSql(table)) db.Exec(sql);
                // A table given room in its pages is written again once, so that its present rows
                // have it too.
                const QString name = QLatin1String(table.name);
                const QString options = db.dialect().SetTableOptions(name, table.fillFactor);
                if (options.isEmpty()) continue;
                const QString wanted = QStringLiteral("fillfactor=%1").arg(table.fillFactor);
                if (db.Scalar(db.dialect().TableOptionsSql(), {name}).toString().contains(wanted)) continue;
                db.Exec(options);
                const QString order = table.key != KeyKind::None ? name.toLower() + QStringLiteral("_pkey")
                                                                 : QLatin1String(table.indexes.front().name);
                db.Exec(db.dialect().RewriteTable(name, order));
            }
            return false;
        });
        // Versions before 2 kept their balances by other rules; later ones changed indexes only.
        schemaChanged = report.versionBefore < 2;
    }

    // The searches' indexes, also for a database made before they existed; a user who may not
    // install pg_trgm gets the others, and the trigram ones are tried again at the next start.
    up.Step(QStringLiteral("search indexes"), [&] { return CreateSearchIndexes(db); });
    // The books that list money by day find a range of days through these, in any database.
    up.Step(QStringLiteral("report indexes"), [&] { return CreateReportIndexes(db); });

    // The message log notes the reminders it did not send, also in a database of this version.
    up.Step(QStringLiteral("message log skips"), [&] { return up.AddColumnIfMissing("WhatsAppLog", "Skipped"); });

    // Down-payment lines are no longer kept in the customer account.
    bool linesDropped = false;
    up.Step(QStringLiteral("down-payment lines"), [&] {
        linesDropped = up.Exec(QStringLiteral("DELETE FROM CustAcc WHERE LOC=1"));
        return linesDropped;
    });

    if (!current) {
        up.Step(QStringLiteral("stored queries"), [&] {
            DefineAllViews(db);
            return true;
        });
    } else {
        // A view is defined anew only when its definition changed (the cash book, which collects
        // every module's movements, among them): dropping one locks out every other workstation.
        up.Step(QStringLiteral("stored queries"), [&] { return DefineChangedViews(db) > 0; });
    }

    report.schemaChanged = schemaChanged || report.createdNew;
    if (options.forceRecompute || schemaChanged || linesDropped || !balancesOk) {
        // The pass is one transaction of its own, so that on a server it may read ahead on
        // another connection; the balances are marked good only once it has committed.
        const bool ok = up.Step(
            QStringLiteral("balances"),
            [&] {
                RecomputeAllBalances(db, options.progress);
                db.Exec(QStringLiteral("UPDATE SchemaVersion SET BalancesOK=-1"));
                return true;
            },
            Upgrader::Wrap::Itself);
        report.balancesRecomputed = ok;
    }

    report.versionAfter = report.versionBefore;
    if (!current && report.failed.size() == failuresBefore) {
        up.Step(QStringLiteral("version"), [&] {
            if (CountRecords(db, QStringLiteral("SchemaVersion"), QString()) == 0)
                db.Exec(QStringLiteral("INSERT INTO SchemaVersion (Version, BalancesOK) VALUES (?, -1)"), {kSchemaVersion});
            else
                db.Exec(QStringLiteral("UPDATE SchemaVersion SET Version=?"), {kSchemaVersion});
            report.versionAfter = kSchemaVersion;
            return true;
        });
    } else if (current) {
        report.versionAfter = report.createdNew ? kSchemaVersion : report.versionBefore;
    }
    return report;
}

}  // namespace vantora
