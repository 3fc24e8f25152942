#pragma once
// The Startup folder of the test's user, where «Автозагрузка» makes the clock's shortcut.
#include "tests/support/program_names.h"

#include <windows.h>

#include <shlobj.h>

#include <string>

namespace testing_support {

// The folder, or empty where the platform gives none.
inline std::wstring StartupFolder() {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Startup, 0, nullptr, &path)))
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

// The clock's shortcut there, or empty without the folder.
inline std::wstring StartupShortcut() {
    const std::wstring folder = StartupFolder();
    return folder.empty() ? folder : folder + L"\\" + kShortcutName;
}

} // namespace testing_support
