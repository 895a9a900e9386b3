#pragma once

namespace vantora {

// Chooses how the web views reach the screen: through Qt Quick's software renderer, unless the
// user chose otherwise with QT_QUICK_BACKEND or QSG_RHI_BACKEND. The views show small chart pages
// whose drawing costs little on the processor; put through OpenGL on a machine that has no
// graphics driver (a virtual machine, a remote desktop), where a software rasterizer stands in,
// the dashboard's three charts animating at once kept both processors busy for a second and more.
// Call once the application object exists and before the first web view.
void ChooseWebCompositing();

}  // namespace vantora
