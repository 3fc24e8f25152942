#pragma once
#include <string>

namespace kit {

// The window's "TopMost" property: puts it into the group of topmost windows (true) or takes
// it out (false); its place, size, visibility and activation stay.
void SetWindowTopMost(const std::wstring& window, bool topmost);

} // namespace kit
