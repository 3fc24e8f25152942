#pragma once
// Files a test prepares: settings lines, sound fixtures, empty markers.
#include <string>
#include <string_view>

namespace testing_support {

// Writes the bytes as the whole file, replacing one that is there, with normal attributes. False
// when the file cannot be created or not all the bytes are written.
bool WriteFileBytes(const std::wstring& path, std::string_view bytes);

} // namespace testing_support
