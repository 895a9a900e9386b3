#include "reminders/ForegroundKeys.h"

#ifdef _WIN32
#include <windows.h>

#include <cwctype>
#include <string>

namespace vantora {

bool PressEnterIfWhatsAppInFront() {
    HWND window = GetForegroundWindow();
    if (!window) return false;
    wchar_t title[512] = {};
    const int length = GetWindowTextW(window, title, 512);
    std::wstring text(title, length > 0 ? size_t(length) : 0);
    for (wchar_t& c : text) c = wchar_t(std::towlower(c));
    if (text.find(L"whatsapp") == std::wstring::npos) return false;
    INPUT keys[2] = {};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_RETURN;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // The key goes to whichever window is in front when it is sent: look once more right before.
    if (GetForegroundWindow() != window) return false;
    return SendInput(2, keys, sizeof(INPUT)) == 2;
}

}  // namespace vantora
#endif
