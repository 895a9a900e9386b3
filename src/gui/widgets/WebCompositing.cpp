#include "widgets/WebCompositing.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace vantora {

namespace {

// The OpenGL renderer's name, asked of a context made for the purpose; empty when there is none.
QString OpenGlRenderer() {
    QOpenGLContext context;
    if (!context.create()) return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

}  // namespace

bool IsSoftwareRasterizer(const QString& glRenderer) {
    static const char* const kSoftware[] = {
        "llvmpipe",    "softpipe",           "swrast", "swiftshader", "software rasterizer",
        "gdi generic", "basic render driver"};
    for (const char* name : kSoftware)
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive)) return true;
    return false;
}

QString ChooseWebCompositing() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ||
        !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND") ||
        !qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE"))
        return {};
    const QString renderer = OpenGlRenderer();
    if (IsSoftwareRasterizer(renderer))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return renderer;
}

}  // namespace vantora
