#pragma once
// The system's text for a Win32 error code, as a box of the program quotes it.
#include <windows.h>

#include <cwctype>
#include <string>

namespace testing_support {

// The text without its line end; empty where the system has none.
inline std::wstring SystemErrorText(DWORD code) {
    wchar_t text[512] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                   text, 512, nullptr);
    std::wstring trimmed = text;
    while (!trimmed.empty() && std::iswspace(trimmed.back()))
        trimmed.pop_back();
    return trimmed;
}

} // namespace testing_support
