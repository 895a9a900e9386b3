/*
 * Times how long the dashboard takes to appear after a login, in a fresh copy of this program so
 * the web engine starts cold. DashboardInOwnProcess runs the executable again with the
 * dashboard-once option and passes the connection in an environment variable, then reads the
 * figures the child prints on standard output. DashboardOnce is the child's side: it opens the
 * database and calls OpenDashboardAndWait, which logs in on a main window and waits for the drawn
 * signal and, on a day's first login, for the background backup. Setting 4's Valu3 and Valu2
 * decide whether the login counts as the day's first and where its backup goes.
 */
#include "DashboardBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>
#include <memory>

#include "app/AppContext.h"
#include "app/RightKeys.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/frmMD.h"
#include "dashboard/frmMain.h"
#include "data/Database.h"
#include "data/Settings.h"
#include "widgets/LongJob.h"

namespace vantora::bench {

bool OpenDashboardAndWait(Database& db, const QString& dataDir, const QDate& today, int timeoutMs,
                          const QString& backupFolder, double* backupMs, double* drawnMs) {
    const bool firstOfDay = !backupFolder.isEmpty();
    // A first login is staged by storing the day before today in Valu3; any other run stores today
    // itself.
    SetSetting(db, 4, QStringLiteral("Valu3"),
               (firstOfDay ? today.addDays(-1) : today).toString(Qt::ISODate));
    // Kept so the backup folder setting can be put back after the run.
    const QString folderBefore = SettingText(db, 4, QStringLiteral("Valu2"));
    if (firstOfDay) SetSetting(db, 4, QStringLiteral("Valu2"), backupFolder);
    // Timing starts before the screens are registered, so both figures include building the main
    // window.
    QElapsedTimer clock;
    clock.start();
    RegisterScreens();
    Session session;
    // The session runs as user 1 and holds every right key upper-cased, so no part of the
    // dashboard is withheld.
    for (const QString& key : AllRightKeys()) session.userRightsSet.insert(key.toUpper());
    session.isLoggedIn = true;
    session.currentUserId = 1;
    AppContext ctx{db, session, dataDir};
    frmMD main(ctx);
    main.AfterLogin();
    main.resize(1600, 1000);
    main.show();
    main.OpenScreen(Target::Dashboard, QString());
    // The dashboard form is looked up among the main window's children; without it there is
    // nothing to wait on.
    auto* dash = main.findChild<frmMain*>();
    if (!dash) return false;
    dash->SetToday(today);
    // The web views draw in step with a running event loop.
    QEventLoop loop;
    // Whichever comes first, the drawn signal or the timeout, ends the loop; IsDrawn below tells
    // the two apart.
    QObject::connect(dash, &frmMain::drawn, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    const bool drawn = dash->IsDrawn();
    if (drawnMs) *drawnMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (firstOfDay) {
        // The backup goes on behind the dashboard; the program waits for it before it ends.
        while (LongJob::Running() && clock.elapsed() < 10 * 60 * 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Read from the same clock, so backupMs includes the time the dashboard took.
        if (backupMs) *backupMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        SetSetting(db, 4, QStringLiteral("Valu2"), folderBefore);
    }
    return drawn;
}

namespace {

constexpr char kConnectionVariable[] = "VANTORA_BENCH_CONNECTION";

// Builds the URL that DashboardOnce turns back into a connection: a file URL for SQLite, otherwise
// a postgresql URL with user, host, port and database path, adding the password and schema only
// when they are set.
QString ConnectionUrl(const ConnectionSpec& connection) {
    if (connection.backend == Backend::Sqlite)
        return QUrl::fromLocalFile(connection.sqliteFile).toString();
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(connection.host);
    url.setPort(connection.port);
    url.setUserName(connection.user);
    if (!connection.password.isEmpty()) url.setPassword(connection.password);
    url.setPath(u'/' + connection.databaseName);
    if (!connection.schema.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("schema"), connection.schema);
        url.setQuery(query);
    }
    return url.toString();
}

}  // namespace

std::optional<DashboardTimes> DashboardInOwnProcess(const ConnectionSpec& connection,
                                                    const QString& dataDir, const QDate& today,
                                                    bool firstOfDay) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kConnectionVariable), ConnectionUrl(connection));
    child.setProcessEnvironment(environment);
    // Standard error passes straight through to this process; only standard output is captured for
    // the figures.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--%1").arg(QLatin1String(kDashboardOnceOption)),
                          QStringLiteral("--dir"), dataDir, QStringLiteral("--today"),
                          today.toString(Qt::ISODate)};
    if (firstOfDay) arguments << QStringLiteral("--%1").arg(QLatin1String(kFirstOfDayOption));
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // Eleven minutes is longer than the child's own limits, 60 seconds for the dashboard and 10
    // minutes on its clock for the backup; a child that runs past it is killed and then reaped.
    if (!child.waitForFinished(11 * 60 * 1000)) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return std::nullopt;
    // Example: output of dashboard-ms 812.4 and backup-ms 4031.0 on two lines becomes one
    // space-separated word list, and each figure is the word right after its name.
    const QStringList words =
        QString::fromUtf8(child.readAllStandardOutput()).simplified().split(u' ');
    const auto figure = [&words](const char* name) -> std::optional<double> {
        const qsizetype at = words.indexOf(QLatin1String(name));
        if (at < 0 || at + 1 >= words.size()) return std::nullopt;
        bool ok = false;
        const double value = words[at + 1].toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    };
    const std::optional<double> drawn = figure("dashboard-ms");
    if (!drawn) return std::nullopt;
    DashboardTimes times;
    times.drawnMs = *drawn;
    // A missing backup figure leaves -1, as on a login that is not the day's first.
    times.backupMs = figure("backup-ms").value_or(-1);
    return times;
}

int DashboardOnce(const QString& dataDir, const QDate& today, bool firstOfDay) {
    std::unique_ptr<Database> db =
        Database::Open(ConnectionSpec::FromUrl(qEnvironmentVariable(kConnectionVariable)));
    // The backups go into a temporary folder that is removed when this function returns.
    QTemporaryDir backups;
    double backupMs = -1;
    double drawnMs = -1;
    const bool drawn = OpenDashboardAndWait(
        *db, dataDir, today, 60000, firstOfDay ? backups.path() : QString(), &backupMs, &drawnMs);
    if (!drawn) return 1;
    std::printf("dashboard-ms %.1f\n", drawnMs);
    if (firstOfDay) std::printf("backup-ms %.1f\n", backupMs);
    return 0;
}

}  // namespace vantora::bench
