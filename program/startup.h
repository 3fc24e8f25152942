#pragma once
#include <string>

namespace vintrel {

// The program's start-up sequence: stops a second copy, builds the clock and activates it,
// which enters the message loop for good.
[[noreturn]] void Main();
// Start-up from the switch to balloon tooltips to the tooltip step: the state, the hidden
// clock window with everything in it, ready to be activated.
void BuildClock();

// Program folder of an executable path: the path without its last component and the separator
// before it ("D:\Apps\Clock\Vintrel.exe" gives "D:\Apps\Clock", "D:\Vintrel.exe" gives "D:").
std::wstring ProgramFolder(const std::wstring& program_path);

} // namespace vintrel
