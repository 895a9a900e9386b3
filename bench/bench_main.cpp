// Times the heavy paths of Vantora on a made-up business of a chosen size: opening and upgrading
// a current database, the full balance recomputation (with stale and with current balances), and
// the balance update of one deal after a voucher. Prints figures, and a warning when a
// recomputation does not give back the balances it started from.
//
//   vantora_bench [--size small|medium|large] [--dir DIR] [--runs N] [--postgres URL]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#ifdef Q_OS_UNIX
#include <time.h>
#endif

#include "SyntheticBusiness.h"
#include "app/Startup.h"
#include "data/Database.h"
#include "data/Upgrade.h"
#include "deals/Balances.h"

using namespace vantora;
using namespace vantora::bench;

namespace {

constexpr int kGeneratorVersion = 3;
constexpr int kDealSamples = 200;

void Say(const QString& text) {
    std::fputs(qPrintable(text), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The processor time of this process (user and system), which the work of other programs on a
// busy machine does not inflate; a PostgreSQL server's own work is not in it.
double ProcessCpuSeconds() {
#ifdef Q_OS_UNIX
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) == 0)
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
#endif
    return -1;
}

struct Sample {
    double wall = 0;
    double cpu = -1;
};

Sample Time(const std::function<void()>& work) {
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    work();
    Sample sample;
    sample.wall = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (cpuBefore >= 0) sample.cpu = ProcessCpuSeconds() - cpuBefore;
    return sample;
}

QString FormatSeconds(double s) {
    if (s < 0.001) return QStringLiteral("%1 us").arg(s * 1e6, 0, 'f', 0);
    if (s < 1.0) return QStringLiteral("%1 ms").arg(s * 1e3, 0, 'f', 2);
    return QStringLiteral("%1 s").arg(s, 0, 'f', 3);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintFigure(const QString& label, const std::vector<Sample>& samples,
                 const QString& target = QString()) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Sample& s : samples) {
        wall.push_back(s.wall);
        if (s.cpu >= 0) cpu.push_back(s.cpu);
    }
    const auto [low, high] = std::minmax_element(wall.begin(), wall.end());
    Say(QStringLiteral("  %1 median %2   min %3   max %4   cpu %5   (%6 runs)%7")
            .arg(label, -52)
            .arg(FormatSeconds(Median(wall)), 10)
            .arg(FormatSeconds(*low), 10)
            .arg(FormatSeconds(*high), 10)
            .arg(cpu.empty() ? QStringLiteral("-") : FormatSeconds(Median(cpu)), 10)
            .arg(wall.size())
            .arg(target.isEmpty() ? QString() : QStringLiteral("   target ") + target));
}

void PrintCounts(Database& db) {
    QStringList parts;
    for (const auto& count : CountRows(db))
        parts << QStringLiteral("%1 %2").arg(count.first).arg(count.second);
    Say(QStringLiteral("rows: ") + parts.join(QStringLiteral(", ")));
    QSqlQuery status = db.Exec(
        QStringLiteral("SELECT Status, COUNT(*) FROM Deals GROUP BY Status ORDER BY Status"));
    QStringList byStatus;
    while (status.next())
        byStatus << QStringLiteral("%1: %2")
                        .arg(status.value(0).toInt())
                        .arg(status.value(1).toLongLong());
    Say(QStringLiteral("deals by status (0 cancelled, 1 running, 2 completed, 3 defaulted): ") +
        byStatus.join(QStringLiteral(", ")));
}

// A few sums over the stored balances, to see that a recomputation restores what was there.
QString BalanceFingerprint(Database& db) {
    QSqlQuery q = db.Exec(QStringLiteral(
        "SELECT (SELECT SUM(RBalance) FROM CustAcc), (SELECT COUNT(*) FROM CustAcc WHERE RBalance "
        "IS NULL), "
        "(SELECT SUM(Balance) FROM DealBalance), (SELECT SUM(Recovered) FROM DealBalance), "
        "(SELECT COUNT(*) FROM DealBalance), (SELECT COUNT(LastRecDate) FROM DealBalance), "
        "(SELECT SUM(Balance) FROM Customers), (SELECT COUNT(*) FROM Deals WHERE Status = 2)"));
    QStringList parts;
    if (q.next())
        for (int i = 0; i < 8; ++i) parts << q.value(i).toString();
    return parts.join(u'/');
}

UpgradeOptions OptionsFor(const QString& dataDir) {
    UpgradeOptions options;
    options.dataDir = dataDir;
    options.backupFolder = QDir(dataDir).filePath(QStringLiteral("Backup"));
    return options;
}

// Makes the business, or finds it made by an earlier run. Returns false when it was reused.
bool Prepare(const ConnectionSpec& connection, const QString& dataDir, const SizeProfile& profile,
             bool mayReuse, const QString& markerFile) {
    const QString marker = QStringLiteral("size=%1 deals=%2 seed=%3 generator=%4")
                               .arg(QLatin1String(profile.name))
                               .arg(profile.deals)
                               .arg(kDefaultSeed)
                               .arg(kGeneratorVersion);
    if (mayReuse) {
        std::unique_ptr<Database> db = Database::Open(connection);
        bool reusable =
            !db->isEmpty() && db->TableExists(QStringLiteral("Deals")) &&
            db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Deals")).toLongLong() == profile.deals;
        if (reusable && !markerFile.isEmpty()) {
            QFile file(markerFile);
            reusable = file.open(QIODevice::ReadOnly) &&
                       QString::fromUtf8(file.readAll()).trimmed() == marker;
        }
        if (reusable) {
            // A run that stopped between spoiling and restoring the balances left them marked.
            if (db->Scalar(QStringLiteral("SELECT BalancesOK FROM SchemaVersion")).toInt() == 0) {
                Say(QStringLiteral(
                    "the stored balances were marked untrusted: recomputing them first"));
                RecomputeAllBalances(*db);
                db->Exec(QStringLiteral("UPDATE SchemaVersion SET BalancesOK=-1"));
            }
            Say(QStringLiteral("reusing the %1 business in %2")
                    .arg(QLatin1String(profile.name), connection.Describe()));
            return false;
        }
    }
    if (connection.backend == Backend::Sqlite) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(connection.sqliteFile + QLatin1String(suffix));
        if (!markerFile.isEmpty()) QFile::remove(markerFile);
    }
    std::unique_ptr<Database> db = Database::Open(connection);
    if (!db->isEmpty())
        throw DbError(QStringLiteral("%1 is not empty; give another --dir or schema")
                          .arg(connection.Describe()));
    const UpgradeReport created = RunUpgrade(*db, OptionsFor(dataDir));
    if (!created.failed.isEmpty()) throw DbError(created.failed.join(u'\n'));
    Say(QStringLiteral("generating the %1 business (%2 deals) in %3 ...")
            .arg(QLatin1String(profile.name))
            .arg(profile.deals)
            .arg(connection.Describe()));
    const GenerationSummary summary = GenerateBusiness(*db, profile.size);
    Say(QStringLiteral("generation: rows written in %1, closing balance recomputation %2")
            .arg(FormatSeconds(summary.seconds), FormatSeconds(summary.balanceSeconds)));
    if (connection.backend == Backend::Postgres) {
        // A server that has been running a while has its statistics; gather them as autovacuum
        // would.
        const Sample analyze = Time([&] { db->Exec(QStringLiteral("ANALYZE")); });
        Say(QStringLiteral("ANALYZE after loading: %1").arg(FormatSeconds(analyze.wall)));
    }
    if (!markerFile.isEmpty()) {
        QFile file(markerFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(marker.toUtf8() + '\n');
    }
    return true;
}

void Measure(const ConnectionSpec& connection, const QString& dataDir, int runs) {
    // a. What happens before the login window shows.
    std::vector<Sample> open;
    QStringList upgradeDid;
    for (int i = 0; i < runs; ++i) {
        StartupResult started;
        open.push_back(Time([&] { started = OpenAndUpgrade(connection, dataDir); }));
        if (!started.upgrade.failed.isEmpty())
            Say(QStringLiteral("  upgrade failures: ") +
                started.upgrade.failed.join(QStringLiteral("; ")));
        if (started.upgrade.balancesRecomputed)
            Say(QStringLiteral("  note: the upgrade recomputed the balances"));
        if (i == 0) upgradeDid = started.upgrade.done;
    }
    PrintFigure(QStringLiteral("open + upgrade of a current database"), open,
                QStringLiteral("< 0.5 s at large"));
    if (!upgradeDid.isEmpty())
        Say(QStringLiteral("    (the upgrade did: ") + upgradeDid.join(QStringLiteral("; ")) +
            u')');

    StartupResult started = OpenAndUpgrade(connection, dataDir);
    Database& db = *started.db;
    const QString expected = BalanceFingerprint(db);

    // b. Every stored balance wrong: each row has to be written again.
    std::vector<Sample> stale;
    bool restored = true;
    for (int i = 0; i < runs; ++i) {
        MarkBalancesUntrusted(db);
        db.Exec(QStringLiteral("UPDATE CustAcc SET RBalance = COALESCE(RBalance, 0) + 10000"));
        db.Exec(
            QStringLiteral("UPDATE DealBalance SET Balance = COALESCE(Balance, 0) + 10000, "
                           "Recovered = COALESCE(Recovered, 0) + 10000, "
                           "LastRecDate = NULL"));
        // Only the balances of customers with a deal are the recomputation's to restore.
        db.Exec(
            QStringLiteral("UPDATE Customers SET Balance = COALESCE(Balance, 0) + 10000 WHERE CID "
                           "IN (SELECT CID FROM Deals)"));
        stale.push_back(Time([&] { RecomputeAllBalances(db); }));
        db.Exec(QStringLiteral("UPDATE SchemaVersion SET BalancesOK=-1"));
        restored = restored && BalanceFingerprint(db) == expected;
    }
    PrintFigure(QStringLiteral("full balance recomputation, stale balances"), stale,
                QStringLiteral("< 8 s at large"));
    if (!restored)
        Say(QStringLiteral("    warning: the recomputation did not restore the balances it started "
                           "from: %1 became %2")
                .arg(expected, BalanceFingerprint(db)));

    // c. Nothing to change: the cost of reading everything once.
    std::vector<Sample> current;
    for (int i = 0; i < runs; ++i) current.push_back(Time([&] { RecomputeAllBalances(db); }));
    PrintFigure(QStringLiteral("full balance recomputation, balances already current"), current);

    // d. What posting a voucher costs on top of its own row.
    std::vector<QPair<qint64, qint64>> deals;
    QSqlQuery all = db.Exec(QStringLiteral("SELECT DLID, CID FROM Deals ORDER BY DLID"));
    while (all.next()) deals.push_back({all.value(0).toLongLong(), all.value(1).toLongLong()});
    std::vector<Sample> one;
    if (!deals.empty()) {
        Rng rng(kDefaultSeed ^ 0xD1D1ULL);
        for (int i = 0; i < kDealSamples; ++i) {
            const auto& d =
                deals[static_cast<size_t>(rng.Between(0, static_cast<int>(deals.size()) - 1))];
            one.push_back(Time([&] { UpdateDealBalance(db, d.first, d.second); }));
        }
        PrintFigure(QStringLiteral("UpdateDealBalance of one deal"), one);
    }
    if (BalanceFingerprint(db) != expected)
        Say(QStringLiteral("    warning: the balances differ from those the full recomputation "
                           "left: %1 became %2")
                .arg(expected, BalanceFingerprint(db)));
}

void RunSqlite(const QString& dir, const SizeProfile& profile, int runs) {
    const QString dataDir = QDir(dir).absolutePath();
    const ConnectionSpec connection = ConnectionSpec::Sqlite(SqliteFileFor(dataDir));
    const QString marker =
        QDir(dataDir).filePath(QStringLiteral("Database/synthetic-business.txt"));
    Say(QStringLiteral("== SQLite, %1 business ==").arg(QLatin1String(profile.name)));
    Prepare(connection, dataDir, profile, true, marker);
    {
        std::unique_ptr<Database> db = Database::Open(connection);
        PrintCounts(*db);
    }
    Say(QStringLiteral("file: %1 (%2 MB)")
            .arg(QDir::toNativeSeparators(connection.sqliteFile))
            .arg(static_cast<double>(QFileInfo(connection.sqliteFile).size()) / (1024.0 * 1024.0),
                 0, 'f', 1));
    Measure(connection, dataDir, runs);
}

void RunPostgres(const QString& url, const QString& dir, const SizeProfile& profile, int runs) {
    ConnectionSpec connection = ConnectionSpec::FromUrl(url);
    const bool ownSchema = connection.schema.isEmpty();
    if (ownSchema)
        connection.schema = QStringLiteral("bench_%1_%2")
                                .arg(QLatin1String(profile.name))
                                .arg(QDateTime::currentMSecsSinceEpoch());
    Say(QStringLiteral("== PostgreSQL %1, schema %2, %3 business ==")
            .arg(connection.Describe(), connection.schema, QLatin1String(profile.name)));
    const QString dataDir = QDir(dir).absolutePath();
    try {
        Prepare(connection, dataDir, profile, !ownSchema, QString());
        {
            std::unique_ptr<Database> db = Database::Open(connection);
            PrintCounts(*db);
        }
        Measure(connection, dataDir, runs);
    } catch (...) {
        if (ownSchema) {
            std::unique_ptr<Database> db = Database::Open(connection);
            db->Exec(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(connection.schema));
        }
        throw;
    }
    if (ownSchema) {
        std::unique_ptr<Database> db = Database::Open(connection);
        db->Exec(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(connection.schema));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the heavy paths of Vantora on a made-up business."));
    parser.addHelpOption();
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("small, medium or large"),
                                        QStringLiteral("size"), QStringLiteral("small"));
    const QCommandLineOption dirOption(
        QStringLiteral("dir"),
        QStringLiteral("data folder; the SQLite file is DIR/Database/Vantora_Data.accdb"),
        QStringLiteral("dir"));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("runs of each measurement"),
                                        QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption pgOption(
        QStringLiteral("postgres"),
        QStringLiteral("also run on PostgreSQL: postgresql://user@host:port/db"),
        QStringLiteral("url"));
    parser.addOptions({sizeOption, dirOption, runsOption, pgOption});
    parser.process(app);

    const std::optional<BusinessSize> size = ParseSize(parser.value(sizeOption));
    bool runsOk = false;
    const int runs = parser.value(runsOption).toInt(&runsOk);
    if (!size || !runsOk || runs < 1) {
        std::fputs(
            "usage: vantora_bench [--size small|medium|large] [--dir DIR] [--runs N] [--postgres "
            "URL]\n",
            stderr);
        return 2;
    }
    const SizeProfile& profile = ProfileFor(*size);
    const QString dir =
        parser.isSet(dirOption)
            ? parser.value(dirOption)
            : QDir::temp().filePath(
                  QStringLiteral("vantora-bench-%1").arg(QLatin1String(profile.name)));
    try {
        RunSqlite(dir, profile, runs);
        if (parser.isSet(pgOption)) RunPostgres(parser.value(pgOption), dir, profile, runs);
    } catch (const DbError& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
