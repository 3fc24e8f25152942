#pragma once
// A shortcut (.lnk) read back by the shell's own reader, for the tests of what the program and
// its routines write.
#include <string>

namespace testing_support {

struct ShortcutFields {
    std::wstring target;
    std::wstring working_folder;
    std::wstring description;
    std::wstring icon;
    int icon_index = -1;
    int show = -1;
    std::wstring arguments;
};

// The shortcut's fields as the shell reads them; a test failure, and empty fields, when it
// cannot be read.
ShortcutFields ReadShortcut(const std::wstring& path);

} // namespace testing_support
