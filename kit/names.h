#pragma once
// Windows and controls are addressed by text names compared without regard to case.
#include <string>

namespace kit {

bool NamesEqual(const std::wstring& a, const std::wstring& b);

} // namespace kit
