#include "tests/support/box_text.h"

namespace testing_support {

std::wstring MessageBoxText(HWND box) {
    std::wstring longest;
    for (HWND child = FindWindowExW(box, nullptr, L"Static", nullptr); child;
         child = FindWindowExW(box, child, L"Static", nullptr)) {
        wchar_t text[1024] = {};
        GetWindowTextW(child, text, 1024);
        if (wcslen(text) > longest.size())
            longest = text;
    }
    return longest;
}

} // namespace testing_support
