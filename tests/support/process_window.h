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

// A visible top-level window of that process and window class, of that title unless it is
// nullptr; or nullptr.
inline HWND FindProcessWindowOfClass(DWORD process_id, const wchar_t* class_name,
                                     const wchar_t* title = nullptr) {
    for (HWND window = FindWindowExW(nullptr, nullptr, class_name, title); window;
         window = FindWindowExW(nullptr, window, class_name, title)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process_id && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

// A visible message box of that process, of that title unless it is nullptr; or nullptr.
inline HWND FindProcessBox(DWORD process_id, const wchar_t* title = nullptr) {
    return FindProcessWindowOfClass(process_id, L"#32770", title);
}

} // namespace testing_support
