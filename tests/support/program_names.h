#pragma once
// The names that users' files and other programs know the clock by, spelt out here rather than
// taken from the program's own constants: a change of one of them in the program leaves users'
// shortcuts, settings and logs behind, and must fail the tests.

namespace testing_support {

// The clock's title: its window's, its warnings', its Startup shortcut's description.
inline constexpr wchar_t kProgramName[] = L"Vintrel-OZ";
// The clock's shortcut in the user's Startup folder.
inline constexpr wchar_t kShortcutName[] = L"Vintrel-OZ.lnk";
// The settings file beside the executable.
inline constexpr wchar_t kSettingsFileName[] = L"Vintrel.set";
// The run-time error report beside the executable.
inline constexpr wchar_t kErrorLogName[] = L"ErrorLog.htm";

} // namespace testing_support
