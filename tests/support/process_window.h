#pragma once
// Finding a program's window from another process, as the end-to-end tests and the footprint
// benchmark do.
#include "kit/window_class_name.h"

#include <windows.h>

#include <string>
#include <vector>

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

// The visible top-level windows of that process (or of any: kAnyProcess below), topmost first.
inline std::vector<HWND> VisibleWindowsOf(DWORD process_id) {
    struct Search {
        DWORD process_id;
        std::vector<HWND> found;
    } search{process_id, {}};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (IsWindowVisible(window) &&
                (search.process_id == static_cast<DWORD>(-1) || owner == search.process_id))
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Any process, in place of a process id (no process has it; the platform's ASFW_ANY means the
// same): for a program started through another one, whose process id the caller does not know.
inline constexpr DWORD kAnyProcess = static_cast<DWORD>(-1);

// The visible top-level windows of that process (or of any) and window class, of that title
// unless it is nullptr, topmost first.
inline std::vector<HWND> FindProcessWindowsOfClass(DWORD process_id, const wchar_t* class_name,
                                                   const wchar_t* title = nullptr) {
    std::vector<HWND> found;
    for (HWND window = FindWindowExW(nullptr, nullptr, class_name, title); window;
         window = FindWindowExW(nullptr, window, class_name, title)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if ((process_id == kAnyProcess || owner == process_id) && IsWindowVisible(window))
            found.push_back(window);
    }
    return found;
}

// The first of them, or nullptr.
inline HWND FindProcessWindowOfClass(DWORD process_id, const wchar_t* class_name,
                                     const wchar_t* title = nullptr) {
    const std::vector<HWND> found = FindProcessWindowsOfClass(process_id, class_name, title);
    return found.empty() ? nullptr : found.front();
}

// The visible windows of the kit of that window name (the kit gives each name a class of its
// own), of that process or of any, topmost first; and the first of them, or nullptr.
inline std::vector<HWND> FindProcessKitWindows(DWORD process_id, const std::wstring& window_name) {
    return FindProcessWindowsOfClass(process_id, kit::WindowClassName(window_name).c_str());
}
inline HWND FindProcessKitWindow(DWORD process_id, const std::wstring& window_name) {
    return FindProcessWindowOfClass(process_id, kit::WindowClassName(window_name).c_str());
}

// A visible message box of that process (or of any), of that title unless it is nullptr; or
// nullptr.
inline HWND FindProcessBox(DWORD process_id, const wchar_t* title = nullptr) {
    return FindProcessWindowOfClass(process_id, L"#32770", title);
}

} // namespace testing_support
