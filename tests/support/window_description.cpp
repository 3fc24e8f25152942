/*
 * Names windows for failure messages. TitleOf and ClassOf read into fixed buffers, which cut
 * longer texts to 255 and 63 characters. DescribeWindow joins both texts, converted to UTF-8, with
 * the handle.
 */
#include "tests/support/window_description.h"

#include "tests/support/utf8.h"

#include <sstream>

namespace testing_support {

std::wstring TitleOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t text[64] = {};
    GetClassNameW(window, text, 64);
    return text;
}

std::string DescribeWindow(HWND window) {
    if (!window)
        return "no window";
    std::ostringstream out;
    // The stream prints the handle as a pointer value.
    out << window << ' ' << Utf8(ClassOf(window)) << " \"" << Utf8(TitleOf(window)) << '"';
    if (!IsWindowEnabled(window))
        out << " (disabled)";
    return out.str();
}

} // namespace testing_support
