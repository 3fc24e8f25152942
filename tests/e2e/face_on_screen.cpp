/*
 * Reads the clock's face back from the screen and checks it against the digit pictures the program
 * itself draws. DigitOnScreen grabs one image-sized block at a fixed column and compares it, pixel
 * for pixel, with each of the ten digit pictures in turn. White and grey picture cells must show
 * white and grey, and every other cell the background colour the caller names. DigitsOnScreen runs
 * this over four fixed columns, and ShowsTheTimeOn compares the result with the local time.
 * SeparatorBlinks samples the separator block every 200 ms and counts how often it turns on or
 * off.
 */
#include "tests/e2e/face_on_screen.h"

#include "app/logic/face_pictures.h"
#include "tests/e2e/program_under_test.h"
#include "tests/support/bitmap_pixels.h"

#include <algorithm>
#include <optional>

namespace e2e {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
// Left columns of the four digit images in window coordinates, hour tens first; the separator at
// 58 stands in the wider gap between 33 and 68.
constexpr int kDigitLefts[] = {8, 33, 68, 93};
constexpr int kSeparatorLeft = 58;
constexpr int kImageTop = 6;

// The digit that the image at (x, kImageTop) of the clock shows, or '?'.
wchar_t DigitOnScreen(const RECT& clock, int x, COLORREF background) {
    auto pixels =
        testing_support::ReadScreen(clock.left + x, clock.top + kImageTop,
                                    vintrel::kDigitPictureWidth, vintrel::kFacePictureHeight);
    for (int digit = 0; digit <= 9; ++digit) {
        vintrel::PictureGrid grid = vintrel::DrawFacePicture(vintrel::FacePictures()[digit]);
        bool same = true;
        for (int y = 0; y < grid.height && same; ++y)
            for (int px = 0; px < grid.width && same; ++px) {
                // Any cell neither white nor grey must show the caller's background, so a digit
                // matches only on that colour; on a wrong background all four come back as '?'.
                COLORREF expected = grid.at(px, y) == vintrel::kWhiteIndex  ? kWhite
                                    : grid.at(px, y) == vintrel::kGreyIndex ? kGrey
                                                                            : background;
                same = pixels.at(px, y) == expected;
            }
        if (same)
            return static_cast<wchar_t>(L'0' + digit);
    }
    return L'?';
}

} // namespace

std::wstring DigitsOnScreen(const RECT& clock, COLORREF background) {
    std::wstring digits;
    for (int x : kDigitLefts)
        digits += DigitOnScreen(clock, x, background);
    return digits;
}

std::wstring TimeDigits() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[8];
    swprintf(text, 8, L"%02u%02u", now.wHour, now.wMinute);
    return text;
}

bool ShowsTheTimeOn(const RECT& clock, COLORREF background) {
    std::wstring before = TimeDigits();
    std::wstring shown = DigitsOnScreen(clock, background);
    // The time is read both before and after the screen grab, so a minute turning mid-read still
    // passes: at 12:59 to 13:00 either "1259" or "1300" is accepted.
    return shown == before || shown == TimeDigits();
}

testing::AssertionResult SeparatorBlinks(HWND clock) {
    RECT rect{};
    GetWindowRect(clock, &rect);
    // A read before the first paint tells nothing, so one state seen is not yet a blink: the
    // separator must change twice (on, off, on again, or off, on, off).
    std::optional<bool> shown;
    int changes = 0;
    WaitUntil(
        [&] {
            auto separator = testing_support::ReadScreen(
                rect.left + kSeparatorLeft, rect.top + kImageTop, vintrel::kSeparatorPictureWidth,
                vintrel::kFacePictureHeight);
            // The separator counts as on when any pixel of its block is white.
            const bool on = std::ranges::count(separator.colours, kWhite) != 0;
            if (shown && *shown != on)
                ++changes;
            shown = on;
            Sleep(200);
            return changes >= 2;
        },
        std::chrono::seconds(10));
    // Zero changes means the same state was seen on every sample, or nothing was sampled at all.
    if (changes == 0)
        return testing::AssertionFailure()
               << "the separator stayed " << (shown && *shown ? "on" : "off");
    if (changes == 1)
        return testing::AssertionFailure()
               << "the separator changed once only, and stayed " << (*shown ? "on" : "off");
    return testing::AssertionSuccess();
}

} // namespace e2e
