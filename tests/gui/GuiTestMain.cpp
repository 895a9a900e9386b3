#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "widgets/GridExport.h"
#include "widgets/WebCompositing.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

int main(int argc, char** argv) {
    // Screens run without a display, and per-user settings of a test run stay out of the real ones.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("HOME", home.path().toUtf8());
    // The dashboard's web views: their contexts are shared, and as root the web engine runs only
    // without its sandbox.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    QApplication app(argc, argv);
    // The web views are drawn as the program draws them.
    vantora::ChooseWebCompositing();
    // Exported workbooks are left for the tests to read, not opened in a desktop program.
    vantora::GridExport::SetOpener([](const QString&) {});
    ::testing::InitGoogleTest(&argc, argv);
    const QByteArray backend = qgetenv("VANTORA_TEST_BACKEND");
    std::printf("Database backend under test: %s\n",
                backend.isEmpty() ? "sqlite" : backend.constData());
    return RUN_ALL_TESTS();
}
