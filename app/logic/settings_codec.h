#pragma once
// The settings file "Vintrel.set" beside the executable: one line of nine comma-separated fields,
// no line end, no blanks:
//   row,col,colour,see-through,border,alarm time,alarm on,always on top,transparency
//   5,1790,1,0,0,05:12,0,0,0
// This is the codec alone: the bytes of the file in, the line to write out. Finding, reading and
// replacing the file, and the monitors of the desktop, belong to the caller.
#include "app/logic/clock_size.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

constexpr int kSettingsFieldCount = 9;

// The clock stands at least this far left of its monitor's right edge. The default column is
// as far right as that on the primary screen, whose width only the caller knows.
constexpr int kRightmostColumnFromRight = 130;
constexpr int kDefaultColour = 1;
// What the alarm dialog opens on when no time was saved.
constexpr std::wstring_view kDefaultAlarmTime = L"05:12";

// The nine values the file carries, with the start-up defaults.
struct Settings {
    int winrow = 5;
    int wincol = 0;
    int iclr = kDefaultColour; // background colour 1..7
    bool ltra = false;
    bool lborder = false;
    std::wstring alarmtime{kDefaultAlarmTime}; // "HH:MM" or "HH:MM:SS"; ASCII in the file
    bool lalarm = false;
    bool ltopmost = false;
    double ntraclock = 0; // transparency level 0..9; a fraction is kept (2.5 gives opacity 170)
};

// A monitor's rectangle on the desktop in screen pixels; right and bottom are exclusive.
struct MonitorRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct ScreenGeometry {
    int primary_width = 0;
    int primary_height = 0;
    // The monitor nearest to a rectangle: the one that shows most of it, or the closest one when
    // none shows any of it. It is asked only about places within a million pixels of the primary
    // screen, so left + width and top + height never overflow. Empty: the primary screen is the
    // only monitor.
    std::function<MonitorRect(int left, int top, int width, int height)> nearest_monitor;
};

// The number of a field: leading blanks, tabs, CR and LF skipped, then an optional "-" or "+",
// digits and an optional "." with more digits (either side of the point may be empty: ".5",
// "5."); the rest of the field is ignored and a field without digits gives 0. There is no
// exponent and no hexadecimal form ("1e3" gives 1, "0x10" gives 0). Twenty digits without sign
// or point whose value lies in [2^63, 2^64) are a negative number in its unsigned 64-bit form,
// and read as value - 2^64 ("18446744073709551606" gives -10).
double NumberFromText(std::string_view field);

// True exactly when the field's first character is "1" ("1", "10", "1x"; not " 1" or "true").
bool FlagFromText(std::string_view field);

// The text cut at every comma, nothing trimmed: always the number of commas + 1 fields.
std::vector<std::string> SplitAtCommas(std::string_view text);

// "HH:MM" or "HH:MM:SS", hours 00..23, minutes and seconds 00..59, two digits each.
bool IsAlarmTime(std::string_view text);
bool IsAlarmTime(std::wstring_view text);

// Takes the file's bytes into the settings when they split into exactly nine fields; otherwise
// leaves every value as it is and returns false. Each field is taken on its own, and a value the
// clock cannot use reads as the nearest one it can:
// - a position is held on the monitor nearest to the clock there: the row at most that monitor's
//   bottom - 50 and the column at most its right - 130; a place that leaves less than half of
//   the clock on it at the top or the left (the row above its top - 20, the column left of its
//   left - 60) is pulled to that edge. A clock parked partly past an edge, or on a second
//   monitor, stays where it was; a sliver comes back whole;
// - a colour that is not 1..7 after truncation toward zero reads as 1;
// - a transparency level reads as the nearest value in 0..9;
// - an alarm time that is not a time reads as "05:12" with the alarm off, so nothing rings unasked.
bool ReadSettings(std::string_view file_bytes, const ScreenGeometry& screen, Settings& settings);

// The line the file holds, built from the window's live position and the settings: positions,
// colour and transparency (truncated toward zero) as signed decimals, flags as "1" or "0", the
// alarm time unchanged.
std::string SettingsLine(int live_row, int live_col, const Settings& settings);

} // namespace vintrel
