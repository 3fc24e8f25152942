#pragma once
// A line of "Vintrel.set", for a test to lay down or to expect. Spelt out here rather than taken
// from the clock's own writer, so that a test of what the clock wrote does not share its faults.
#include "app/logic/settings_codec.h"

#include <sstream>
#include <string>

namespace testing_support {

// The nine fields, comma-separated, flags as "1" and "0": the fields a test names over the
// start-up defaults, as in {.wincol = DefaultClockColumn(), .ltra = true}.
inline std::string SettingsFileLine(const vintrel::Settings& settings) {
    auto flag = [](bool on) { return on ? "1" : "0"; };
    std::ostringstream line;
    line << settings.winrow << ',' << settings.wincol << ',' << settings.iclr << ','
         << flag(settings.ltra) << ',' << flag(settings.lborder) << ','
         << std::string(settings.alarmtime.begin(), settings.alarmtime.end()) << ','
         << flag(settings.lalarm) << ',' << flag(settings.ltopmost) << ',' << settings.ntraclock;
    return line.str();
}

} // namespace testing_support
