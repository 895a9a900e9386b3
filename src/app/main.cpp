#include <QApplication>
#include <QCommandLineParser>

#include "app/AppFlow.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/StartupReport.h"
#include "widgets/Messages.h"

int main(int argc, char* argv[]) {
    // The dashboard's web views share their drawing contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantora"));
    QApplication::setApplicationVersion(QStringLiteral(VANTORA_VERSION));
    // The program ends from its own Exit, Close and X; windows come and go before the main one.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Installment sales, share holders and books for a small business."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Folder that holds the data."), QStringLiteral("folder"));
    QCommandLineOption database(QStringLiteral("database"),
                                QStringLiteral("PostgreSQL database to use instead of the embedded file: postgresql://user@host/db"),
                                QStringLiteral("url"));
    QCommandLineOption report(QStringLiteral("upgrade-report"), QStringLiteral("Say in a window what the start did to the database."));
    parser.addOption(dataDir);
    parser.addOption(database);
    parser.addOption(report);
    parser.process(app);

    vantora::StartupResult start;
    vantora::ConnectionSpec connection;
    const QString dir = vantora::ResolveDataDir(parser.value(dataDir));
    try {
        connection = vantora::ChooseConnection(parser.value(database), dir);
        start = vantora::OpenAndUpgrade(connection, dir);
    } catch (const vantora::DbError& e) {
        vantora::Messages::Error(nullptr, QStringLiteral("Database"), e.text());
        return 1;
    }
    // A new or upgraded database, or a step that failed, is reported before the login.
    const vantora::UpgradeReport& upgrade = start.upgrade;
    if (parser.isSet(report) || upgrade.createdNew || upgrade.versionBefore < upgrade.versionAfter || !upgrade.failed.isEmpty()) {
        vantora::StartupReport window(connection.Describe(), upgrade);
        window.exec();
    }

    vantora::Session session;
    vantora::AppContext ctx{*start.db, session, dir};
    vantora::RegisterScreens();
    vantora::AppFlow flow(ctx);
    QObject::connect(&flow, &vantora::AppFlow::finished, &app, &QApplication::quit);
    if (!flow.Start()) return 0;
    return app.exec();
}
