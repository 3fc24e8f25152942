// The helpers for windows of the kit: frames of labels, a drop-down menu under a button and
// releasing every window but the main one, on real kit windows.
#include "kit/error.h"
#include "kit/main_window.h"
#include "kit/modal_window.h"
#include "kit/owner_button.h"
#include "kit/owner_drawn_menu.h"
#include "kit/window.h"
#include "runtime/code_page.h"
#include "runtime/dispatch.h"
#include "tests/support/loop_script.h"
#include "tests/support/shown_popup_menu.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace helpers {
namespace {

using namespace runtime;
using testing_support::LoopScript;

constexpr wchar_t kMain[] = L"WinMain";

// The three integers red, green and blue, as one colour element of the array LBLBOX takes.
Value Colour(int red, int green, int blue) {
    return Value::OfArray({Value::Integer(red), Value::Integer(green), Value::Integer(blue)});
}

// A hidden main window of the kit, never activated; every window goes after each test.
class KitWindows : public ::testing::Test {
  protected:
    // Each test defines the main window anew. TearDown destroys every window, so control names
    // such as "Thin1" can be defined again in the next test.
    void SetUp() override {
        kit::DefineMainWindow(
            {.name = kMain, .left = 300, .top = 200, .width = 400, .height = 300});
    }
    void TearDown() override { kit::DestroyAllWindows(); }

    // Maps the label's screen rectangle into its parent's client coordinates. Passing two points
    // converts both corners of the RECT.
    static RECT InParent(const wchar_t* control) {
        const HWND label = kit::ControlNamed(kMain, control).hwnd;
        RECT rect{};
        GetWindowRect(label, &rect);
        MapWindowPoints(nullptr, GetParent(label), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // The colour the label's background is painted in.
    static COLORREF Background(const wchar_t* control) {
        // Asks the parent for the brush it returns to WM_CTLCOLORSTATIC for this label and reads
        // that brush's colour. If the handle is no brush, the check fails and the zeroed LOGBRUSH
        // gives black.
        const HWND label = kit::ControlNamed(kMain, control).hwnd;
        kit::WindowDc dc(label);
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()),
                         reinterpret_cast<LPARAM>(label)));
        LOGBRUSH description{};
        EXPECT_EQ(GetObjectW(brush, sizeof description, &description), int{sizeof description})
            << "no brush for the label";
        return description.lbColor;
    }
    // The LBLBOX arguments are the name prefix, then top 10, left 20, bottom 60 and right 120, the
    // thickness, and the array of two colours.
    static Arguments Frame(const char* name, int thickness, Value colours) {
        return {Value::Text(name),  Value::Integer(10),  Value::Integer(20),
                Value::Integer(60), Value::Integer(120), Value::Integer(thickness),
                std::move(colours)};
    }
};

using LblBox = KitWindows;

TEST_F(LblBox, FourLabelsInTwoColoursAroundTheRectangle) {
    Call(L"LBLBOX", Frame("Frm", 2, Value::OfArray({Colour(255, 0, 0), Colour(0, 0, 300)})));
    kit::EndWindow();
    // Labels 1 and 2 are the top and left edges in the first colour; labels 3 and 4 are the bottom
    // and right edges in the second. Each is thickness 2 wide inward from its coordinate, so the
    // bottom label spans 60 to 62 and the right one 120 to 122. Blue 300 keeps its low 8 bits: 300
    // - 256 = 44.
    struct Expected {
        const wchar_t* name;
        RECT rect;
        COLORREF colour;
    } const labels[] = {
        {L"Frm1", {20, 10, 120, 12}, RGB(255, 0, 0)},
        {L"Frm2", {20, 10, 22, 60}, RGB(255, 0, 0)},
        {L"Frm3", {20, 60, 120, 62}, RGB(0, 0, 44)},
        {L"Frm4", {120, 10, 122, 62}, RGB(0, 0, 44)},
    };
    for (const Expected& label : labels) {
        const RECT got = InParent(label.name);
        EXPECT_TRUE(EqualRect(&got, &label.rect))
            << static_cast<char>(label.name[3]) << " at " << got.left << "," << got.top << " to "
            << got.right << "," << got.bottom;
        EXPECT_EQ(Background(label.name), label.colour) << static_cast<char>(label.name[3]);
        const HWND hwnd = kit::ControlNamed(kMain, label.name).hwnd;
        // Each label is visible and a child, with neither border nor client edge. Its text is
        // empty (the buffer starts as "x", so 0 shows nothing was copied), so only its background
        // shows.
        EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & (WS_VISIBLE | WS_CHILD | WS_BORDER),
                  WS_VISIBLE | WS_CHILD);
        EXPECT_EQ(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
        wchar_t text[8] = L"x";
        EXPECT_EQ(GetWindowTextW(hwnd, text, 8), 0);
    }
}

// A colour given as no value leaves the top and left labels with the button-face system colour,
// while the second colour still applies to the right edge.
TEST_F(LblBox, ColourWithoutValueLeavesTheButtonFace) {
    Call(L"LBLBOX", Frame("Edge", 1, Value::OfArray({Value(), Colour(1, 2, 3)})));
    EXPECT_EQ(Background(L"Edge1"), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Background(L"Edge2"), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Background(L"Edge4"), RGB(1, 2, 3));
}

// Thickness 0 gives the top label no height and the right label no width, yet all four names are
// defined, so a second LBLBOX with the same prefix throws.
TEST_F(LblBox, ThicknessZeroStillTakesTheFourNames) {
    Call(L"LBLBOX", Frame("Thin", 0, Value::OfArray({Colour(0, 0, 0), Colour(0, 0, 0)})));
    const RECT top = InParent(L"Thin1");
    EXPECT_EQ(top.bottom - top.top, 0);
    EXPECT_EQ(InParent(L"Thin4").right - InParent(L"Thin4").left, 0);
    EXPECT_THROW(Call(L"LBLBOX", Frame("Thin", 1, Value::OfArray({Value(), Value()}))), kit::Error)
        << "the names are taken";
}

// LBLBOX defines the labels in order and stops with "Bound error" at the first one whose colour is
// missing. With one colour, labels 1 and 2 exist and label 3 does not.
TEST_F(LblBox, TooFewColoursAndNoOpenDefinitionAreErrors) {
    try {
        Call(L"LBLBOX", Frame("Short", 1, Value::OfArray({Colour(0, 0, 0)})));
        ADD_FAILURE() << "no run-time error";
    } catch (const kit::Error& error) {
        EXPECT_EQ(error.description(), L"Bound error");
    }
    EXPECT_NE(kit::FindControl(kit::WindowNamed(kMain), L"Short2"), nullptr)
        << "the labels before the missing colour are defined";
    EXPECT_EQ(kit::FindControl(kit::WindowNamed(kMain), L"Short3"), nullptr);

    // Once the definition is ended there is no open window for the labels, and the error text
    // starts with "Window: ".
    kit::EndWindow();
    try {
        Call(L"LBLBOX", Frame("Late", 1, Value::OfArray({Value(), Value()})));
        ADD_FAILURE() << "no fatal error";
    } catch (const kit::Error& error) {
        EXPECT_EQ(error.Text().rfind(L"Window: ", 0), 0u) << error.Text().c_str();
    }
}

// Where the menu window showed up, noted from inside the menu's own loop, which then ends.
RECT g_menu_rect;
bool g_menu_seen;

// The timer callback runs inside the menu's own message loop. Until the menu window is shown it
// returns and waits for the next tick. Then it kills its timer so it acts once, notes the menu's
// rectangle, and posts Down and Enter, which choose the first item and end the menu.
void CALLBACK NoteMenuAndChoose(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menu = testing_support::ShownPopupMenu();
    if (!menu)
        return;
    KillTimer(nullptr, timer);
    g_menu_seen = GetWindowRect(menu, &g_menu_rect);
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
}

using ShowBtnDropMenu = KitWindows;

TEST_F(ShowBtnDropMenu, MenuOpensAtTheButtonsTopPlusItsDefinedHeightAndRunsTheChosenItem) {
    // The menu goes to the button's top plus the height recorded when the button was defined (25),
    // not the 40 it has on screen after the resize. Its left edge matches the button's left.
    constexpr int kDefinedHeight = 25;
    constexpr int kHeightOnScreen = 40;
    kit::DefineOwnerButton(
        {.name = L"btnMenu", .x = 30, .y = 40, .width = 80, .height = kDefinedHeight});
    int chosen = 0;
    kit::DefineNotifyMenu();
    kit::DefineMenuItem(
        L"Первый", [&] { ++chosen; }, L"mFirst");
    kit::EndMenuDefinition();
    kit::EndWindow();
    const kit::Window& window = kit::WindowNamed(kMain);
    ShowWindow(window.hwnd, SW_SHOWNOACTIVATE);
    // Resized past the kit, which still records the height it was defined with.
    const HWND button_hwnd = kit::ControlNamed(kMain, L"btnMenu").hwnd;
    ASSERT_TRUE(SetWindowPos(button_hwnd, nullptr, 0, 0, 80, kHeightOnScreen,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    RECT button{};
    GetWindowRect(button_hwnd, &button);
    ASSERT_EQ(button.bottom - button.top, kHeightOnScreen);

    g_menu_seen = false;
    // The timer is set before the call because SHOWBTNDROPMENU returns only when the menu has
    // closed. With no window, the callback runs from whatever message loop this thread is in, the
    // menu's included.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, NoteMenuAndChoose);
    ASSERT_NE(timer, 0u);
    // The window and button names are matched without regard to case. The third argument is the
    // menu handle passed as an integer.
    const Value result =
        Call(L"SHOWBTNDROPMENU",
             {Value::Text("winmain"), Value::Text("BTNMENU"),
              Value::Integer(reinterpret_cast<std::intptr_t>(window.tray.menu.get()))});
    KillTimer(nullptr, timer); // gone already when the menu showed
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) // the command the menu posted
        DispatchMessageW(&message);

    EXPECT_TRUE(result.IsNoValue());
    ASSERT_TRUE(g_menu_seen) << "no menu showed";
    EXPECT_EQ(g_menu_rect.left, button.left);
    EXPECT_EQ(g_menu_rect.top, button.top + kDefinedHeight)
        << "button from " << button.top << " to " << button.bottom;
    EXPECT_EQ(chosen, 1) << "the chosen item's action";
}

// The error text is the kit's text for a control not defined, with the name as given and the main
// window's name.
TEST_F(ShowBtnDropMenu, UnknownButtonIsAFatalErrorBeforeAnythingShows) {
    try {
        Call(L"SHOWBTNDROPMENU", {Value::Text(runtime::ToCodePage1251(kMain)),
                                  Value::Text("btnNone"), Value::Integer(0)});
        ADD_FAILURE() << "no fatal error";
    } catch (const kit::Error& error) {
        EXPECT_EQ(error.Text(), kit::ControlNotDefinedText(L"btnNone", kMain));
    }
}

using AllChildRelease = KitWindows;

// A modal window owned by the main window, defined and ended but not activated.
void DefineDialog(const wchar_t* name) {
    kit::DefineModalWindow({.name = name, .owner = kMain, .width = 120, .height = 60});
    kit::EndWindow();
}

// The windows that close requests were taken from the queue for, in order.
std::vector<HWND> g_closes;

// Records each WM_CLOSE at the moment it is removed from the queue, which gives the order the
// close requests were handled, then passes the message on.
LRESULT CALLBACK NoteClose(int code, WPARAM removed, LPARAM message) {
    const MSG& got = *reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && got.message == WM_CLOSE)
        g_closes.push_back(got.hwnd);
    return CallNextHookEx(nullptr, code, removed, message);
}

// Activating WinOne blocks in its modal time. The first script step, once WinOne is active,
// activates WinTwo. The second, once WinTwo is active, calls ALLCHILDRELEASE. Right after the call
// both windows are still defined and both are enabled. The close requests are handled later,
// WinOne's before WinTwo's, and both windows end undefined while the main window stays.
TEST_F(AllChildRelease, BothOpenDialogsGetCloseRequestsInSlotOrder) {
    kit::EndWindow();
    DefineDialog(L"WinOne");
    DefineDialog(L"WinTwo");
    const HWND one = kit::WindowNamed(L"WinOne").hwnd;
    const HWND two = kit::WindowNamed(L"WinTwo").hwnd;
    g_closes.clear();
    const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, NoteClose, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    bool both_defined_after = false;
    bool one_enabled_after = false;
    bool two_enabled_after = false;
    LoopScript script({
        {"one open", [] { return kit::WindowNamed(L"WinOne").modal.active; },
         [] { kit::ActivateModalWindow(L"WinTwo"); }},
        {"two open", [] { return kit::WindowNamed(L"WinTwo").modal.active; },
         [&] {
             Call(L"ALLCHILDRELEASE");
             both_defined_after =
                 kit::IsWindowDefined(L"WinOne") && kit::IsWindowDefined(L"WinTwo");
             one_enabled_after = IsWindowEnabled(one); // the one beneath, too
             two_enabled_after = IsWindowEnabled(two);
         }},
    });
    kit::ActivateModalWindow(L"WinOne");
    // Removed only after both modal windows have closed and ActivateModalWindow has returned, so
    // every WM_CLOSE passed through the hook.
    UnhookWindowsHookEx(hook);

    EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    EXPECT_TRUE(both_defined_after) << "released at once";
    EXPECT_TRUE(one_enabled_after) << "a released window is enabled";
    EXPECT_TRUE(two_enabled_after) << "a released window is enabled";
    EXPECT_FALSE(kit::IsWindowDefined(L"WinOne"));
    EXPECT_FALSE(kit::IsWindowDefined(L"WinTwo"));
    EXPECT_TRUE(kit::IsWindowDefined(kMain));
    EXPECT_EQ(g_closes, (std::vector<HWND>{one, two}));
}

TEST_F(AllChildRelease, OnlyTheMainWindowLeavesNothingToDo) {
    kit::EndWindow();
    // With only the main window defined, nothing is posted and the main window stays defined.
    Call(L"ALLCHILDRELEASE");
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_CLOSE, WM_CLOSE, PM_NOREMOVE))
        << "a close request was posted";
    EXPECT_TRUE(kit::IsWindowDefined(kMain));
}

// A window that is defined but never activated stops the release with a fatal error that names it.
TEST_F(AllChildRelease, DefinedWindowNotActivatedIsAFatalError) {
    kit::EndWindow();
    DefineDialog(L"WinIdle");
    try {
        Call(L"ALLCHILDRELEASE");
        ADD_FAILURE() << "no fatal error";
    } catch (const kit::Error& error) {
        EXPECT_EQ(error.Text(), L"Window: WinIdle is not active. Program terminated.");
    }
}

} // namespace
} // namespace helpers
