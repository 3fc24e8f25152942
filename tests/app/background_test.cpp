// The colour command, the see-through background, the opacity and the border on the real,
// hidden clock window.
#include "app/background.h"
#include "app/border.h"
#include "app/clock_window.h"
#include "app/logic/settings_codec.h"
#include "app/settings_storage.h"
#include "app/tick.h"
#include "kit/files.h"
#include "kit/image.h"
#include "kit/message_loop.h"
#include "kit/tooltip.h"
#include "kit/window.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/layered_state.h"
#include "tests/support/program_names.h"

#include <commctrl.h>

#include <map>

namespace vintrel {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// The palette indexed by colour number 1 to 7, the numbers ChangeFon and the settings' colour
// field use.
const COLORREF kColours[] = {RGB(220, 0, 0),   RGB(0, 164, 0),   RGB(0, 0, 220), RGB(96, 96, 96),
                             RGB(0, 128, 164), RGB(139, 0, 139), RGB(128, 64, 0)};

// Takes colour numbers 1 to 7 only; number n reads entry n - 1.
COLORREF Colour(int index) {
    return kColours[index - 1];
}

using testing_support::kSettingsFileName;
using testing_support::Layered;
using testing_support::LayeredState;

// Adds to the clock fixture the lookups these tests share: face image handles, the separator's
// visibility, the tooltip and the main window's stored drawings.
class BackgroundTest : public ClockFixture {
  protected:
    // Keyed by image name, so handles taken before a command that replaces the images can be
    // compared with those after it.
    std::map<std::wstring, HWND> FaceHandles() const {
        std::map<std::wstring, HWND> handles;
        for (const wchar_t* image : kDigitImages)
            handles[image] = Image(image);
        handles[kSeparatorImage] = Image(kSeparatorImage);
        return handles;
    }
    bool SeparatorShown() const {
        return (GetWindowLongW(Image(kSeparatorImage), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    HWND Tooltip() const { return kit::TooltipHandle(kWinMain); }
    // The border shows up as a stored drawing of the main kit window, so this count tells whether
    // it is on.
    size_t StoredDrawings() const { return kit::FindWindowByName(kWinMain)->drawings.size(); }

    // Shown without activation and painted, so that its device context holds what it shows.
    void Show() const {
        // SW_SHOWNOACTIVATE leaves the focus where it is; DoEvents lets the paint messages run
        // before any pixels are read.
        ShowWindow(app.hwin, SW_SHOWNOACTIVATE);
        UpdateWindow(app.hwin);
        kit::DoEvents();
    }
};

// With the alarm set for the fixture's time of 14:07, any tick or alarm during the command would
// raise beeps, alarms or ncount, so zeros after it show that none ran.
TEST_F(BackgroundTest, ColourCommandKeepsTheDigitsWithoutATickABeepOrAnAlarm) {
    app.lalarm = true;
    app.alarmtime = L"14:07";
    DrawClock();
    DrawClock(); // the separator is off now, and the next tick would show it
    ASSERT_FALSE(SeparatorShown());
    ASSERT_EQ(app.ncount, 0);
    beeps = 0;
    alarms = 0;
    std::map<std::wstring, HWND> before = FaceHandles();
    std::wstring pictures[4];
    for (int i = 0; i < 4; ++i)
        pictures[i] = kit::Picture(kWinMain, kDigitImages[i]);
    // A tick already queued when the command starts must not run in its message pass.
    PostMessageW(app.hwin, WM_TIMER, kit::ControlNamed(kWinMain, kClockTimer).id, 0);

    // The command runs a message pass of its own, in which the WM_TIMER posted above is waiting.
    ChangeFon(3);
    kit::DoEvents();

    EXPECT_EQ(app.iclr, 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kit::Picture(kWinMain, kDigitImages[i]), pictures[i]) << i;
    // The separator shows again with the picture DEF, although the last tick had hidden it.
    EXPECT_EQ(kit::Picture(kWinMain, kSeparatorImage), L"DEF");
    EXPECT_TRUE(SeparatorShown());
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(alarms, 0);
    EXPECT_EQ(app.ncount, 0) << "a tick ran";
    // The face images are new controls: each handle taken before must be gone and each current one
    // alive.
    for (const auto& [name, old_handle] : FaceHandles()) {
        EXPECT_FALSE(IsWindow(before[name])) << "the old image was released: " << name.c_str();
        EXPECT_TRUE(IsWindow(old_handle)) << name.c_str();
    }
    // Every picture is drawn onto the new colour.
    for (const wchar_t* image : {kDigitImages[0], kDigitImages[3], kSeparatorImage}) {
        // Pixel (0,0) of an image bitmap is background, so it shows the colour the picture was
        // drawn onto.
        auto pixels = testing_support::ReadBitmap(testing_support::ControlBitmap(Image(image)));
        EXPECT_EQ(pixels.at(0, 0), Colour(3)) << image;
    }
}

// Colour 7 given twice checks that a repeat neither adds tools nor leaves the colours behind; 1
// then goes back to the first colour.
TEST_F(BackgroundTest, TooltipKeepsItsFiveToolsAndFollowsTheColour) {
    DrawClock();
    for (int n : {2, 7, 7, 1}) {
        ChangeFon(n);
        EXPECT_EQ(SendMessageW(Tooltip(), TTM_GETTOOLCOUNT, 0, 0), 5) << "after colour " << n;
        EXPECT_EQ(static_cast<COLORREF>(SendMessageW(Tooltip(), TTM_GETTIPTEXTCOLOR, 0, 0)),
                  Colour(n));
        EXPECT_EQ(static_cast<COLORREF>(SendMessageW(Tooltip(), TTM_GETTIPBKCOLOR, 0, 0)), kWhite);
    }
}

// Each case starts from a settings line, runs at most one writer and compares the layered style,
// the flags, the key or alpha, and ltra. Level 5 gives alpha 120 and level 4 gives 140, and at
// start-up a level wins over see-through. SetSeeThrough switches level 3 to a colour key.
// ChangeFon(2) on a see-through window ends the see-through: at level 0 the key turns RGB(1, 1, 1)
// and ltra false.
TEST_F(BackgroundTest, EveryWriterLeavesItsRowOfTheLayeredState) {
    enum class Then { Nothing, SeeThrough, Colour2 };
    struct Case {
        const char* label;
        const char* settings; // colour, see-through and level in fields 3, 4 and 9
        Then then;
        bool layered;
        DWORD flags;
        COLORREF key;
        BYTE alpha;
        bool ltra;
    } cases[] = {
        {"start, opaque", "5,100,3,0,0,05:12,0,0,0", Then::Nothing, false, 0, 0, 0, false},
        {"start, see-through", "5,100,3,1,0,05:12,0,0,0", Then::Nothing, true, LWA_COLORKEY,
         Colour(3), 0, true},
        {"start, level 5", "5,100,3,0,0,05:12,0,0,5", Then::Nothing, true, LWA_ALPHA, 0, 120,
         false},
        {"start, see-through and level 5", "5,100,3,1,0,05:12,0,0,5", Then::Nothing, true,
         LWA_ALPHA, 0, 120, true},
        {"see-through at level 3", "5,100,6,0,0,05:12,0,0,3", Then::SeeThrough, true, LWA_COLORKEY,
         Colour(6), 0, true},
        {"colour at level 0", "5,100,6,1,0,05:12,0,0,0", Then::Colour2, true, LWA_COLORKEY,
         RGB(1, 1, 1), 0, false},
        {"colour at level 4", "5,100,6,1,0,05:12,0,0,4", Then::Colour2, true, LWA_ALPHA, 0, 140,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RestartWithSettings(c.settings);
        const double level = app.ntraclock;
        if (c.then == Then::SeeThrough)
            SetSeeThrough();
        else if (c.then == Then::Colour2)
            ChangeFon(2);
        Layered state = LayeredState(app.hwin);
        EXPECT_EQ(state.style, c.layered);
        if (c.layered) {
            EXPECT_EQ(state.flags, c.flags);
            // Only the field the flags use is compared: the key under LWA_COLORKEY, the alpha
            // otherwise.
            if (c.flags == LWA_COLORKEY)
                EXPECT_EQ(state.key, c.key);
            else
                EXPECT_EQ(state.alpha, c.alpha);
        }
        EXPECT_EQ(app.ltra, c.ltra);
        EXPECT_EQ(app.ntraclock, level) << "the level is never changed here";
    }
}

// The key follows colour 5, the colour shown, not a fixed one.
TEST_F(BackgroundTest, SeeThroughKeysOutTheColourShown) {
    ChangeFon(5);
    SetSeeThrough();
    EXPECT_EQ(LayeredState(app.hwin).key, Colour(5));
    SetSeeThrough();
    Layered again = LayeredState(app.hwin);
    EXPECT_EQ(again.key, Colour(5)) << "a second time changes nothing";
    EXPECT_EQ(again.flags, static_cast<DWORD>(LWA_COLORKEY));
}

// Field 5 set to 1 starts the clock with the border on; each DrawBorder toggles it, so odd toggles
// turn it off and even ones back on.
TEST_F(BackgroundTest, BorderHoldsOneStoredDrawingWhileOnAndNoneWhileOff) {
    RestartWithSettings("5,100,1,0,1,05:12,0,0,0");
    EXPECT_TRUE(app.lborder);
    EXPECT_EQ(StoredDrawings(), 1u) << "on from the start";
    for (int toggle = 1; toggle <= 4; ++toggle) {
        DrawBorder();
        bool on = toggle % 2 == 0;
        EXPECT_EQ(app.lborder, on) << "toggle " << toggle;
        EXPECT_EQ(StoredDrawings(), on ? 1u : 0u) << "toggle " << toggle;
    }
    // A colour change redraws the border but keeps a single stored drawing.
    ChangeFon(4);
    EXPECT_TRUE(app.lborder);
    EXPECT_EQ(StoredDrawings(), 1u) << "a colour change neither adds nor removes one";
}

// The outline's pixels on the window's edges are white: (60,0) top, (60,38) bottom, (0,20) left,
// (119,20) right. Points just inside show colour 2.
TEST_F(BackgroundTest, OutlineComesBackAfterAColourChange) {
    DrawClock();
    Show();
    DrawBorder();
    ChangeFon(6); // the first one also makes the window layered, which repaints it whole
    ChangeFon(2);
    // Lets the repaint after the last colour change finish before the client area is read.
    kit::DoEvents();
    auto pixels = testing_support::ReadClient(app.hwin);
    struct Point {
        int x, y;
        COLORREF colour;
    } expected[] = {{60, 0, kWhite},    {60, 38, kWhite},   {0, 20, kWhite},     {119, 20, kWhite},
                    {60, 1, Colour(2)}, {3, 20, Colour(2)}, {117, 20, Colour(2)}};
    for (const Point& point : expected)
        EXPECT_EQ(pixels.at(point.x, point.y), point.colour) << point.x << "," << point.y;

    // A second DrawBorder turns the outline off, and the edge pixels show the background without
    // another message pass.
    DrawBorder();
    pixels = testing_support::ReadClient(app.hwin);
    EXPECT_EQ(pixels.at(60, 0), Colour(2)) << "switched off at once";
    EXPECT_EQ(pixels.at(0, 20), Colour(2));
}

// A taskbar close or a log-off handled in the colour command's message pass writes the settings
// there: the new colour comes without the see-through flag of before, as the command ends.
TEST_F(BackgroundTest, SettingsWrittenInTheColourCommandsMessagePassAreConsistent) {
    // A private temporary folder with any old settings file deleted, so the file read at the end
    // can only come from this run.
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"vintrel_colour_pass_test";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring settings = folder + L"\\" + kSettingsFileName;
    DeleteFileW(settings.c_str());

    // Static, because the window procedure below is a lambda without captures and can reach it
    // only this way.
    static bool written_in_pass = false;
    written_in_pass = false;
    WNDCLASSW quit_class{};
    // With nothing captured, the lambda converts to the plain function pointer that lpfnWndProc
    // takes.
    quit_class.lpfnWndProc = [](HWND window, UINT message, WPARAM wparam,
                                LPARAM lparam) -> LRESULT {
        if (message == WM_APP) {
            WriteSet(); // what the clock's quit does
            written_in_pass = true;
            return 0;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    };
    quit_class.hInstance = GetModuleHandleW(nullptr);
    quit_class.lpszClassName = L"ColourPassQuit";
    RegisterClassW(&quit_class);
    // A message-only window: it gets messages posted to the thread's queue and is never shown.
    HWND quitter = CreateWindowExW(0, L"ColourPassQuit", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(quitter);

    DrawClock();
    SetSeeThrough();
    app.pathapp = folder; // the settings file is written beside the program
    // Posted before the command starts, so WriteSet runs inside ChangeFon's message pass, in the
    // middle of the colour change.
    PostMessageW(quitter, WM_APP, 0, 0);
    ChangeFon(3);
    DestroyWindow(quitter);
    UnregisterClassW(L"ColourPassQuit", GetModuleHandleW(nullptr));

    ASSERT_TRUE(written_in_pass) << "set-up: the quit is handled in the command's pass";
    const std::string line = kit::ReadWholeFile(settings);
    DeleteFileW(settings.c_str());
    // Nine comma-separated fields; the colour is field 3 and the see-through flag field 4,
    // counting from 1, so indices 2 and 3.
    const std::vector<std::string> fields = SplitAtCommas(line);
    ASSERT_EQ(fields.size(), 9u) << line;
    EXPECT_EQ(fields[2], "3") << "the new colour: " << line;
    EXPECT_EQ(fields[3], "0") << "no see-through with the new colour: " << line;
}

} // namespace
} // namespace vintrel
