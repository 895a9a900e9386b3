#pragma once

namespace vantora {

// Presses Enter for the window in front, only when its title names WhatsApp; false when it is
// another program's window or the key could not be sent. Windows only (X11 goes through xdotool).
bool PressEnterIfWhatsAppInFront();

}  // namespace vantora
