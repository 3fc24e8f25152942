// libFuzzer target: the settings file reader on any bytes, on several desktops. It must never
// crash and must always leave a state the clock can show, which then writes a line that reads
// back to the same line.
#include "app/logic/settings_codec.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vintrel;

struct Monitor {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The first monitor of each desktop is the primary screen at (0, 0).
const std::vector<std::vector<Monitor>> kDesktops = {
    {{0, 0, 1920, 1080}},
    {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
    {{0, 0, 1366, 768}, {-2560, -400, 2560, 1440}},
    {{0, 0, 800, 600}, {0, -1080, 1920, 1080}},
    {{0, 0, 100, 30}}, // smaller than the clock itself
};

int Overlap(int start, int length, int other_start, int other_length) {
    return std::max(0, std::min(start + length, other_start + other_length) -
                           std::max(start, other_start));
}

int Gap(int start, int length, int other_start, int other_length) {
    return std::max({0, other_start - (start + length), start - (other_start + other_length)});
}

// As the platform chooses: the monitor that shows most of the rectangle, else the closest one;
// the first listed of equals.
ScreenGeometry GeometryOf(const std::vector<Monitor>& monitors) {
    return {monitors.front().width, monitors.front().height,
            [&monitors](int left, int top, int width, int height) {
                const Monitor* best = &monitors.front();
                long long best_area = -1;
                double best_distance = 0;
                for (const Monitor& m : monitors) {
                    const long long area =
                        static_cast<long long>(Overlap(left, width, m.left, m.width)) *
                        Overlap(top, height, m.top, m.height);
                    const double distance = std::hypot(Gap(left, width, m.left, m.width),
                                                       Gap(top, height, m.top, m.height));
                    if (area > best_area ||
                        (area == 0 && best_area == 0 && distance < best_distance)) {
                        best = &m;
                        best_area = area;
                        best_distance = distance;
                    }
                }
                return MonitorRect{best->left, best->top, best->left + best->width,
                                   best->top + best->height};
            }};
}

bool ShownOnAMonitor(const std::vector<Monitor>& monitors, int left, int top) {
    for (const Monitor& m : monitors)
        if (Overlap(left, kClockWidth, m.left, m.width) > 0 &&
            Overlap(top, kClockHeight, m.top, m.height) > 0)
            return true;
    return false;
}

void Require(bool holds, const char* what, std::string_view bytes) {
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\nfile: %.*s\n", what, static_cast<int>(bytes.size()),
                 bytes.data());
    std::abort();
}

void CheckNumberAndSplitting(std::string_view bytes) {
    Require(!std::isnan(NumberFromText(bytes)), "a number is never NaN", bytes);
    const std::vector<std::string> fields = SplitAtCommas(bytes);
    std::size_t commas = 0;
    for (char c : bytes)
        commas += c == ',';
    Require(fields.size() == commas + 1, "fields are commas + 1", bytes);
    std::string joined = fields.front();
    for (std::size_t i = 1; i < fields.size(); ++i)
        joined += "," + fields[i];
    Require(joined == bytes, "the fields join back to the text", bytes);
}

void CheckReading(std::string_view bytes, const std::vector<Monitor>& monitors) {
    const ScreenGeometry screen = GeometryOf(monitors);
    Settings settings;
    settings.wincol = screen.primary_width - 130;
    const std::string defaults = SettingsLine(settings.winrow, settings.wincol, settings);
    const bool taken = ReadSettings(bytes, screen, settings);
    Require(taken == (SplitAtCommas(bytes).size() == kSettingsFieldCount), "nine fields are taken",
            bytes);
    if (!taken) {
        Require(SettingsLine(settings.winrow, settings.wincol, settings) == defaults,
                "other files leave the defaults", bytes);
        return;
    }
    Require(settings.iclr >= 1 && settings.iclr <= 7, "colour in 1..7", bytes);
    Require(settings.ntraclock >= 0 && settings.ntraclock <= 9, "level in 0..9", bytes);
    Require(IsAlarmTime(settings.alarmtime), "alarm time is a time", bytes);
    Require(IsAlarmTime(SplitAtCommas(bytes)[5]) || !settings.lalarm,
            "an alarm time that is no time leaves the alarm off", bytes);
    Require(ShownOnAMonitor(monitors, settings.wincol, settings.winrow),
            "the clock shows on a monitor", bytes);

    const std::string line = SettingsLine(settings.winrow, settings.wincol, settings);
    Settings again;
    Require(ReadSettings(line, screen, again), "the written line is taken", bytes);
    Require(SettingsLine(again.winrow, again.wincol, again) == line,
            "the written line reads back to itself", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckNumberAndSplitting(bytes);
    for (const std::vector<Monitor>& monitors : kDesktops)
        CheckReading(bytes, monitors);
    return 0;
}
