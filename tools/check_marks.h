#pragma once
// The 16 x 16 check-mark pictures of the tray menu's on/off items.
#include "tools/windows_images.h"

namespace resource_generator {

MonochromeImage CheckMark();   // "CHECK": a black tick on white
MonochromeImage UncheckMark(); // "UNCHECK": all white

} // namespace resource_generator
