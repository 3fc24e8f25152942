#pragma once
// A model of a desktop's monitors for the settings reader's tests and its fuzz target: the
// platform's choice of the nearest monitor, without any Windows header (both build natively).
#include "app/logic/clock_size.h"
#include "app/logic/settings_codec.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace testing_support {

struct Monitor {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The length that two spans share.
inline int Overlap(int start, int length, int other_start, int other_length) {
    return std::max(0, std::min(start + length, other_start + other_length) -
                           std::max(start, other_start));
}

// The distance between two spans; 0 where they meet or overlap.
inline int Gap(int start, int length, int other_start, int other_length) {
    return std::max({0, other_start - (start + length), start - (other_start + other_length)});
}

// As the platform chooses: the monitor that shows most of the rectangle, else the closest one;
// the first listed of equals.
inline vintrel::MonitorRect NearestMonitor(const std::vector<Monitor>& monitors, int left, int top,
                                           int width, int height) {
    const Monitor* best = &monitors.front();
    long long best_area = -1;
    double best_distance = 0;
    for (const Monitor& m : monitors) {
        const long long area = static_cast<long long>(Overlap(left, width, m.left, m.width)) *
                               Overlap(top, height, m.top, m.height);
        const double distance =
            std::hypot(Gap(left, width, m.left, m.width), Gap(top, height, m.top, m.height));
        if (area > best_area || (area == 0 && best_area == 0 && distance < best_distance)) {
            best = &m;
            best_area = area;
            best_distance = distance;
        }
    }
    return {best->left, best->top, best->left + best->width, best->top + best->height};
}

// A desktop whose first monitor is the primary screen at (0, 0).
inline vintrel::ScreenGeometry Desktop(std::vector<Monitor> monitors) {
    const Monitor primary = monitors.front();
    return {primary.width, primary.height,
            [monitors = std::move(monitors)](int left, int top, int width, int height) {
                return NearestMonitor(monitors, left, top, width, height);
            }};
}

// Some of the clock at that place shows on one of the monitors.
inline bool ShownOnAMonitor(const std::vector<Monitor>& monitors, int left, int top) {
    for (const Monitor& m : monitors)
        if (Overlap(left, vintrel::kClockWidth, m.left, m.width) > 0 &&
            Overlap(top, vintrel::kClockHeight, m.top, m.height) > 0)
            return true;
    return false;
}

} // namespace testing_support
