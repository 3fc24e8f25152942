#pragma once
#include <string>

namespace kit {

// True when an entry of exactly that path exists that is neither a folder nor marked hidden or
// system (a read-only file counts).
bool FileExists(const std::wstring& path);

} // namespace kit
