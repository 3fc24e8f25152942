/*
 * Shows the kit's stop and warning message boxes, and turns system error codes into text.
 */
#include "kit/message_box.h"

#include "kit/modal_window.h"

#include <windows.h>

namespace kit {

void MsgStop(const std::wstring& text) {
    // No OpenBoxScope is used here, so this box does not join the kit's list of open windows, and
    // no input placement follows its closing.
    MessageBoxW(GetActiveWindow(), text.c_str(), L"Stop",
                MB_OK | MB_ICONHAND | MB_SYSTEMMODAL | MB_TOPMOST);
}

void MsgWarning(const std::wstring& text, const std::wstring& title) {
    // The scope records the box the call makes. When the scope ends, it re-enables what takes
    // input and places the input.
    const OpenBoxScope box;
    MessageBoxW(GetActiveWindow(), text.c_str(), title.c_str(),
                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

std::wstring SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The text is allocated by FormatMessageW. Trailing CR and LF are then stripped, so
    // "…denied.\r\n" becomes "…denied.".
    std::wstring message = length ? std::wstring(text, length) : L"";
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return message.empty() ? L"Код ошибки " + std::to_wstring(code) : message;
}

} // namespace kit
