#include "app/logic/time_fields.h"

namespace vintrel {

namespace {

constexpr int kMaxHour = 23;
constexpr int kMaxMinuteOrSecond = 59;
constexpr int kMillisecondsPerHundredth = 10;

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// The two characters from that position, empty beyond the end.
std::wstring Field(const std::wstring& text, size_t position) {
    return position < text.size() ? text.substr(position, 2) : std::wstring();
}

// The whole part of the number a field begins with, after blanks, tabs, carriage returns and
// line feeds: an optional sign and digits (a decimal point and what follows are dropped); 0
// without a number. Fields are two characters long.
int LeadingNumber(const std::wstring& field) {
    size_t i = 0;
    while (i < field.size() && IsBlank(field[i]))
        ++i;
    int sign = 1;
    if (i < field.size() && (field[i] == L'+' || field[i] == L'-'))
        sign = field[i++] == L'-' ? -1 : 1;
    int whole = 0;
    for (; i < field.size() && IsDigit(field[i]); ++i)
        whole = whole * 10 + (field[i] - L'0');
    return sign * whole;
}

} // namespace

std::optional<TimeOfDay> ParseClockSetting(const std::wstring& text) {
    const size_t length = text.size();
    if (length != 2 && length != 5 && length != 8 && length != 11)
        return std::nullopt;
    int fields[4] = {};
    for (size_t i = 0; i < length; ++i) {
        const bool separator = i % 3 == 2;
        if (separator ? text[i] != L':' : !IsDigit(text[i]))
            return std::nullopt;
        if (!separator)
            fields[i / 3] = fields[i / 3] * 10 + (text[i] - L'0');
    }
    if (fields[0] > kMaxHour || fields[1] > kMaxMinuteOrSecond || fields[2] > kMaxMinuteOrSecond)
        return std::nullopt;
    return TimeOfDay{.hour = fields[0],
                     .minute = fields[1],
                     .second = fields[2],
                     .millisecond = fields[3] * kMillisecondsPerHundredth};
}

TimeOfDay PickerStartTime(const std::wstring& text, const std::wstring& now_text) {
    bool blank = true;
    for (wchar_t c : text)
        blank = blank && IsBlank(c);
    const std::wstring& source = blank ? now_text : text;
    return TimeOfDay{.hour = LeadingNumber(Field(source, 0)),
                     .minute = LeadingNumber(Field(source, 3)),
                     .second = LeadingNumber(Field(source, 6))};
}

} // namespace vintrel
