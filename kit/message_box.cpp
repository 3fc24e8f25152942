#include "kit/message_box.h"

#include <windows.h>

namespace kit {

void MsgStop(const std::wstring& text) {
    MessageBoxW(GetActiveWindow(), text.c_str(), L"Stop",
                MB_OK | MB_ICONHAND | MB_SYSTEMMODAL | MB_TOPMOST);
}

void MsgWarning(const std::wstring& text, const std::wstring& title) {
    MessageBoxW(GetActiveWindow(), text.c_str(), title.c_str(),
                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

} // namespace kit
