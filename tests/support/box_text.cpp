/*
 * Finds a thread's visible message box by its title, and reads its message as the longest text
 * among its static children.
 */
#include "tests/support/box_text.h"

namespace testing_support {

std::wstring MessageBoxText(HWND box) {
    std::wstring longest;
    for (HWND child = FindWindowExW(box, nullptr, L"Static", nullptr); child;
         child = FindWindowExW(box, child, L"Static", nullptr)) {
        // Texts longer than 1023 characters are cut to fit this buffer.
        wchar_t text[1024] = {};
        GetWindowTextW(child, text, 1024);
        if (wcslen(text) > longest.size())
            longest = text;
    }
    return longest;
}

HWND ThreadMessageBox(const std::wstring& title) {
    struct Search {
        const std::wstring* title;
        HWND found;
    } search{&title, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(param);
            wchar_t class_name[16] = {};
            GetClassNameW(window, class_name, 16);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            // The callback returns TRUE to go on to the next window and FALSE to stop at the first
            // match. A title longer than 255 characters can never match.
            if (std::wstring(class_name) != L"#32770" || *search.title != text ||
                !IsWindowVisible(window))
                return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace testing_support
