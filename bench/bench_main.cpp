// Times the heavy paths of Vantora on a made-up business of a chosen size: opening and upgrading
// a current database, the customer search as it is typed, the full balance recomputation (with
// stale and with current balances) and its peak memory, posting a voucher, and opening the master
// data screen. Prints figures, a warning when a recomputation does not give back the balances it
// started from, and, with --postgres, a table of both backends side by side.
//
//   vantora_bench [--size small|medium|large] [--dir DIR] [--runs N] [--postgres URL]
//   vantora_bench --compare-routes [--dir DIR] [--postgres URL]

#include <QAbstractItemView>
#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#ifdef Q_OS_UNIX
#include <time.h>
#include <unistd.h>
#endif

#include "DashboardBench.h"
#include "SyntheticBusiness.h"
#include "app/AppContext.h"
#include "app/RightKeys.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "backup/Backup.h"
#include "backup/EngineFiles.h"
#include "backup/ServerDumps.h"
#include "data/Database.h"
#include "data/GridModel.h"
#include "data/Keys.h"
#include "data/Upgrade.h"
#include "deals/Balances.h"
#include "reports/BusinessSummary.h"
#include "reports/CashBook.h"
#include "reports/InstallmentsDue.h"
#include "reports/MonthlyRecovery.h"
#include "reports/ProfitAndLoss.h"
#include "masterdata/Customers.h"
#include "masterdata/frmAdd.h"
#include "recovery/AccountHistory.h"
#include "recovery/DealLines.h"
#include "recovery/RecoveryDeals.h"
#include "recovery/Vouchers.h"
#include "shareholders/DealInvestors.h"
#include "widgets/TypingPause.h"
#include "widgets/WebCompositing.h"

using namespace vantora;
using namespace vantora::bench;

namespace {

// Part of the marker text written beside a SQLite business. Raising it makes Prepare's marker
// check fail, so a business written by an older generator is made again instead of reused.
constexpr int kGeneratorVersion = 6;
// The number of randomly picked deals timed in sections d, e and e3, whatever --runs says. In e3,
// picks that repeat a deal are skipped, so fewer vouchers than this may be saved there.
constexpr int kDealSamples = 200;
// The number of allocations and of investor postings timed in section e2.
constexpr int kInvestorSamples = 20;

// Flushes after every line. The parent process reads a --rebuild-only child's output, and someone
// watching a long run sees each figure as soon as it is printed rather than when the buffer fills.
void Say(const QString& text) {
    std::fputs(qPrintable(text), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The processor time of this process (user and system), which the work of other programs on a
// busy machine does not inflate; a PostgreSQL server's own work is not in it.
double ProcessCpuSeconds() {
#ifdef Q_OS_UNIX
    // CLOCK_PROCESS_CPUTIME_ID counts user and system time of every thread of this process. When
    // the call fails, or on a platform without it, the function falls through to -1, which Time
    // and PrintFigure read as "no CPU figure".
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) == 0)
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
#endif
    return -1;
}

// One timed run. cpu stays -1 when the processor time could not be read before the work began.
struct Sample {
    double wall = 0;
    double cpu = -1;
};

// The median of every figure, per backend, for the table at the end.
struct Figure {
    QString label;
    // Seconds, unless megabytes is set. PrintSideBySide chooses the format by that flag and never
    // mixes the two in one row.
    double value = 0;
    bool megabytes = false;
};
// Median figures keyed by backend name ("SQLite" or "PostgreSQL"). Record appends under
// currentBackend, so RunSqlite and RunPostgres set it before Measure prints anything.
// PrintSideBySide later pairs entries of the two lists by label.
QMap<QString, QList<Figure>> results;
QString currentBackend;

// Called by PrintFigure with the wall-clock median, and directly for the peak memory figure with
// megabytes set.
void Record(const QString& label, double value, bool megabytes = false) {
    results[currentBackend].append({label, value, megabytes});
}

// Resident memory of this process in megabytes: now, and the peak since the last ResetPeak.
double MemoryMb(const char* field) {
    // Linux only: a status line such as "VmRSS:   123456 kB" has the field name cut off, and its
    // first word is parsed and divided by 1024, giving 120.6 MB. Returns -1 when the file cannot
    // be opened or has no such field.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field)))
                       .trimmed()
                       .split(' ')
                       .value(0)
                       .toDouble() /
                   1024.0;
    return -1;
}
void ResetPeak() {
    // On Linux, writing "5" to clear_refs resets the process's peak resident size (VmHWM) to its
    // current size. A later MemoryMb("VmHWM:") then covers only what happened after this call.
    // Nothing is reported if the file cannot be opened.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// Wall time comes from QElapsedTimer in nanoseconds. CPU time is the difference of two
// ProcessCpuSeconds readings and is left at -1 when the first reading failed.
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

// Three bands. Below a millisecond the value is shown in whole microseconds (0.00042 gives "420
// us"). Below a second it is shown in milliseconds with two decimals (0.0375 gives "37.50 ms").
// Otherwise it is shown in seconds with three decimals.
QString FormatSeconds(double s) {
    if (s < 0.001) return QStringLiteral("%1 us").arg(s * 1e6, 0, 'f', 0);
    if (s < 1.0) return QStringLiteral("%1 ms").arg(s * 1e3, 0, 'f', 2);
    return QStringLiteral("%1 s").arg(s, 0, 'f', 3);
}

// Takes its own copy to sort. With an odd count it returns the middle value; with an even count,
// the mean of the two middle ones: {3,1,4,2} sorts to 1,2,3,4 and gives 2.5. It needs at least one
// value, and each caller in this file passes one or more.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The wall-clock median is recorded under the trimmed label, so an indented label such as the
// dashboard's backup line still matches across backends. The CPU median uses only the runs that
// had a CPU reading; if none did, "-" is shown.
void PrintFigure(const QString& label, const std::vector<Sample>& samples,
                 const QString& target = QString()) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Sample& s : samples) {
        wall.push_back(s.wall);
        if (s.cpu >= 0) cpu.push_back(s.cpu);
    }
    // The minimum and maximum are read from the non-empty wall vector, so both iterators point at
    // real elements.
    const auto [low, high] = std::minmax_element(wall.begin(), wall.end());
    Record(label.trimmed(), Median(wall));
    Say(QStringLiteral("  %1 median %2   min %3   max %4   cpu %5   (%6 runs)%7")
            .arg(label, -52)
            .arg(FormatSeconds(Median(wall)), 10)
            .arg(FormatSeconds(*low), 10)
            .arg(FormatSeconds(*high), 10)
            .arg(cpu.empty() ? QStringLiteral("-") : FormatSeconds(Median(cpu)), 10)
            .arg(wall.size())
            .arg(target.isEmpty() ? QString() : QStringLiteral("   target ") + target));
}

// One line of row counts from CountRows in its fixed order, then one line of deal counts grouped
// by status.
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
    // Eight figures in one row: the sum and NULL count of the account lines' running balances, the
    // deal balances' sums and row counts, the customers' balance sum, and the completed deals.
    // Joined as text with '/', so any change in any sum or count makes the fingerprint differ. A
    // NULL sum shows as an empty field.
    QSqlQuery q = db.Exec(QStringLiteral(
        "SELECT (SELECT SUM(RBalance) FROM CustAcc), (SELECT COUNT(*) FROM CustAcc WHERE RBalance "
        "IS NULL), "
        "(SELECT SUM(Balance) FROM DealBalance), (SELECT SUM(Recovered) FROM DealBalance), "
        "(SELECT COUNT(*) FROM DealBalance), (SELECT COUNT(LastRecDate) FROM DealBalance), "
        "(SELECT SUM(Balance) FROM Customers), (SELECT COUNT(*) FROM Deals WHERE Status = 2)"));
    QStringList parts;
    // With no row the fingerprint is an empty string, and it compares equal only to another empty
    // one.
    if (q.next())
        for (int i = 0; i < 8; ++i) parts << q.value(i).toString();
    return parts.join(u'/');
}

// Every stored balance wrong, so that a recomputation has to write each row again.
void SpoilBalances(Database& db) {
    // Marks the balances untrusted before touching them. A run stopped before the recomputation
    // then leaves the BalancesOK mark that Prepare checks for when it reuses the business.
    MarkBalancesUntrusted(db);
    // COALESCE turns a NULL into 10000 as well, so every row differs from its right value and the
    // recomputation must write each one back. The same holds for LastRecDate, cleared below.
    db.Exec(QStringLiteral("UPDATE CustAcc SET RBalance = COALESCE(RBalance, 0) + 10000"));
    db.Exec(
        QStringLiteral("UPDATE DealBalance SET Balance = COALESCE(Balance, 0) + 10000, "
                       "Recovered = COALESCE(Recovered, 0) + 10000, LastRecDate = NULL"));
    // Only the balances of customers with a deal are the recomputation's to restore.
    db.Exec(
        QStringLiteral("UPDATE Customers SET Balance = COALESCE(Balance, 0) + 10000 WHERE CID "
                       "IN (SELECT CID FROM Deals)"));
    // A server tends its tables between writes (autovacuum); rewriting every row a moment before
    // the recomputation leaves them as no working database is.
    if (!db.dialect().IsSqlite()) db.Exec(QStringLiteral("VACUUM CustAcc, DealBalance, Customers"));
}

// The stale recomputation alone, in a process of its own, as the program runs it: prints its time
// and the peak resident memory of the process.
int RebuildOnly(const QString& url) {
    // Opens the database through the same OpenAndUpgrade path the program uses. Being a process of
    // its own, its peak memory reflects only this work and not the parent's earlier sections.
    StartupResult started = OpenAndUpgrade(ConnectionSpec::FromUrl(url), QDir::tempPath());
    std::unique_ptr<Database>& db = started.db;
    SpoilBalances(*db);
    // Resident size before the recomputation. The peak is reset only after the spoiling updates,
    // so VmHWM afterwards covers the recomputation.
    const double before = MemoryMb("VmRSS:");
    ResetPeak();
    QElapsedTimer phase;
    phase.start();
    QString last;
    // Progress messages name their step before the first ':'. Messages of the same step are
    // ignored. On a change, the time since the last change is printed under the previous step's
    // name. For example, "A: 1", "A: 2", "B: 1" prints A's time when B starts. The very first
    // message only restarts the timer.
    const auto progress = [&](const QString& what, int) {
        const QString step = what.section(u':', 0, 0);
        if (step == last) return;
        if (!last.isEmpty())
            Say(QStringLiteral("  %1: %2").arg(last, FormatSeconds(phase.restart() / 1000.0)));
        else
            phase.restart();
        last = step;
    };
    const Sample sample = Time([&] { RecomputeAllBalances(*db, progress); });
    // The last step has no following message to end it, so its time is printed once
    // RecomputeAllBalances returns.
    Say(QStringLiteral("  %1: %2").arg(last, FormatSeconds(phase.restart() / 1000.0)));
    // Writes the same BalancesOK value Prepare and Measure write after each recomputation, so a
    // later Prepare does not find the mark at 0 and recompute again.
    db->Exec(QStringLiteral("UPDATE SchemaVersion SET BalancesOK=-1"));
    // RebuildMemoryInOwnProcess finds the word after "peak-mb" in this line, so those labels and
    // their order are relied on.
    Say(QStringLiteral("rebuild-seconds %1 peak-mb %2 before-mb %3")
            .arg(sample.wall, 0, 'f', 3)
            .arg(MemoryMb("VmHWM:"), 0, 'f', 0)
            .arg(before, 0, 'f', 0));
    return 0;
}

// Runs RebuildOnly in a fresh process; the peak resident memory it reports, or -1.
double RebuildMemoryInOwnProcess(const QString& url) {
    // Starts this same executable with --rebuild-only and the database's address, and waits up to
    // 15 × 60 × 1000 = 900000 ms. On timeout the result is -1. This child spoils and recomputes
    // the very database the parent is measuring.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--rebuild-only"), url});
    if (!child.waitForFinished(15 * 60 * 1000)) return -1;
    // simplified() collapses newlines, so the per-step lines and the final line become one list of
    // words. For "... rebuild-seconds 4.210 peak-mb 183 before-mb 95" the result is 183.
    const QStringList words =
        QString::fromUtf8(child.readAllStandardOutput()).simplified().split(u' ');
    const int at = static_cast<int>(words.indexOf(QStringLiteral("peak-mb")));
    return at >= 0 && at + 1 < words.size() ? words[at + 1].toDouble() : -1;
}

// The data folder and a Backup folder inside it, as RunUpgrade is given them both here and in
// CompareRoutes.
UpgradeOptions OptionsFor(const QString& dataDir) {
    UpgradeOptions options;
    options.dataDir = dataDir;
    options.backupFolder = QDir(dataDir).filePath(QStringLiteral("Backup"));
    return options;
}

// Makes the business, or finds it made by an earlier run. Returns false when it was reused.
bool Prepare(const ConnectionSpec& connection, const QString& dataDir, const SizeProfile& profile,
             bool mayReuse, const QString& markerFile) {
    // Records size, deal count, seed and generator version. The file must match this text exactly
    // for a SQLite business to be reused, so changing any of these forces a new one.
    const QString marker = QStringLiteral("size=%1 deals=%2 seed=%3 generator=%4")
                               .arg(QLatin1String(profile.name))
                               .arg(profile.deals)
                               .arg(kDefaultSeed)
                               .arg(kGeneratorVersion);
    // Reuse needs a non-empty database with a Deals table holding exactly the profile's deal
    // count. When a marker file is given, it must also read back the same text. PostgreSQL passes
    // no marker file, so there only the deal count is checked.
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
    // Deletes the SQLite file with its -wal, -shm and -journal side files, so nothing of an old
    // database is left beside the new one. The marker goes too; since it is written only after
    // generation finishes, a run stopped midway is never reused.
    if (connection.backend == Backend::Sqlite) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(connection.sqliteFile + QLatin1String(suffix));
        if (!markerFile.isEmpty()) QFile::remove(markerFile);
    }
    std::unique_ptr<Database> db = Database::Open(connection);
    // A PostgreSQL database or schema is never emptied here. Anything already in it aborts the run
    // with a DbError.
    if (!db->isEmpty())
        throw DbError(QStringLiteral("%1 is not empty; give another --dir or schema")
                          .arg(connection.Describe()));
    // RunUpgrade creates the schema on the empty database. Any failed step stops the run before
    // generation begins.
    const UpgradeReport created = RunUpgrade(*db, OptionsFor(dataDir));
    if (!created.failed.isEmpty()) throw DbError(created.failed.join(u'\n'));
    Say(QStringLiteral("generating the %1 business (%2 deals) in %3 ...")
            .arg(QLatin1String(profile.name))
            .arg(profile.deals)
            .arg(connection.Describe()));
    // Always the default seed and the bulk route, so every size is the same business, row for row,
    // from run to run.
    const GenerationSummary summary = GenerateBusiness(*db, profile.size);
    Say(QStringLiteral("generation: rows written in %1, closing balance recomputation %2")
            .arg(FormatSeconds(summary.seconds), FormatSeconds(summary.balanceSeconds)));
    // Only PostgreSQL gets ANALYZE after the load; its time is printed but not recorded as a
    // figure.
    if (connection.backend == Backend::Postgres) {
        // A server that has been running a while has its statistics; gather them as autovacuum
        // would.
        const Sample analyze = Time([&] { db->Exec(QStringLiteral("ANALYZE")); });
        Say(QStringLiteral("ANALYZE after loading: %1").arg(FormatSeconds(analyze.wall)));
    }
    // Written last, once generation and ANALYZE have succeeded. An exception before this point
    // leaves no marker behind.
    if (!markerFile.isEmpty()) {
        QFile file(markerFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(marker.toUtf8() + '\n');
    }
    return true;
}

// The address a child process opens the same database by.
QString ConnectionUrl(const ConnectionSpec& c) {
    if (c.backend == Backend::Sqlite) return QUrl::fromLocalFile(c.sqliteFile).toString();
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(c.host);
    url.setPort(c.port);
    url.setUserName(c.user);
    url.setPassword(c.password);
    url.setPath(QLatin1Char('/') + c.databaseName);
    if (!c.schema.isEmpty()) url.setQuery(QStringLiteral("schema=") + c.schema);
    return url.toString();
}

// Sections run in a fixed order. Section b spoils and restores the balances, and c rereads them.
// Sections d through e3 add rows and take them back. The check at the end compares the balances
// with those read just before b, so a section that leaves changes behind shows up there.
void Measure(const ConnectionSpec& connection, const QString& dataDir, int runs) {
    // a. What happens before the login window shows.
    std::vector<Sample> open;
    QStringList upgradeDid;
    // Each run opens and upgrades the already current database in a StartupResult of its own,
    // released at the end of the iteration.
    for (int i = 0; i < runs; ++i) {
        StartupResult started;
        open.push_back(Time([&] { started = OpenAndUpgrade(connection, dataDir); }));
        if (!started.upgrade.failed.isEmpty())
            Say(QStringLiteral("  upgrade failures: ") +
                started.upgrade.failed.join(QStringLiteral("; ")));
        if (started.upgrade.balancesRecomputed)
            Say(QStringLiteral("  note: the upgrade recomputed the balances"));
        // The list of steps the upgrade did is kept from the first run only.
        if (i == 0) upgradeDid = started.upgrade.done;
    }
    PrintFigure(QStringLiteral("open + upgrade of a current database"), open,
                QStringLiteral("< 0.5 s at large"));
    if (!upgradeDid.isEmpty())
        Say(QStringLiteral("    (the upgrade did: ") + upgradeDid.join(QStringLiteral("; ")) +
            u')');

    // This connection serves every later section, including the copies and reports.
    StartupResult started = OpenAndUpgrade(connection, dataDir);
    Database& db = *started.db;
    // Taken after the generator's closing recomputation, or after Prepare's recomputation on
    // reuse; it is the reference for section b and for the final check.
    const QString expected = BalanceFingerprint(db);

    // Customer search as it is typed: the first keystroke, then the later ones.
    {
        GridModel grid;
        std::vector<Sample> first;
        for (int i = 0; i < runs; ++i)
            first.push_back(Time([&] {
                grid.Fill(db,
                          CustomerSearch(db.dialect(), QStringLiteral("a"), StatusFilter::Active));
            }));
        PrintFigure(QStringLiteral("customer search, first keystroke (\"a\")"), first,
                    QStringLiteral("<= 50 ms"));
        std::vector<Sample> later;
        // Four words built up letter by letter, plus a run of digits. That makes 14 texts per run,
        // so this figure is a median over 14 × runs samples.
        const char* const typed[] = {"ah", "ahm", "ahme", "ahmed", "sa",  "san",  "sana",
                                     "03", "030", "0300", "st",    "str", "stre", "street"};
        for (int i = 0; i < runs; ++i)
            for (const char* text : typed)
                later.push_back(Time([&] {
                    grid.Fill(db, CustomerSearch(db.dialect(), QLatin1String(text),
                                                 StatusFilter::Active));
                }));
        PrintFigure(QStringLiteral("customer search, later keystrokes"), later,
                    QStringLiteral("<= 30 ms"));
        std::vector<Sample> all;
        for (int i = 0; i < runs; ++i)
            all.push_back(Time([&] {
                // An empty text with StatusFilter::All fills the grid with every customer, active
                // or not.
                grid.Fill(db, CustomerSearch(db.dialect(), QString(), StatusFilter::All));
            }));
        PrintFigure(QStringLiteral("customer search, empty box (every customer)"), all);
    }

    // b. Every stored balance wrong: each row has to be written again.
    std::vector<Sample> stale;
    bool restored = true;
    // Each run spoils and then recomputes. restored turns false at the first run whose fingerprint
    // differs and stays false.
    for (int i = 0; i < runs; ++i) {
        SpoilBalances(db);
        stale.push_back(Time([&] { RecomputeAllBalances(db); }));
        db.Exec(QStringLiteral("UPDATE SchemaVersion SET BalancesOK=-1"));
        restored = restored && BalanceFingerprint(db) == expected;
    }
    PrintFigure(QStringLiteral("full balance recomputation, stale balances"), stale,
                QStringLiteral("<= 5 s at large"));
    {
        // The child spoils and recomputes this same database once more. A timeout or unreadable
        // output gives -1, which is printed and recorded as such.
        const double highest = RebuildMemoryInOwnProcess(ConnectionUrl(connection));
        Say(QStringLiteral("  %1 %2 MB   (a process of its own, as the program)   target <= 250 MB")
                .arg(QStringLiteral("peak memory during the stale recomputation"), -52)
                .arg(highest, 0, 'f', 0));
        Record(QStringLiteral("peak memory during the stale recomputation"), highest, true);
    }
    if (!restored)
        Say(QStringLiteral("    warning: the recomputation did not restore the balances it started "
                           "from: %1 became %2")
                .arg(expected, BalanceFingerprint(db)));

    // c. Nothing to change: the cost of reading everything once.
    std::vector<Sample> current;
    // The balances are correct after section b, so these runs find nothing to change and only
    // read.
    for (int i = 0; i < runs; ++i) current.push_back(Time([&] { RecomputeAllBalances(db); }));
    PrintFigure(QStringLiteral("full balance recomputation, balances already current"), current);

    // d. What posting a voucher costs on top of its own row.
    std::vector<QPair<qint64, qint64>> deals;
    // Every deal with its customer, in key order, so a seeded pick lands on the same deal each
    // time the bench runs.
    QSqlQuery all = db.Exec(QStringLiteral("SELECT DLID, CID FROM Deals ORDER BY DLID"));
    while (all.next()) deals.push_back({all.value(0).toLongLong(), all.value(1).toLongLong()});
    std::vector<Sample> one;
    if (!deals.empty()) {
        // A fixed seed derived from kDefaultSeed, so the same deals are picked from run to run.
        Rng rng(kDefaultSeed ^ 0xD1D1ULL);
        for (int i = 0; i < kDealSamples; ++i) {
            // Between includes both ends, so 0 to size - 1 covers every index: with 5000 deals, 0
            // through 4999.
            const auto& d =
                deals[static_cast<size_t>(rng.Between(0, static_cast<int>(deals.size()) - 1))];
            one.push_back(Time([&] { UpdateDealBalance(db, d.first, d.second); }));
        }
        PrintFigure(QStringLiteral("UpdateDealBalance of one deal"), one);
    }
    // e. Posting a voucher: its account line and the deal's balances, in one transaction.
    if (!deals.empty()) {
        Rng rng(kDefaultSeed ^ 0xB0B0ULL);
        std::vector<Sample> post;
        std::vector<QPair<qint64, qint64>> posted;
        for (int i = 0; i < kDealSamples; ++i) {
            const auto& d =
                deals[static_cast<size_t>(rng.Between(0, static_cast<int>(deals.size()) - 1))];
            post.push_back(Time([&] {
                // The voucher row and the balance update commit together. Both amounts are 0, so
                // the deal's balances should come out as before.
                Transaction tx(db);
                InsertNumbered(
                    db, QStringLiteral("CustAcc"), QStringLiteral("VNo"),
                    {QStringLiteral("DLID"), QStringLiteral("CID"), QStringLiteral("VDate"),
                     QStringLiteral("Details"), QStringLiteral("AmtDue"), QStringLiteral("AmtRec"),
                     QStringLiteral("PyMID"), QStringLiteral("LOC"), QStringLiteral("UID")},
                    {d.first, d.second, QDateTime::currentDateTime(),
                     QStringLiteral("bench voucher"), 0, 0, 1, 2, 1});
                UpdateDealBalance(db, d.first, d.second);
                tx.Commit();
            }));
            // Remembered, so each touched deal's balance is computed again after the bench lines
            // are gone.
            posted.push_back(d);
        }
        PrintFigure(QStringLiteral("posting a voucher (line + deal balance)"), post);
        // All bench lines are removed by their Details text, then every touched deal is updated
        // again. A deal picked twice is simply updated twice.
        db.Exec(QStringLiteral("DELETE FROM CustAcc WHERE Details = 'bench voucher'"));
        for (const auto& d : posted) UpdateDealBalance(db, d.first, d.second);
    }

    // e2. A deal's financed amount allocated to its share holders, and an installment posted to
    // them (the investors' percentages rebalanced after it), each in a transaction of its own.
    {
        // Active share holders with a profit percentage above zero; the figure's label reports
        // this count.
        const qint64 holders =
            db.Scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM ShareHolders WHERE Status = 1 AND ProfitPct > 0"))
                .toLongLong();
        // Deal numbers a million above the highest existing one. For example, with 5000 at most,
        // the allocations use 1005000 through 1005019. They never share rows with a real deal, and
        // the DLID >= cleanup removes only them.
        const qint64 firstNew =
            db.Scalar(QStringLiteral("SELECT COALESCE(MAX(DLID), 0) FROM Deals")).toLongLong() +
            1000000;
        std::vector<Sample> allocate;
        for (int i = 0; i < kInvestorSamples; ++i)
            allocate.push_back(Time([&] {
                Transaction tx(db);
                // Allocates a financed amount of 100000 to each made-up deal number; no Deals row
                // exists for it.
                AllocateDealInvestors(db, firstNew + i, Money::FromWhole(100000));
                tx.Commit();
            }));
        PrintFigure(
            QStringLiteral("allocating a deal to its investors (%1 share holders)").arg(holders),
            allocate);
        {
            // Both tables are cleared in one transaction, so a failure leaves neither
            // half-cleaned.
            Transaction tx(db);
            db.Exec(QStringLiteral("DELETE FROM DealInvestors WHERE DLID >= ?"), {firstNew});
            db.Exec(QStringLiteral("DELETE FROM DealInvestorLedger WHERE DLID >= ?"), {firstNew});
            tx.Commit();
        }

        struct Terms {
            qint64 deal;
            Money financed, installment;
            int months;
        };
        std::vector<Terms> running;
        // Only running deals whose investor rows number exactly the holder count, so each posting
        // spreads over as many holders as the label says.
        QSqlQuery q = db.Exec(
            QStringLiteral(
                "SELECT D.DLID, D.FinAmt, D.M_Inst, D.Months FROM Deals D WHERE D.Status = 1 "
                "AND (SELECT COUNT(*) FROM DealInvestors I WHERE I.DLID = D.DLID) = ? "
                "ORDER BY D.DLID"),
            {holders});
        while (q.next())
            running.push_back({q.value(0).toLongLong(), Money::FromDb(q.value(1)),
                               Money::FromDb(q.value(2)), q.value(3).toInt()});
        // Releases the open result before the writes below use the same connection.
        q.finish();
        if (!running.empty()) {
            Rng rng(kDefaultSeed ^ 0x5A5AULL);
            std::vector<Sample> post;
            std::vector<Terms> posted;
            for (int i = 0; i < kInvestorSamples; ++i) {
                const Terms& t = running[static_cast<size_t>(
                    rng.Between(0, static_cast<int>(running.size()) - 1))];
                post.push_back(Time([&] {
                    Transaction tx(db);
                    // The deal's own financed amount and installment, with the installment also
                    // passed as the amount posted. The same arguments are used again for the
                    // reversal below.
                    PostRecoveryToInvestors(db, t.deal, t.financed, t.installment, t.months,
                                            t.installment);
                    tx.Commit();
                }));
                posted.push_back(t);
            }
            PrintFigure(
                QStringLiteral("posting a recovery to its deal's investors (%1 share holders)")
                    .arg(holders),
                post);
            // Every posting is reversed with the same arguments, in one transaction. A deal picked
            // twice is reversed twice.
            Transaction tx(db);
            for (const Terms& t : posted)
                ReverseRecoveryFromInvestors(db, t.deal, t.financed, t.installment, t.months,
                                             t.installment);
            tx.Commit();
        }
    }

    // e3. A voucher saved as the recovery screen saves it: its line with the principal and profit
    // beside it, the deal's balances, every investor's ledger row and the rebalanced percentages,
    // in one transaction. Each is taken back afterwards (investors, line, balances), so the
    // business stays as it was.
    {
        struct Open {
            qint64 deal, customer;
            Money financed, installment;
            int months;
        };
        std::vector<Open> open;
        // Running deals whose outstanding balance is above one installment, so a whole installment
        // received stays below what is owed.
        QSqlQuery q = db.Exec(
            QStringLiteral("SELECT D.DLID, D.CID, D.FinAmt, D.M_Inst, D.Months FROM Deals D "
                           "INNER JOIN DealBalance B ON B.DLID = D.DLID AND B.CID = D.CID "
                           "WHERE D.Status = 1 AND B.Balance > D.M_Inst ORDER BY D.DLID"));
        while (q.next())
            open.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(),
                            Money::FromDb(q.value(2)), Money::FromDb(q.value(3)),
                            q.value(4).toInt()});
        q.finish();
        // Counts every active share holder, without the ProfitPct filter used in e2; only this
        // label uses the number.
        const qint64 holders =
            db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ShareHolders WHERE Status = 1"))
                .toLongLong();
        if (!open.empty()) {
            // A session for user 1 holding the single right DLS_REC, which is all this section
            // gives.
            Session session;
            session.currentUserId = 1;
            session.userRightsSet.insert(QStringLiteral("DLS_REC"));
            Rng rng(kDefaultSeed ^ 0x7E7EULL);
            std::vector<Sample> save;
            std::vector<std::pair<Open, qint64>> saved;
            std::vector<qint64> used;
            for (int i = 0; i < kDealSamples; ++i) {
                const Open& d =
                    open[static_cast<size_t>(rng.Between(0, static_cast<int>(open.size()) - 1))];
                // Skips a deal already given a voucher. Each deal then gets at most one, and the
                // cleanup's per-deal reversal undoes exactly one save; as a result, fewer than
                // kDealSamples vouchers may be timed.
                if (std::find(used.begin(), used.end(), d.deal) != used.end()) continue;
                used.push_back(d.deal);
                VoucherInput in;
                in.deal = d.deal;
                in.customer = d.customer;
                in.date = QDate::currentDate();
                // The amounts go in as text, as the screen's boxes hold them: one installment
                // received and no credit.
                in.cashReceived = d.installment.FormatPlain();
                in.amountCredit = QStringLiteral("0");
                in.remarks = QStringLiteral("bench voucher");
                in.payMethod = 1;
                SavedVoucher v;
                // The saved voucher's number is kept, so its account line can be deleted by VNo
                // afterwards.
                save.push_back(Time([&] { v = SaveVoucher(db, session, in); }));
                saved.push_back({d, v.voucher});
            }
            PrintFigure(
                QStringLiteral("saving a voucher with its split and %1 investors").arg(holders),
                save, QStringLiteral("< 5 ms SQLite, < 2x on PostgreSQL"));
            // For each save, in one transaction: the investors' posting is reversed, the account
            // line deleted, and the deal's balances computed again.
            Transaction tx(db);
            for (const auto& [d, voucher] : saved) {
                ReverseRecoveryFromInvestors(db, d.deal, d.financed, d.installment, d.months,
                                             d.installment);
                db.Exec(QStringLiteral("DELETE FROM CustAcc WHERE VNo = ?"), {voucher});
                UpdateDealBalance(db, d.deal, d.customer);
            }
            tx.Commit();
        }
    }

    // e4. What the recovery screen reads: the first page of its deal lists (the running deals; a
    // search by name), selecting a deal (its panel and account lines), the history tab's first page
    // and the transaction tab over its default three months with its totals.
    {
        GridModel grid;
        // The statement is built inside the timed work, so building it counts along with the grid
        // fill; each page is timed runs times.
        const auto page = [&](const QString& label, const std::function<Statement()>& statement) {
            std::vector<Sample> samples;
            for (int i = 0; i < runs; ++i)
                samples.push_back(Time([&] { grid.Fill(db, statement()); }));
            PrintFigure(label, samples);
        };
        page(QStringLiteral("recovery: running deals, first page"), [&] {
            return RecoveryDealList(db.dialect(), RecoveryDealOption::Running, QString());
        });
        page(QStringLiteral("recovery: running deals found by \"ahmed\""), [&] {
            return RecoveryDealList(db.dialect(), RecoveryDealOption::Running,
                                    QStringLiteral("ahmed"));
        });
        // Each run selects a different deal, going down from the highest number: lastDeal,
        // lastDeal - 1, and so on.
        const qint64 lastDeal =
            db.Scalar(QStringLiteral("SELECT MAX(DLID) FROM Deals")).toLongLong();
        std::vector<Sample> select;
        for (int i = 0; i < runs; ++i)
            select.push_back(Time([&] {
                LoadRecoveryPanel(db, lastDeal - i);
                grid.Fill(db, DealAccountLines(db.dialect(), lastDeal - i));
            }));
        PrintFigure(QStringLiteral("recovery: selecting a deal (panel and lines)"), select);
        page(QStringLiteral("history: every deal with its totals, first page"),
             [&] { return DealHistoryList(db.dialect(), HistoryStatus::All, QString()); });
        // The made-up books end on SyntheticToday, so the three months before it hold
        // transactions; TransactionRangeStart gives the screen's default start.
        const QDate to = SyntheticToday();
        page(QStringLiteral("transactions of three months, first page"),
             [&] { return TransactionList(db, TransactionRangeStart(to), to); });
        std::vector<Sample> totals;
        for (int i = 0; i < runs; ++i)
            totals.push_back(
                Time([&] { LoadTransactionTotals(db, TransactionRangeStart(to), to); }));
        PrintFigure(QStringLiteral("transactions of three months, totals"), totals);
    }

    // f. Opening the master data screen (offscreen unless QT_QPA_PLATFORM names another).
    {
        // Every right key, upper-cased, as the session's right set holds them.
        Session session;
        for (const QString& key : AllRightKeys()) session.userRightsSet.insert(key.toUpper());
        session.isLoggedIn = true;
        session.currentUserId = 1;
        AppContext ctx{db, session, dataDir};
        std::vector<Sample> open;
        double grew = 0;
        for (int i = 0; i < runs; ++i) {
            const double before = MemoryMb("VmRSS:");
            // A new screen each run, destroyed at the end of the iteration. Memory growth is read
            // after it has shown and processed its events, and the largest growth over the runs is
            // reported.
            std::unique_ptr<frmAdd> screen;
            open.push_back(Time([&] {
                screen = std::make_unique<frmAdd>(ctx);
                screen->show();
                QCoreApplication::processEvents();
            }));
            grew = std::max(grew, MemoryMb("VmRSS:") - before);
        }
        PrintFigure(QStringLiteral("opening Master Data"), open, QStringLiteral("<= 150 ms"));
        Say(QStringLiteral("    (resident memory grew by up to %1 MB while it opened)")
                .arg(grew, 0, 'f', 0));

        // g. A key typed into the customers' search box after a pause, until the window has
        // drawn the rows it found: what a user waits for (a real window under an X server).
        frmAdd screen(ctx);
        // A screen kept alive for section g, with its events processed once so its widgets exist
        // before they are looked up.
        screen.show();
        QCoreApplication::processEvents();
        // Found by object name. If either widget is missing, section g prints nothing.
        auto* box = screen.findChild<QLineEdit*>(QStringLiteral("txtCSearch"));
        auto* grid = screen.findChild<QAbstractItemView*>(QStringLiteral("MSCst"));
        if (box && grid) {
            std::vector<Sample> keyed;
            // At least five runs, even with --runs below five.
            for (int i = 0; i < std::max(runs, 5); ++i) {
                box->clear();
                QElapsedTimer pause;
                pause.start();
                while (pause.elapsed() < 2 * kTypingPauseMs) QCoreApplication::processEvents();
                box->setFocus();
                keyed.push_back(Time([&] {
                    // The key's press and release are sent straight to the box. The grid's
                    // viewport is then repainted synchronously, and pending events are processed
                    // inside the timing.
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                    QStringLiteral("a"));
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier,
                                      QStringLiteral("a"));
                    QCoreApplication::sendEvent(box, &press);
                    QCoreApplication::sendEvent(box, &release);
                    grid->viewport()->repaint();
                    QCoreApplication::processEvents();
                }));
            }
            PrintFigure(QStringLiteral("customer search, first keystroke drawn in the window (%1)")
                            .arg(QGuiApplication::platformName()),
                        keyed, QStringLiteral("<= 50 ms"));
        }
    }

    // h. The daily backup while the program runs: the copy, the check of the copy, and the whole
    // backup as the menu runs it (copy, check, dating), into a folder of its own.
    {
        // A folder of its own under the data folder. QTemporaryDir removes it with everything in
        // it when it goes out of scope.
        QTemporaryDir folder(QDir(dataDir).filePath(QStringLiteral("bench-backup-XXXXXX")));
        const QString copy = QDir(folder.path()).filePath(QStringLiteral("copy.accdb"));
        // At most three backup runs, even with more --runs.
        const int backupRuns = std::min(runs, 3);
        const bool embedded = connection.backend == Backend::Sqlite;
        std::vector<Sample> copying;
        std::vector<Sample> checking;
        std::vector<Sample> whole;
        QString problems;
        for (int i = 0; i < backupRuns; ++i) {
            copying.push_back(Time([&] {
                if (embedded) {
                    // SQLite: an online copy of the live file, waiting up to the connection's busy
                    // timeout, with no progress callback.
                    CopyLiveDatabase(connection.sqliteFile, copy, connection.busyTimeoutMs, ProgressFn());
                } else {
                    // PostgreSQL: a dump of the working schema written to the same path, despite
                    // its file name.
                    DumpSchema(connection, WorkingSchema(db), copy);
                }
            }));
            // Overwritten each run, so only the last run's check results are reported below.
            checking.push_back(Time([&] { problems = embedded ? IntegrityProblems(copy) : DumpProblems(copy); }));
            whole.push_back(Time([&] {
                BackupRequest request;
                request.folder = folder.path();
                // The whole backup as the menu runs it, into the same temporary folder.
                Data_Backup(db, request);
            }));
        }
        // The size of the copy left by the last run.
        Say(QStringLiteral("  (backup file: %1 MB)")
                .arg(static_cast<double>(QFileInfo(copy).size()) / (1024.0 * 1024.0), 0, 'f', 1));
        PrintFigure(embedded ? QStringLiteral("backup: the copy (online backup)") : QStringLiteral("backup: the copy (pg_dump)"),
                    copying);
        PrintFigure(embedded ? QStringLiteral("backup: integrity check of the copy")
                             : QStringLiteral("backup: the copy read through (pg_restore)"),
                    checking);
        PrintFigure(QStringLiteral("backup: copy, check and dating, as the menu runs it"), whole,
                    QStringLiteral("< 1 s at large"));
        if (!problems.isEmpty()) Say(QStringLiteral("    warning: the copy failed its check: ") + problems);
    }

    // i. The reports of the business's last day: the installment due list, the monthly recovery of
    // a year, and the dashboard after the login, drawn with its charts and due payments.
    {
        const QDate today = SyntheticToday();
        size_t dueRows = 0;
        std::vector<Sample> due;
        for (int i = 0; i < runs; ++i)
            due.push_back(Time([&] { dueRows = BuildDefaultReport(db, today).size(); }));
        PrintFigure(QStringLiteral("installment due list (%1 deals behind)").arg(dueRows), due,
                    QStringLiteral("< 0.75 s at large"));
        std::vector<Sample> monthly;
        for (int i = 0; i < runs; ++i)
            monthly.push_back(Time([&] { BuildMonthlyRecovery(db, today.addYears(-1).addDays(1), today); }));
        PrintFigure(QStringLiteral("monthly recovery of a year"), monthly, QStringLiteral("< 1.2 s at large"));
        // Each run in a program of its own, as after a login: the web engine starts cold, and no
        // page of an earlier run is still being drawn.
        // On the day's first login the daily backup is made behind the dashboard as it draws.
        std::vector<Sample> dashboard, firstOfDay, backupBehind;
        bool drawn = true;
        // Each run starts two child processes: a later login, then the day's first. drawn turns
        // false if either failed or the first login made no backup; milliseconds become seconds,
        // with no CPU figure.
        for (int i = 0; i < runs; ++i) {
            const std::optional<DashboardTimes> later =
                DashboardInOwnProcess(connection, dataDir, today, false);
            const std::optional<DashboardTimes> first =
                DashboardInOwnProcess(connection, dataDir, today, true);
            drawn = drawn && later && first && first->backupMs >= 0;
            if (later) dashboard.push_back(Sample{later->drawnMs / 1000.0, -1});
            if (first) firstOfDay.push_back(Sample{first->drawnMs / 1000.0, -1});
            if (first && first->backupMs >= 0) backupBehind.push_back(Sample{first->backupMs / 1000.0, -1});
        }
        const QString platform = QGuiApplication::platformName();
        if (!dashboard.empty())
            PrintFigure(QStringLiteral("dashboard drawn after the login (%1)").arg(platform), dashboard,
                        QStringLiteral("< 1.5 s at large"));
        if (!firstOfDay.empty())
            PrintFigure(QStringLiteral("dashboard drawn after the day's first login (%1)").arg(platform),
                        firstOfDay, QStringLiteral("< 1.5 s at large"));
        if (!backupBehind.empty())
            PrintFigure(QStringLiteral("  its daily backup made behind it, from the login"), backupBehind);
        if (!drawn) Say(QStringLiteral("    warning: a dashboard was not drawn, or its backup not made"));
    }

    // j. The money books of the business's last month: the cash book as its screen opens (the
    // heads, then the first page of the grid) and read whole with its totals, as its report reads
    // it; profit and loss with its figures; the business summary.
    {
        const QDate today = SyntheticToday();
        // The whole calendar month of the last day. Its end is the day before month.next, and the
        // heads start empty.
        const DayRange month = MonthOf(today);
        CashBookCriteria criteria{month.first, month.next.addDays(-1), {}, {}};
        std::vector<Sample> heads;
        for (int i = 0; i < runs; ++i)
            heads.push_back(Time([&] { criteria.heads = CashBookHeads(db); }));
        PrintFigure(QStringLiteral("cash book: the heads with any movement (%1)").arg(criteria.heads.size()),
                    heads);
        std::vector<Sample> page;
        GridModel grid;
        for (int i = 0; i < runs; ++i)
            page.push_back(Time([&] { grid.Fill(db, CashBookList(db.dialect(), criteria)); }));
        PrintFigure(QStringLiteral("cash book for a month, first page of the grid"), page);
        size_t rows = 0;
        // Totals from the last run, printed below in whole units.
        CashBookTotals totals;
        std::vector<Sample> book;
        for (int i = 0; i < runs; ++i)
            book.push_back(Time([&] {
                const std::vector<CashBookLine> lines = ReadCashBook(db, criteria);
                rows = lines.size();
                totals = CashBookTotalsOf(lines);
            }));
        PrintFigure(QStringLiteral("cash book for a month (%1 rows read whole, and totals)").arg(rows), book,
                    QStringLiteral("< 250 ms at large"));
        Say(QStringLiteral("    (cash in %1, cash out %2)").arg(totals.cashIn.FormatWhole(), totals.cashOut.FormatWhole()));
        size_t lines = 0;
        std::vector<Sample> profit;
        for (int i = 0; i < runs; ++i)
            profit.push_back(Time([&] {
                // The line count is taken from the first call. The figures' result is not kept;
                // the call is there only to be timed.
                lines = ReadProfitAndLoss(db, month.first, month.next.addDays(-1)).size();
                ProfitAndLossFigures(db, month.first, month.next.addDays(-1));
            }));
        PrintFigure(QStringLiteral("profit and loss for a month (%1 lines, and figures)").arg(lines), profit);
        std::vector<Sample> summary;
        for (int i = 0; i < runs; ++i) summary.push_back(Time([&] { ComputeBusinessSummary(db, today); }));
        PrintFigure(QStringLiteral("business summary (fourteen figures)"), summary);
    }

    // Sections d through e3 take their rows back, so the balances should still match those read
    // before section b.
    if (BalanceFingerprint(db) != expected)
        Say(QStringLiteral("    warning: the balances differ from those the full recomputation "
                           "left: %1 became %2")
                .arg(expected, BalanceFingerprint(db)));
}

// The SQLite file under the data folder and the marker in its Database folder, so a later run with
// the same --dir can reuse the business.
void RunSqlite(const QString& dir, const SizeProfile& profile, int runs) {
    const QString dataDir = QDir(dir).absolutePath();
    const ConnectionSpec connection = ConnectionSpec::Sqlite(SqliteFileFor(dataDir));
    const QString marker =
        QDir(dataDir).filePath(QStringLiteral("Database/synthetic-business.txt"));
    Say(QStringLiteral("== SQLite, %1 business ==").arg(QLatin1String(profile.name)));
    currentBackend = QStringLiteral("SQLite");
    // Whether the business was made or reused does not change what follows.
    Prepare(connection, dataDir, profile, true, marker);
    {
        // Opened in a scope of its own, so this connection is released before Measure opens its
        // own.
        std::unique_ptr<Database> db = Database::Open(connection);
        PrintCounts(*db);
    }
    Say(QStringLiteral("file: %1 (%2 MB)")
            .arg(QDir::toNativeSeparators(connection.sqliteFile))
            .arg(static_cast<double>(QFileInfo(connection.sqliteFile).size()) / (1024.0 * 1024.0),
                 0, 'f', 1));
    Measure(connection, dataDir, runs);
}

// Without a schema in the URL, a schema named bench_<size>_<milliseconds> is made for this run and
// dropped afterwards. With one given, it may be reused and is left in place.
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
    currentBackend = QStringLiteral("PostgreSQL");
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

// The small business made twice on fresh databases, once in bulk and once through the routines
// (every installment through the voucher save), and every row of both compared. Returns 0 when
// they are the same.
int CompareRoutes(const QString& dir, const QString& postgresUrl) {
    // Always the small business. Pairs are added two at a time, bulk then routines, and compared
    // two at a time below.
    const SizeProfile& profile = ProfileFor(BusinessSize::Small);
    QList<QPair<QString, ConnectionSpec>> pairs;
    for (const char* route : {"bulk", "routines"}) {
        const QString dataDir =
            QDir(dir).filePath(QStringLiteral("compare-%1").arg(QLatin1String(route)));
        // Earlier comparison folders are removed, so RunUpgrade starts on fresh files.
        QDir(dataDir).removeRecursively();
        pairs.append({dataDir, ConnectionSpec::Sqlite(SqliteFileFor(dataDir))});
    }
    if (!postgresUrl.isEmpty()) {
        for (const char* route : {"bulk", "routines"}) {
            ConnectionSpec c = ConnectionSpec::FromUrl(postgresUrl);
            // A schema per route with the current milliseconds in its name, so the two routes
            // never share one.
            c.schema = QStringLiteral("compare_%1_%2")
                           .arg(QLatin1String(route))
                           .arg(QDateTime::currentMSecsSinceEpoch());
            // Both PostgreSQL routes share one data folder; only their schemas differ.
            pairs.append({QDir(dir).filePath(QStringLiteral("compare-pg")), c});
        }
    }
    int status = 0;
    for (int i = 0; i < pairs.size(); i += 2) {
        QStringList dumps[2];
        for (int r = 0; r < 2; ++r) {
            const auto& [dataDir, connection] = pairs[i + r];
            std::unique_ptr<Database> db = Database::Open(connection);
            const UpgradeReport created = RunUpgrade(*db, OptionsFor(dataDir));
            if (!created.failed.isEmpty()) throw DbError(created.failed.join(u'\n'));
            const Sample made = Time([&] {
                GenerateBusiness(*db, profile.size, kDefaultSeed,
                                 r == 0 ? HistoryRoute::Bulk : HistoryRoute::Routines);
            });
            Say(QStringLiteral("  %1, %2: the %3 business written %4 in %5")
                    .arg(connection.backend == Backend::Sqlite ? QStringLiteral("SQLite")
                                                               : QStringLiteral("PostgreSQL"),
                         connection.Describe(), QLatin1String(profile.name),
                         r == 0
                             ? QStringLiteral("in bulk")
                             : QStringLiteral("through the routines (vouchers saved one by one)"),
                         FormatSeconds(made.wall)));
            dumps[r] = DumpHistory(*db);
            // PostgreSQL schemas are dropped once dumped, but the SQLite folders stay until the
            // next comparison removes them.
            if (connection.backend == Backend::Postgres)
                db->Exec(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(connection.schema));
        }
        // QStringList equality compares row by row in order, so equal lists mean every dumped row
        // matches.
        if (dumps[0] == dumps[1]) {
            Say(QStringLiteral("  identical: %1 rows of deals, account lines, balances, customers, "
                               "share holders, capital, investors, ledger and totals")
                    .arg(dumps[0].size()));
            continue;
        }
        status = 1;
        Say(QStringLiteral("  DIFFERENT: %1 rows in bulk, %2 through the routines")
                .arg(dumps[0].size())
                .arg(dumps[1].size()));
        int shown = 0;
        // Shows up to ten positions that differ. value(k) gives an empty string past the end of
        // the shorter list, so its missing rows show as empty.
        for (int k = 0; k < std::max(dumps[0].size(), dumps[1].size()) && shown < 10; ++k) {
            if (dumps[0].value(k) == dumps[1].value(k)) continue;
            Say(QStringLiteral("    bulk:     ") + dumps[0].value(k));
            Say(QStringLiteral("    routines: ") + dumps[1].value(k));
            ++shown;
        }
    }
    // 1 when any pair differed, else 0; main returns it as the exit status.
    return status;
}

// Both backends side by side, with the ratio of PostgreSQL to SQLite.
void PrintSideBySide() {
    // Prints nothing unless both backends recorded figures, as when --postgres was given.
    const QList<Figure> lite = results.value(QStringLiteral("SQLite"));
    const QList<Figure> pg = results.value(QStringLiteral("PostgreSQL"));
    if (lite.isEmpty() || pg.isEmpty()) return;
    auto text = [](const Figure& f) {
        return f.megabytes ? QStringLiteral("%1 MB").arg(f.value, 0, 'f', 0)
                           : FormatSeconds(f.value);
    };
    Say(QStringLiteral("== side by side (medians) =="));
    Say(QStringLiteral("  %1 %2 %3 %4")
            .arg(QStringLiteral("job"), -52)
            .arg(QStringLiteral("SQLite"), 12)
            .arg(QStringLiteral("PostgreSQL"), 12)
            .arg(QStringLiteral("PG/SQLite"), 10));
    // Pairs figures by label, in SQLite's order. The ratio divides PostgreSQL by SQLite: 0.012 s
    // against 0.006 s gives "2.00x". A SQLite value of 0 or below, such as a failed memory
    // reading, gives "-".
    for (const Figure& l : lite) {
        for (const Figure& p : pg) {
            if (p.label != l.label) continue;
            Say(QStringLiteral("  %1 %2 %3 %4")
                    .arg(l.label, -52)
                    .arg(text(l), 12)
                    .arg(text(p), 12)
                    .arg(l.value > 0 ? QStringLiteral("%1x").arg(p.value / l.value, 0, 'f', 2)
                                     : QStringLiteral("-"),
                         10));
        }
    }
}

}  // namespace

// Modes are checked in order (--dashboard-once, --rebuild-only, --compare-routes, then the normal
// run), and each returns, so only the first one set takes effect. Exit codes are 0 when all went
// well, 1 for a database error or differing routes, and 2 for bad usage.
int main(int argc, char** argv) {
    // The master data screen is opened without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The dashboard's web views share their contexts; as root the web engine runs only without
    // its sandbox.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    // Only when running as root and the variable is not already set; it must be in place before
    // QApplication is constructed.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    // Constructed after the environment is set, since the platform plugin is chosen at
    // construction.
    QApplication app(argc, argv);
    // The web views reach the screen as the program's do.
    ChooseWebCompositing();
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
    const QCommandLineOption rebuildOption(
        QStringLiteral("rebuild-only"),
        QStringLiteral(
            "only the stale recomputation of the database at the address, in this process"),
        QStringLiteral("url"));
    const QCommandLineOption compareOption(
        QStringLiteral("compare-routes"),
        QStringLiteral("make the small business in bulk and through the routines (every "
                       "installment through the voucher save), on SQLite and with --postgres also "
                       "on PostgreSQL, and compare every row"));
    const QCommandLineOption dashboardOption(
        QLatin1String(kDashboardOnceOption),
        QStringLiteral("only open the dashboard once, on the database named in the environment, "
                       "and print the milliseconds it took (used by the bench itself)"));
    const QCommandLineOption todayOption(QStringLiteral("today"),
                                         QStringLiteral("the day the dashboard looks at"),
                                         QStringLiteral("yyyy-mm-dd"));
    const QCommandLineOption firstOfDayOption(
        QLatin1String(kFirstOfDayOption),
        QStringLiteral("with --dashboard-once: the login is the day's first, with its backup"));
    parser.addOptions({sizeOption, dirOption, runsOption, pgOption, rebuildOption, compareOption,
                       dashboardOption, todayOption, firstOfDayOption});
    parser.process(app);
    // Uses --dir and --today. A missing or malformed date gives an invalid QDate to DashboardOnce.
    if (parser.isSet(dashboardOption)) {
        try {
            return DashboardOnce(parser.value(dirOption),
                                 QDate::fromString(parser.value(todayOption), Qt::ISODate),
                                 parser.isSet(firstOfDayOption));
        } catch (const DbError& e) {
            std::fprintf(stderr, "database error: %s\n", qPrintable(e.text()));
            return 1;
        }
    }
    if (parser.isSet(rebuildOption)) {
        try {
            return RebuildOnly(parser.value(rebuildOption));
        } catch (const DbError& e) {
            std::fprintf(stderr, "database error: %s\n", qPrintable(e.text()));
            return 1;
        }
    }

    if (parser.isSet(compareOption)) {
        try {
            return CompareRoutes(
                parser.isSet(dirOption)
                    ? parser.value(dirOption)
                    : QDir::temp().filePath(QStringLiteral("vantora-bench-routes")),
                parser.value(pgOption));
        } catch (const DbError& e) {
            std::fprintf(stderr, "database error: %s\n", qPrintable(e.text()));
            return 1;
        }
    }

    // The size must name a profile, and --runs must parse as a whole number of at least 1;
    // otherwise the usage line is printed and the exit status is 2.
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
    // Without --dir, a folder per size under the temporary directory. It is reused across
    // invocations, so the generated business can be reused too.
    const QString dir =
        parser.isSet(dirOption)
            ? parser.value(dirOption)
            : QDir::temp().filePath(
                  QStringLiteral("vantora-bench-%1").arg(QLatin1String(profile.name)));
    try {
        // SQLite always runs first, and PostgreSQL only with --postgres. The side-by-side table
        // prints only when both recorded figures.
        RunSqlite(dir, profile, runs);
        if (parser.isSet(pgOption)) RunPostgres(parser.value(pgOption), dir, profile, runs);
        PrintSideBySide();
    } catch (const DbError& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
