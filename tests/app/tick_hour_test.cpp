// An hour of ticks leaves nothing behind: every bitmap a digit showed and lost is deleted, and
// the clock holds the same windows as at the start.
#include "app/clock_window.h"
#include "app/tick.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/clock_fixture.h"

#include <set>

namespace vintrel {
namespace {

int ChildWindowCount(HWND window) {
    int count = 0;
    EnumChildWindows(
        window,
        [](HWND, LPARAM counter) -> BOOL {
            ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

using TickHourTest = ClockFixture;

TEST_F(TickHourTest, AnHourOfTicksKeepsOnlyTheBitmapsShown) {
    SetTime(9, 30, 0);
    DrawClock();
    const int children = ChildWindowCount(app.hwin);
    std::set<HBITMAP> seen;
    for (int second = 1; second <= 3600; ++second) { // 09:30:01 to 10:30:00
        int minutes = 30 + second / 60;
        SetTime(9 + minutes / 60, minutes % 60, second % 60);
        DrawClock();
        for (const wchar_t* image : kFaceImages)
            seen.insert(testing_support::ControlBitmap(Image(image)));
    }
    std::set<HBITMAP> shown;
    for (const wchar_t* image : kFaceImages)
        shown.insert(testing_support::ControlBitmap(Image(image)));
    EXPECT_GT(seen.size(), 60u) << "a new bitmap at least every minute";
    int left_behind = 0;
    for (HBITMAP bitmap : seen)
        if (!shown.contains(bitmap) && GetObjectType(bitmap) != 0)
            ++left_behind;
    EXPECT_EQ(left_behind, 0) << "of " << seen.size() << " bitmaps shown during the hour";
    EXPECT_EQ(ChildWindowCount(app.hwin), children);
}

} // namespace
} // namespace vintrel
