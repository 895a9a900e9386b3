#include "DashboardBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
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

namespace vantora::bench {

bool OpenDashboardAndWait(Database& db, const QString& dataDir, const QDate& today, int timeoutMs) {
    SetSetting(db, 4, QStringLiteral("Valu3"), today.toString(Qt::ISODate));
    RegisterScreens();
    Session session;
    for (const QString& key : AllRightKeys()) session.userRightsSet.insert(key.toUpper());
    session.isLoggedIn = true;
    session.currentUserId = 1;
    AppContext ctx{db, session, dataDir};
    frmMD main(ctx);
    main.AfterLogin();
    main.resize(1600, 1000);
    main.show();
    main.OpenScreen(Target::Dashboard, QString());
    auto* dash = main.findChild<frmMain*>();
    if (!dash) return false;
    dash->SetToday(today);
    // The web views draw in step with a running event loop.
    QEventLoop loop;
    QObject::connect(dash, &frmMain::drawn, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return dash->IsDrawn();
}

namespace {

constexpr char kConnectionVariable[] = "VANTORA_BENCH_CONNECTION";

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

std::optional<double> DashboardInOwnProcess(const ConnectionSpec& connection,
                                            const QString& dataDir, const QDate& today) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kConnectionVariable), ConnectionUrl(connection));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--%1").arg(QLatin1String(kDashboardOnceOption)), QStringLiteral("--dir"),
         dataDir, QStringLiteral("--today"), today.toString(Qt::ISODate)});
    if (!child.waitForFinished(90 * 1000)) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return std::nullopt;
    const QStringList words =
        QString::fromUtf8(child.readAllStandardOutput()).simplified().split(u' ');
    const qsizetype at = words.indexOf(QStringLiteral("dashboard-ms"));
    if (at < 0 || at + 1 >= words.size()) return std::nullopt;
    bool ok = false;
    const double ms = words[at + 1].toDouble(&ok);
    return ok ? std::optional<double>(ms) : std::nullopt;
}

int DashboardOnce(const QString& dataDir, const QDate& today) {
    std::unique_ptr<Database> db =
        Database::Open(ConnectionSpec::FromUrl(qEnvironmentVariable(kConnectionVariable)));
    QElapsedTimer clock;
    clock.start();
    if (!OpenDashboardAndWait(*db, dataDir, today, 60000)) return 1;
    std::printf("dashboard-ms %.1f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    return 0;
}

}  // namespace vantora::bench
