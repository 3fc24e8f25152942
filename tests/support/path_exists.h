#pragma once
// Whether anything stands at a path, for tests that look at entries the program makes, keeps or
// leaves alone.
#include <windows.h>

#include <string>

namespace testing_support {

// True when a file of any attributes or a folder stands at that path. (kit::FileExists counts
// plain files alone.)
inline bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace testing_support
