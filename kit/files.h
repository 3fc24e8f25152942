#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace kit {

// True when an entry of exactly that path exists that is neither a folder nor marked hidden or
// system (a read-only file counts).
bool FileExists(const std::wstring& path);

// All bytes of the file, read while others may read and write it; empty when it cannot be opened.
std::string ReadWholeFile(const std::wstring& path);
// All bytes into the file, created or truncated, with normal attributes. `sharing` is what others
// may do with it meanwhile. False when it cannot be opened or not every byte is written.
bool WriteWholeFile(const std::wstring& path, std::string_view bytes, DWORD sharing = 0);

} // namespace kit
