#include <QApplication>
#include <QCommandLineParser>

#include "app/AppFlow.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/StartupReport.h"
#include "widgets/Icons.h"
#include "widgets/Messages.h"
#include "widgets/WebCompositing.h"

namespace {

// The command line: the program's own options besides Help and Version.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption dataDir{QStringLiteral("data-dir"),
                               QStringLiteral("Folder that holds the data."),
                               QStringLiteral("folder")};
    QCommandLineOption database{
        QStringLiteral("database"),
        QStringLiteral(
            "PostgreSQL database to use instead of the embedded file: postgresql://user@host/db"),
        QStringLiteral("url")};
    QCommandLineOption report{
        QStringLiteral("upgrade-report"),
        QStringLiteral("Say in a window what the start did to the database.")};

    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("Installment sales, share holders and books for a small business."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(dataDir);
        parser.addOption(database);
        parser.addOption(report);
    }
};

// --help and --version are answered (and the program ends) before any window system is touched,
// so that they work without a display.
void AnswerHelpAndVersion(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTORA_VERSION));
    CommandLine line;
    line.parser.parse(QCoreApplication::arguments());
    if (line.parser.isSet(QStringLiteral("help")) || line.parser.isSet(QStringLiteral("version")))
        line.parser.process(app);  // prints and ends the program
}

}  // namespace

int main(int argc, char* argv[]) {
    AnswerHelpAndVersion(argc, argv);
    // The dashboard's web views share their drawing contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantora"));
    QApplication::setApplicationVersion(QStringLiteral(VANTORA_VERSION));
    QApplication::setWindowIcon(vantora::AppIcon());  // every window, the taskbar, the About box
    // The program ends from its own Exit, Close and X; windows come and go before the main one.
    QApplication::setQuitOnLastWindowClosed(false);
    vantora::ChooseWebCompositing();
    // The window system's own options (-platform, -style) are gone from the arguments by now.
    CommandLine line;
    line.parser.process(app);

    vantora::StartupResult start;
    vantora::ConnectionSpec connection;
    const QString dir = vantora::ResolveDataDir(line.parser.value(line.dataDir));
    try {
        connection = vantora::ChooseConnection(line.parser.value(line.database), dir);
        start = vantora::OpenAndUpgrade(connection, dir);
    } catch (const vantora::DbError& e) {
        vantora::Messages::Error(nullptr, QStringLiteral("Database"), e.text());
        return 1;
    }
    // A new or upgraded database, or a step that failed, is reported before the login.
    const vantora::UpgradeReport& upgrade = start.upgrade;
    if (line.parser.isSet(line.report) || upgrade.createdNew ||
        upgrade.versionBefore < upgrade.versionAfter || !upgrade.failed.isEmpty()) {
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
