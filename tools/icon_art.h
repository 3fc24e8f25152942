#pragma once
// The program's icon "MAIN": an alarm clock drawn by simple geometric rules.
#include "tools/windows_images.h"

namespace resource_generator {

constexpr int kIconSize = 48;

// A white round face with four hour marks and two hands in a brown rim, two bells on top, two
// feet below, on a transparent background. Drawn on a 16 x 16 grid of 3 x 3 blocks, so the clock
// stays crisp when the platform shrinks the icon to 16 pixels for the notification area.
IconImage DrawAlarmClockIcon();

} // namespace resource_generator
