#pragma once
// Windows and controls are addressed by text names compared without regard to case.
#include <string>

namespace kit {

bool NamesEqual(const std::wstring& a, const std::wstring& b);
// The name with every double and single quote character removed.
std::wstring WithoutQuotes(const std::wstring& name);

} // namespace kit
