#pragma once

namespace vantora {

// Registers every screen this build has with the main window.
void RegisterScreens();

}  // namespace vantora
