// The background colours, the see-through background, the opacity and the border of the real
// Vintrel.exe, chosen from its tray menu and seen on the screen.
#include "tests/e2e/face_on_screen.h"
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/user_input.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/layered_state.h"

#include <gtest/gtest.h>

#include <thread>

namespace e2e {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// What lies behind the clock: none of its colours, white or grey.
constexpr COLORREF kUnderlayColour = RGB(255, 0, 255);
const COLORREF kColours[] = {RGB(220, 0, 0),   RGB(0, 164, 0),   RGB(0, 0, 220), RGB(96, 96, 96),
                             RGB(0, 128, 164), RGB(139, 0, 139), RGB(128, 64, 0)};
// Points of the clock window: on the background, and on the outline along its edges.
constexpr POINT kBackground{3, 20};
constexpr POINT kOutline[] = {{60, 0}, {60, 38}, {0, 20}, {119, 20}};

// A window of one colour on its own thread, standing where the clock will be, behind it.
class Underlay {
  public:
    explicit Underlay(const RECT& area) {
        thread_ = std::thread([this, area] { Run(area); });
        WaitUntil([this] { return window_ != nullptr; });
    }
    Underlay(const Underlay&) = delete;
    Underlay& operator=(const Underlay&) = delete;
    ~Underlay() {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        thread_.join();
    }

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    void Run(const RECT& area) {
        HBRUSH brush = CreateSolidBrush(kUnderlayColour);
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = Procedure;
        window_class.hbrBackground = brush;
        window_class.lpszClassName = L"E2eUnderlay";
        RegisterClassW(&window_class);
        HWND window =
            CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"E2eUnderlay", L"",
                            WS_POPUP | WS_VISIBLE, area.left, area.top, area.right - area.left,
                            area.bottom - area.top, nullptr, nullptr, nullptr, nullptr);
        UpdateWindow(window);
        window_ = window;
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        UnregisterClassW(L"E2eUnderlay", nullptr);
        DeleteObject(brush);
    }

    std::thread thread_;
    HWND window_ = nullptr;
};

// Where the clock stands without a settings file, with a margin of the underlay around it.
RECT DefaultClockArea(int margin) {
    const int left = DefaultClockColumn();
    return {left - margin, 5 - margin, left + 121 + margin, 5 + 40 + margin};
}

// Opens the tray menu by a right press, away from the clock, and chooses an item with the
// keyboard: Down from the unselected menu selects the first item.
bool ChooseFromTop(HWND clock, int item) {
    SetCursorPos(300, 300);
    return ChooseTrayItemFromTop(clock, item);
}

COLORREF ScreenPixel(const RECT& clock, POINT at) {
    return testing_support::ReadScreen(clock.left + at.x, clock.top + at.y, 1, 1).at(0, 0);
}

bool OutlineIs(const RECT& clock, COLORREF colour) {
    for (POINT point : kOutline)
        if (ScreenPixel(clock, point) != colour)
            return false;
    return true;
}

using testing_support::Layered;
using testing_support::LayeredState;

std::string Hex(COLORREF colour) {
    char text[16];
    snprintf(text, sizeof(text), "%06lx", static_cast<unsigned long>(colour));
    return text;
}

TEST(Background, ColourItemsSeeThroughAndBorderOnTheScreen) {
    Underlay underlay(DefaultClockArea(10));
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    RECT rect{};
    GetWindowRect(window, &rect);
    ASSERT_TRUE(WaitUntil([&] { return ScreenPixel(rect, kBackground) == kColours[0]; }))
        << "the clock never showed red";

    for (int item = 1; item <= 7; ++item) {
        const COLORREF colour = kColours[item - 1];
        ASSERT_TRUE(ChooseFromTop(window, item)) << "colour item " << item;
        EXPECT_TRUE(
            WaitUntil([&] { return ShowsTheTimeOn(rect, colour); }, std::chrono::seconds(10)))
            << "colour item " << item << ": background " << Hex(ScreenPixel(rect, kBackground))
            << ", digits " << testing::PrintToString(DigitsOnScreen(rect, colour));
        Layered state = LayeredState(window);
        EXPECT_EQ(state.flags, static_cast<DWORD>(LWA_COLORKEY)) << "colour item " << item;
        EXPECT_EQ(state.key, RGB(1, 1, 1)) << "colour item " << item;
    }

    ASSERT_TRUE(ChooseFromTop(window, kSeeThroughFromTop));
    Layered see_through = LayeredState(window);
    EXPECT_EQ(see_through.flags, static_cast<DWORD>(LWA_COLORKEY));
    EXPECT_EQ(see_through.key, kColours[6]) << "the brown background is keyed out";
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(rect, kBackground) == kUnderlayColour; },
                          std::chrono::seconds(10)))
        << "behind the background the screen shows " << Hex(ScreenPixel(rect, kBackground));
    EXPECT_TRUE(ShowsTheTimeOn(rect, kUnderlayColour)) << "the strokes stay, fully opaque";

    ASSERT_TRUE(ChooseFromTop(window, kBorderFromTop));
    EXPECT_TRUE(WaitUntil([&] { return OutlineIs(rect, kWhite); }, std::chrono::seconds(10)))
        << "no outline over the see-through background";

    ASSERT_TRUE(ChooseFromTop(window, kGreenFromTop));
    EXPECT_TRUE(WaitUntil(
        [&] { return ScreenPixel(rect, kBackground) == kColours[1] && OutlineIs(rect, kWhite); },
        std::chrono::seconds(10)))
        << "after the colour change: background " << Hex(ScreenPixel(rect, kBackground))
        << ", outline " << Hex(ScreenPixel(rect, kOutline[0]));

    ASSERT_TRUE(ChooseFromTop(window, kBorderFromTop));
    EXPECT_TRUE(WaitUntil([&] { return OutlineIs(rect, kColours[1]); }, std::chrono::seconds(10)))
        << "the outline stayed: " << Hex(ScreenPixel(rect, kOutline[0]));
}

TEST(Background, SavedSeeThroughWithLevelFiveStartsTranslucentAndNotKeyed) {
    const std::string line =
        SettingsFileLine({.wincol = DefaultClockColumn(), .ltra = true, .ntraclock = 5});
    const ProgramFolder program = FreshProgramFolder({.settings = line});

    // Without a compositor a translucent window shows opaque on the screen, so only its layered
    // state tells translucent from opaque.
    ProgramUnderTest clock(program.exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    Layered state = LayeredState(window);
    EXPECT_TRUE(state.style);
    EXPECT_EQ(state.flags, static_cast<DWORD>(LWA_ALPHA)) << "no colour key";
    EXPECT_EQ(state.alpha, 120);
}

} // namespace
} // namespace e2e
