#include "app/logic/settings_codec.h"

#include "app/logic/colours.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vintrel {

namespace {

constexpr std::string_view kLeadingSpace = " \t\r\n";

// A negative number in its unsigned 64-bit form has twenty digits: 2^64 + value.
constexpr std::size_t kComplementDigits = 20;

// No desktop reaches a million pixels from the primary screen. Holding a position inside that
// keeps left + width of the monitor question far from overflowing.
constexpr int kFarthestPosition = 1'000'000;

// A place is held on its nearest monitor: at most this far from its bottom edge (and
// kRightmostColumnFromRight from its right edge), so the clock stands at least 10 pixels above
// the bottom and 9 pixels left of the right edge...
constexpr int kLowestRowFromBottom = 50;
// ...and with at least half of the clock on it at the top and the left.
constexpr int kHighestRowAboveTop = kClockHeight / 2;      // 20
constexpr int kLeftmostColumnBeyondLeft = kClockWidth / 2; // 60

constexpr double kMostTransparentLevel = 9;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t EndOfDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// value - 2^64 for twenty digits whose value lies in [2^63, 2^64); nothing for other digits.
std::optional<double> ComplementValue(std::string_view digits) {
    if (digits.size() != kComplementDigits)
        return std::nullopt;
    std::uint64_t unsigned_value = 0;
    for (char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (unsigned_value > (UINT64_MAX - digit) / 10)
            return std::nullopt; // 2^64 or more
        unsigned_value = unsigned_value * 10 + digit;
    }
    if (unsigned_value < (std::uint64_t{1} << 63))
        return std::nullopt;
    return -static_cast<double>(~unsigned_value + 1); // ~v + 1 is 2^64 - v
}

// The value of "digits", "digits.digits", ".digits" or "digits.", correctly rounded.
double UnsignedValue(std::string_view number, std::string_view whole_digits) {
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        const bool has_whole_part = whole_digits.find_first_not_of('0') != std::string_view::npos;
        return has_whole_part ? HUGE_VAL : 0.0;
    }
    return value;
}

// Toward zero, held in the range of int; NaN gives 0.
int TruncatedToInt(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(
        std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int PositionFromText(std::string_view field) {
    return std::clamp(TruncatedToInt(NumberFromText(field)), -kFarthestPosition, kFarthestPosition);
}

int ColourFromText(std::string_view field) {
    const int colour = TruncatedToInt(NumberFromText(field));
    return colour >= 1 && colour <= kBackgroundColourCount ? colour : kDefaultColour;
}

MonitorRect NearestMonitor(const ScreenGeometry& screen, int left, int top) {
    if (screen.nearest_monitor)
        return screen.nearest_monitor(left, top, kClockWidth, kClockHeight);
    return {0, 0, screen.primary_width, screen.primary_height};
}

void HoldOnNearestMonitor(const ScreenGeometry& screen, Settings& settings) {
    const MonitorRect monitor = NearestMonitor(screen, settings.wincol, settings.winrow);
    if (settings.winrow < monitor.top - kHighestRowAboveTop)
        settings.winrow = monitor.top;
    if (settings.wincol < monitor.left - kLeftmostColumnBeyondLeft)
        settings.wincol = monitor.left;
    // The limits come last and always hold, also on a monitor smaller than the clock.
    settings.winrow = std::min(settings.winrow, monitor.bottom - kLowestRowFromBottom);
    settings.wincol = std::min(settings.wincol, monitor.right - kRightmostColumnFromRight);
}

bool TwoDigitsUpTo(std::string_view text, std::size_t at, int highest) {
    return IsDigit(text[at]) && IsDigit(text[at + 1]) &&
           (text[at] - '0') * 10 + (text[at + 1] - '0') <= highest;
}

const char* FlagText(bool on) {
    return on ? "1" : "0";
}

} // namespace

double NumberFromText(std::string_view field) {
    std::size_t at = field.find_first_not_of(kLeadingSpace);
    if (at == std::string_view::npos)
        return 0;
    const bool has_sign = field[at] == '-' || field[at] == '+';
    const bool negative = field[at] == '-';
    if (has_sign)
        ++at;
    const std::size_t number_start = at;
    const std::size_t whole_end = EndOfDigits(field, number_start);
    const bool has_point = whole_end < field.size() && field[whole_end] == '.';
    const std::size_t number_end = has_point ? EndOfDigits(field, whole_end + 1) : whole_end;
    const std::string_view whole_digits = field.substr(number_start, whole_end - number_start);
    const std::size_t fraction_digits = has_point ? number_end - whole_end - 1 : 0;
    if (whole_digits.empty() && fraction_digits == 0)
        return 0;

    if (!has_sign && !has_point) {
        if (const std::optional<double> complement = ComplementValue(whole_digits))
            return *complement;
    }
    const double magnitude =
        UnsignedValue(field.substr(number_start, number_end - number_start), whole_digits);
    return negative ? 0.0 - magnitude : magnitude; // "-0" gives 0, not negative zero
}

bool FlagFromText(std::string_view field) {
    return !field.empty() && field.front() == '1';
}

std::vector<std::string> SplitAtCommas(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos;
         comma = text.find(',', start)) {
        fields.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    fields.emplace_back(text.substr(start));
    return fields;
}

bool IsAlarmTime(std::string_view text) {
    if (text.size() != 5 && text.size() != 8)
        return false;
    if (!TwoDigitsUpTo(text, 0, 23) || text[2] != ':' || !TwoDigitsUpTo(text, 3, 59))
        return false;
    return text.size() == 5 || (text[5] == ':' && TwoDigitsUpTo(text, 6, 59));
}

bool IsAlarmTime(std::wstring_view text) {
    if (std::any_of(text.begin(), text.end(), [](wchar_t c) { return c > 0x7F; }))
        return false;
    return IsAlarmTime(std::string(text.begin(), text.end()));
}

bool ReadSettings(std::string_view file_bytes, const ScreenGeometry& screen, Settings& settings) {
    const std::vector<std::string> fields = SplitAtCommas(file_bytes);
    if (fields.size() != kSettingsFieldCount)
        return false;
    settings.winrow = PositionFromText(fields[0]);
    settings.wincol = PositionFromText(fields[1]);
    HoldOnNearestMonitor(screen, settings);
    settings.iclr = ColourFromText(fields[2]);
    settings.ltra = FlagFromText(fields[3]);
    settings.lborder = FlagFromText(fields[4]);
    // A time is only digits and colons, so its bytes widen one to one. Without a time the alarm
    // stays off: the default time is only what the alarm dialog opens on, never a time to ring.
    const bool is_time = IsAlarmTime(fields[5]);
    settings.alarmtime = is_time ? std::wstring(fields[5].begin(), fields[5].end())
                                 : std::wstring(kDefaultAlarmTime);
    settings.lalarm = is_time && FlagFromText(fields[6]);
    settings.ltopmost = FlagFromText(fields[7]);
    settings.ntraclock = std::clamp(NumberFromText(fields[8]), 0.0, kMostTransparentLevel);
    return true;
}

std::string SettingsLine(int live_row, int live_col, const Settings& settings) {
    const std::string fields[kSettingsFieldCount] = {
        std::to_string(live_row),
        std::to_string(live_col),
        std::to_string(settings.iclr),
        FlagText(settings.ltra),
        FlagText(settings.lborder),
        std::string(settings.alarmtime.begin(), settings.alarmtime.end()),
        FlagText(settings.lalarm),
        FlagText(settings.ltopmost),
        std::to_string(TruncatedToInt(settings.ntraclock)),
    };
    std::string line = fields[0];
    for (int i = 1; i < kSettingsFieldCount; ++i)
        line += ',' + fields[i];
    return line;
}

} // namespace vintrel
