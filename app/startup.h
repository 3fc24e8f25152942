#pragma once
#include <string>

namespace vintrel {

// The program's start-up sequence; ends in the message loop and never returns.
[[noreturn]] void Main();

// Program folder of an executable path: the path without its last component and the separator
// before it ("D:\Apps\Clock\Vintrel.exe" gives "D:\Apps\Clock", "D:\Vintrel.exe" gives "D:").
std::wstring ProgramFolder(const std::wstring& program_path);

} // namespace vintrel
