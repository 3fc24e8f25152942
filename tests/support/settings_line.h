#pragma once
// The settings file's line as the clock writes it, for a test to lay down or to expect.
#include "app/logic/settings_codec.h"

#include <string>

namespace testing_support {

// The line the settings codec writes for these settings at their own row and column: the fields
// a test names over the codec's defaults, as in {.wincol = DefaultClockColumn(), .ltra = true}.
inline std::string SettingsFileLine(const vintrel::Settings& settings) {
    return vintrel::SettingsLine(settings.winrow, settings.wincol, settings);
}

} // namespace testing_support
