#include "kit/message_box.h"

#include <windows.h>

namespace kit {

void MsgStop(const std::wstring& text) {
    MessageBoxW(GetActiveWindow(), text.c_str(), L"Stop",
                MB_OK | MB_ICONHAND | MB_SYSTEMMODAL | MB_TOPMOST);
}

} // namespace kit
