#pragma once
// The settings file "Vintrel.set": one line of nine comma-separated fields, no line end.
//   row,col,colour,see-through,border,alarm time,alarm on,always on top,transparency
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

constexpr int kSettingsFieldCount = 9;

// The nine settings the file carries.
struct Settings {
    int winrow = 5;
    int wincol = 0;
    int iclr = 1;
    bool ltra = false;
    bool lborder = false;
    std::string alarmtime = "05:12";
    bool lalarm = false;
    bool ltopmost = false;
    double ntraclock = 0;
};

struct ScreenGeometry {
    int primary_width = 0;
    int primary_height = 0;
    // Whether a window rectangle (left, top, width, height) shows on any monitor.
    std::function<bool(int left, int top, int width, int height)> visible_on_a_monitor;
};

// Number of a field: leading blanks, tabs, CR and LF skipped, an optional sign, digits and an
// optional fraction; the rest ignored; no digits give 0. Twenty digits of an unsigned 64-bit
// complement (as older versions wrote negative positions) read as the negative value.
double NumberFromField(std::string_view field);
// True when the field's first character is "1".
bool FlagFromField(std::string_view field);
// Cut at every comma: the number of fields is always the number of commas + 1.
std::vector<std::string> SplitAtCommas(std::string_view text);
// "HH:MM" or "HH:MM:SS" with hours 00..23, minutes and seconds 00..59.
bool IsAlarmTime(std::string_view text);

// Takes the file's nine fields into the settings; with any other number of fields nothing
// changes and the result is false. Out-of-range values read as the nearest sound value.
bool ReadSettings(std::string_view file_bytes, const ScreenGeometry& screen, Settings& settings);
// The line to write, with the window's live position.
std::string SettingsLine(int live_row, int live_col, const Settings& settings);

} // namespace vintrel
