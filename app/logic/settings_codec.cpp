#include "app/logic/settings_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vintrel {

namespace {

constexpr int kClockWidth = 121;
constexpr int kClockHeight = 40;
constexpr int kComplementDigits = 20;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int TruncatedToInt(double value) {
    double truncated = std::trunc(value);
    if (truncated >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (truncated <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

bool TwoDigits(std::string_view text, size_t at, int maximum) {
    if (!IsDigit(text[at]) || !IsDigit(text[at + 1]))
        return false;
    return (text[at] - '0') * 10 + (text[at + 1] - '0') <= maximum;
}

// Keeps a saved place that some monitor shows; pulls any other back onto the primary screen.
void PlaceOnScreen(const ScreenGeometry& screen, Settings& settings) {
    if (screen.visible_on_a_monitor &&
        screen.visible_on_a_monitor(settings.wincol, settings.winrow, kClockWidth, kClockHeight))
        return;
    settings.winrow = std::clamp(settings.winrow, 0, std::max(0, screen.primary_height - 50));
    settings.wincol = std::clamp(settings.wincol, 0, std::max(0, screen.primary_width - 130));
}

} // namespace

double NumberFromField(std::string_view field) {
    size_t at = field.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos)
        return 0;
    bool negative = false;
    if (field[at] == '-' || field[at] == '+')
        negative = field[at++] == '-';
    size_t digits_start = at;
    while (at < field.size() && IsDigit(field[at]))
        ++at;
    std::string_view whole = field.substr(digits_start, at - digits_start);
    std::string_view fraction;
    if (at < field.size() && field[at] == '.') {
        size_t fraction_start = ++at;
        while (at < field.size() && IsDigit(field[at]))
            ++at;
        fraction = field.substr(fraction_start, at - fraction_start);
    }
    if (!negative && fraction.empty() && whole.size() == kComplementDigits) {
        uint64_t value = 0;
        bool fits = true;
        for (char c : whole) {
            uint64_t digit = static_cast<uint64_t>(c - '0');
            if (value > (UINT64_MAX - digit) / 10) {
                fits = false;
                break;
            }
            value = value * 10 + digit;
        }
        if (fits && value >= (uint64_t{1} << 63))
            return static_cast<double>(static_cast<int64_t>(value)); // two's complement
    }
    double value = 0;
    for (char c : whole)
        value = value * 10 + (c - '0');
    double scale = 0.1;
    for (char c : fraction) {
        value += (c - '0') * scale;
        scale /= 10;
    }
    return negative ? -value : value;
}

bool FlagFromField(std::string_view field) {
    return !field.empty() && field[0] == '1';
}

std::vector<std::string> SplitAtCommas(std::string_view text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.emplace_back(text.substr(start, comma - start));
    fields.emplace_back(text.substr(start));
    return fields;
}

bool IsAlarmTime(std::string_view text) {
    if (text.size() != 5 && text.size() != 8)
        return false;
    if (!TwoDigits(text, 0, 23) || text[2] != ':' || !TwoDigits(text, 3, 59))
        return false;
    return text.size() == 5 || (text[5] == ':' && TwoDigits(text, 6, 59));
}

bool ReadSettings(std::string_view file_bytes, const ScreenGeometry& screen, Settings& settings) {
    std::vector<std::string> fields = SplitAtCommas(file_bytes);
    if (fields.size() != kSettingsFieldCount)
        return false;
    settings.winrow = TruncatedToInt(NumberFromField(fields[0]));
    settings.wincol = TruncatedToInt(NumberFromField(fields[1]));
    PlaceOnScreen(screen, settings);
    int colour = TruncatedToInt(NumberFromField(fields[2]));
    settings.iclr = colour >= 1 && colour <= 7 ? colour : 1;
    settings.ltra = FlagFromField(fields[3]);
    settings.lborder = FlagFromField(fields[4]);
    settings.alarmtime = IsAlarmTime(fields[5]) ? fields[5] : "05:12";
    settings.lalarm = FlagFromField(fields[6]);
    settings.ltopmost = FlagFromField(fields[7]);
    settings.ntraclock = std::clamp(NumberFromField(fields[8]), 0.0, 9.0);
    return true;
}

std::string SettingsLine(int live_row, int live_col, const Settings& settings) {
    auto flag = [](bool on) { return on ? "1" : "0"; };
    return std::to_string(live_row) + "," + std::to_string(live_col) + "," +
           std::to_string(settings.iclr) + "," + flag(settings.ltra) + "," +
           flag(settings.lborder) + "," + settings.alarmtime + "," + flag(settings.lalarm) + "," +
           flag(settings.ltopmost) + "," + std::to_string(TruncatedToInt(settings.ntraclock));
}

} // namespace vintrel
