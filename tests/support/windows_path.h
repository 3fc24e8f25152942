#pragma once
// Paths of the build machine as the programs under Wine name them.
#include <string>

namespace testing_support {

// The Windows form of a path of the build (Wine maps drive Z: to the Unix root).
inline std::wstring WindowsPath(const char* unix_path) {
    std::wstring path = L"Z:";
    for (const char* c = unix_path; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return path;
}

} // namespace testing_support
