// libFuzzer target: the settings file reader on any bytes, on several desktops. It must never
// crash and must always leave a state the clock can show, which then writes a line that reads
// back to the same line.
#include "app/logic/settings_codec.h"
#include "tests/support/desktop_model.h"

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

using testing_support::Desktop;
using testing_support::Monitor;
using testing_support::ShownOnAMonitor;

// The first monitor of each desktop is the primary screen at (0, 0).
const std::vector<std::vector<Monitor>> kDesktops = {
    {{0, 0, 1920, 1080}},
    {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
    {{0, 0, 1366, 768}, {-2560, -400, 2560, 1440}},
    {{0, 0, 800, 600}, {0, -1080, 1920, 1080}},
    {{0, 0, 100, 30}}, // smaller than the clock itself
};

// Any broken rule aborts, which makes libFuzzer keep the input as a crash. The input is printed
// with %.*s, which stops at the first zero byte.
void Require(bool holds, const char* what, std::string_view bytes) {
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\nfile: %.*s\n", what, static_cast<int>(bytes.size()),
                 bytes.data());
    std::abort();
}

void CheckNumberAndSplitting(std::string_view bytes) {
    // NumberFromText must give a number that is not NaN for any text at all.
    Require(!std::isnan(NumberFromText(bytes)), "a number is never NaN", bytes);
    const std::vector<std::string> fields = SplitAtCommas(bytes);
    std::size_t commas = 0;
    for (char c : bytes)
        commas += c == ',';
    // Empty fields count too: "a,,b" has two commas and splits into three fields, and empty input
    // gives one empty field, which the call to fields.front() below depends on.
    Require(fields.size() == commas + 1, "fields are commas + 1", bytes);
    std::string joined = fields.front();
    for (std::size_t i = 1; i < fields.size(); ++i)
        joined += "," + fields[i];
    Require(joined == bytes, "the fields join back to the text", bytes);
}

void CheckReading(std::string_view bytes, const std::vector<Monitor>& monitors) {
    const ScreenGeometry screen = Desktop(monitors);
    Settings settings;
    // The default column is the primary width minus 130: 1790 on the first desktop, and -30 on the
    // 100-pixel one.
    settings.wincol = screen.primary_width - 130;
    // The defaults are written out before reading, so a refused file can be shown to have changed
    // nothing.
    const std::string defaults = SettingsLine(settings.winrow, settings.wincol, settings);
    const bool taken = ReadSettings(bytes, screen, settings);
    // A file is taken exactly when it splits into kSettingsFieldCount fields; any other count must
    // be refused.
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
    // The sixth field (index 5) holds the alarm time. If it is not a time, the alarm must be off,
    // even though alarmtime itself still holds a valid time.
    Require(IsAlarmTime(SplitAtCommas(bytes)[5]) || !settings.lalarm,
            "an alarm time that is no time leaves the alarm off", bytes);
    Require(ShownOnAMonitor(monitors, settings.wincol, settings.winrow),
            "the clock shows on a monitor", bytes);

    // Round trip: the line written from the settings that were read must be taken again, and must
    // write back to the same line.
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
    // Each input is checked against all five desktops, including the one smaller than the clock.
    for (const std::vector<Monitor>& monitors : kDesktops)
        CheckReading(bytes, monitors);
    return 0;
}
