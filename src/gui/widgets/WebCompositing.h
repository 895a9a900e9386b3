#pragma once

#include <QString>

namespace vantora {

// Whether an OpenGL renderer's name (GL_RENDERER) is a rasterizer that runs on the processor
// rather than a graphics card: Mesa's llvmpipe, softpipe and swrast, SwiftShader, Windows' GDI
// Generic and Basic Render Driver.
bool IsSoftwareRasterizer(const QString& glRenderer);

// Chooses how the web views reach the screen. Where OpenGL is only a software rasterizer (a virtual
// machine, a remote desktop, a display without a graphics driver), putting the views through it
// costs far more than Qt Quick's own software renderer: the dashboard's three charts animating at
// once kept both processors of such a machine busy for a second. A choice the user made with
// QT_QUICK_BACKEND or QSG_RHI_BACKEND stands. Call once the application object exists and before
// the first web view; returns the renderer found (empty when OpenGL could not be asked).
QString ChooseWebCompositing();

}  // namespace vantora
