#include "kit/files.h"

#include "kit/handles.h"

#include <windows.h>

namespace kit {

bool FileExists(const std::wstring& path) {
    if (path.find_first_of(L"*?") != std::wstring::npos) // a pattern, not a name
        return false;
    WIN32_FIND_DATAW found;
    if (!OwnedSearch(FindFirstFileW(path.c_str(), &found)))
        return false;
    const DWORD excluded = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (found.dwFileAttributes & excluded) == 0;
}

} // namespace kit
