#pragma once
// Finding a program's window from another process, as the end-to-end tests and the footprint
// benchmark do.
#include <windows.h>

#include <string>

namespace testing_support {

// A visible top-level window of that process with that title, or nullptr.
inline HWND FindProcessWindow(DWORD process_id, const std::wstring& title) {
    struct Search {
        DWORD process_id;
        const std::wstring* title;
        HWND found;
    } search{process_id, &title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (owner == search.process_id && IsWindowVisible(window) && *search.title == text) {
                search.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A visible message box (dialog class) of that process, of that title unless it is nullptr; or
// nullptr.
inline HWND FindProcessBox(DWORD process_id, const wchar_t* title = nullptr) {
    for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", title); box;
         box = FindWindowExW(nullptr, box, L"#32770", title)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(box, &owner);
        if (owner == process_id && IsWindowVisible(box))
            return box;
    }
    return nullptr;
}

} // namespace testing_support
