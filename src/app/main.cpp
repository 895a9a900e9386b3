#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include "app/Startup.h"
#include "app/StartupReport.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantora"));
    QApplication::setApplicationVersion(QStringLiteral(VANTORA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Installment sales, share holders and books for a small business."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Folder that holds the data."), QStringLiteral("folder"));
    QCommandLineOption database(QStringLiteral("database"),
                                QStringLiteral("PostgreSQL database to use instead of the embedded file: postgresql://user@host/db"),
                                QStringLiteral("url"));
    parser.addOption(dataDir);
    parser.addOption(database);
    parser.process(app);

    try {
        const QString dir = vantora::ResolveDataDir(parser.value(dataDir));
        const vantora::ConnectionSpec spec = vantora::ChooseConnection(parser.value(database), dir);
        vantora::StartupResult start = vantora::OpenAndUpgrade(spec, dir);
        vantora::StartupReport window(spec.Describe(), start.upgrade);
        window.show();
        return window.exec() == QDialog::Accepted ? 0 : 0;
    } catch (const vantora::DbError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Database"), e.text());
        return 1;
    }
}
