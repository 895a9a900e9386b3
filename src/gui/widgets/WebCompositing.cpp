#include "widgets/WebCompositing.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace vantora {

void ChooseWebCompositing() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ||
        !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND") ||
        !qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE"))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The web engine describes its drawing set-up at its start when it draws without OpenGL; that
    // is this choice, not a fault worth a line on every start.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

}  // namespace vantora
