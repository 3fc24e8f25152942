#include "kit/files.h"

#include <windows.h>

namespace kit {

bool FileExists(const std::wstring& path) {
    if (path.find_first_of(L"*?") != std::wstring::npos) // a pattern, not a name
        return false;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    const DWORD excluded = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (found.dwFileAttributes & excluded) == 0;
}

} // namespace kit
