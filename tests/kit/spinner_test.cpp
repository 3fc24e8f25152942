// Spinners and the owner-drawn push button of the kit.
#include "kit/main_window.h"
#include "kit/modal_window.h"
#include "kit/owner_button.h"
#include "kit/spinner.h"
#include "kit/window.h"
#include "tests/support/bitmap_pixels.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <uxtheme.h>

namespace kit {
namespace {

// Each test starts with the main window "WinTest" already ended and the modal window "WinDlg"
// still being defined, so a test's controls go into "WinDlg" until the test calls EndWindow
// itself; TearDown destroys every window.
class ControlsTest : public testing::Test {
  protected:
    void SetUp() override {
        DefineMainWindow({.name = L"WinTest", .title = L"test", .width = 200, .height = 100});
        EndWindow();
        // No EndWindow follows here: the tests' DefineSpinner and DefineOwnerButton calls add to
        // this open definition, and each test ends it.
        DefineModalWindow({.name = L"WinDlg", .owner = L"WinTest", .width = 200, .height = 100});
    }
    void TearDown() override { DestroyAllWindows(); }

    static HWND Handle(const wchar_t* control) { return ControlNamed(L"WinDlg", control).hwnd; }
    // Finds a spinner field's arrows by asking each sibling for its buddy with UDM_GETBUDDY; the
    // up-down control that answers with the field is its arrows, and nullptr means none answered.
    static HWND Arrows(HWND field) {
        for (HWND child = GetWindow(GetParent(field), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            if (reinterpret_cast<HWND>(SendMessageW(child, UDM_GETBUDDY, 0, 0)) == field)
                return child;
        return nullptr;
    }
    // The control's place in its parent's client coordinates, comparable with the x, y, width and
    // height given at definition.
    static RECT ClientRectOf(HWND control) {
        RECT rect{};
        GetWindowRect(control, &rect);
        // GetWindowRect gives screen coordinates; mapping the RECT as two POINTs converts both
        // corners into the parent's client space.
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

// Only the spinner's own window being defined holds its handler back, not another's.
TEST_F(ControlsTest, SpinnerRunsItsChangeHandlerOnlyOnceItsWindowsDefinitionHasEnded) {
    int changes = 0;
    DefineSpinner({.name = L"spnA",
                   .x = 60,
                   .y = 5,
                   .width = 15,
                   .height = 22,
                   .maximum = 9,
                   .value = 4,
                   .on_change = [&] { ++changes; }});
    // Set while "WinDlg" is still being defined, so the handler must stay silent.
    SetSpinnerValue(L"WinDlg", L"spnA", 6);
    EXPECT_EQ(changes, 0) << "while its window's definition is open";
    EndWindow();
    SetSpinnerValue(L"WinDlg", L"spnA", 7);
    EXPECT_EQ(changes, 1);
    // An open definition of a different window must not hold back spnA's handler, so the next
    // change still counts.
    DefineModalWindow({.name = L"WinOther", .owner = L"WinTest", .width = 10, .height = 10});
    SetSpinnerValue(L"WinDlg", L"spnA", 8);
    EXPECT_EQ(changes, 2) << "while another window's definition is open";
    EndWindow();
    SetSpinnerValue(L"WinDlg", L"spnA", 7);
    EXPECT_EQ(changes, 3);
    // Looked up as "SPNA", so the test expects spinner names to match without regard to case.
    EXPECT_EQ(SpinnerValue(L"WinDlg", L"SPNA"), 7);
    wchar_t text[8] = {};
    GetWindowTextW(Handle(L"spnA"), text, 8);
    EXPECT_STREQ(text, L"7");
}

TEST_F(ControlsTest, SpinnerFieldTakesDigitsOnlyAndTheArrowsShareItsWidth) {
    DefineSpinner({.name = L"spnA",
                   .x = 60,
                   .y = 5,
                   .width = 15,
                   .height = 22,
                   .maximum = 9,
                   .value = 4,
                   .tooltip = L"tip"});
    HWND field = Handle(L"spnA");
    HWND arrows = Arrows(field);
    ASSERT_TRUE(arrows);
    // Worked numbers: defined at x 60 with width 15, the field starts at 60 and the arrows end at
    // 75, the field's right edge meets the arrows' left, and the arrows take the full height of
    // 22.
    RECT field_rect = ClientRectOf(field);
    RECT arrow_rect = ClientRectOf(arrows);
    EXPECT_EQ(field_rect.left, 60);
    EXPECT_EQ(arrow_rect.right, 75) << "field and arrows together 15 pixels wide";
    EXPECT_EQ(field_rect.right, arrow_rect.left);
    EXPECT_EQ(arrow_rect.bottom - arrow_rect.top, 22);

    // A typed letter is refused, leaving the initial value 4.
    SendMessageW(field, WM_CHAR, L'x', 0);
    wchar_t text[8] = {};
    GetWindowTextW(field, text, 8);
    EXPECT_STREQ(text, L"4") << "a letter is not taken";
    // Two tools are expected from one tooltip text: one for the field and one for the arrows.
    EXPECT_EQ(SendMessageW(FindWindowByName(L"WinDlg")->tooltip, TTM_GETTOOLCOUNT, 0, 0), 2)
        << "the tooltip on the field and on the arrows";

    EndWindow();
    // Releasing the spinner destroys both its windows, field and arrows.
    ReleaseControl(L"WinDlg", L"spnA");
    EXPECT_FALSE(IsWindow(field));
    EXPECT_FALSE(IsWindow(arrows));
}

TEST_F(ControlsTest, OwnerButtonRunsItsActionOnAClickAndOnTheSpaceBar) {
    int clicks = 0;
    DefineOwnerButton(
        {.name = L"btnOk", .width = 25, .height = 22, .caption = L"Ok", .action = [&] {
             ++clicks;
         }});
    EndWindow();
    HWND button = Handle(L"btnOk");
    // BS_TYPEMASK isolates the button type from the other style bits, so owner-draw and the tab
    // stop are checked exactly.
    EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & (BS_TYPEMASK | WS_TABSTOP),
              BS_OWNERDRAW | WS_TABSTOP);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    // A space-bar press, down then up, must run the action a second time.
    SendMessageW(button, WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(button, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(clicks, 2) << "the space bar";
}

// Adds an owner-drawn button "btnOk" of 25 by 22 to "WinDlg", ends the window, and lets tests
// paint it in chosen states.
class OwnerButtonPaintTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        DefineOwnerButton({.name = L"btnOk", .width = 25, .height = 22, .caption = L"Ok"});
        EndWindow();
    }
    // Paints the button into the dc PaintedPixels hands over by sending "WinDlg" a WM_DRAWITEM,
    // with state holding ODS_ flags such as ODS_SELECTED or ODS_FOCUS.
    static testing_support::Pixels Paint(UINT state) {
        HWND button = Handle(L"btnOk");
        return testing_support::PaintedPixels(25, 22, [&](HDC dc, const RECT& area) {
            // In DRAWITEMSTRUCT order: control type, id, item 0, draw-entire action, the state,
            // the button, the capture's dc and area, no item data.
            DRAWITEMSTRUCT draw{ODT_BUTTON, ControlNamed(L"WinDlg", L"btnOk").id,
                                0,          ODA_DRAWENTIRE,
                                state,      button,
                                dc,         area,
                                0};
            // Sent to the parent dialog with the id in wParam, since an owner-drawn button is
            // drawn through its parent's WM_DRAWITEM.
            SendMessageW(WindowHandle(L"WinDlg"), WM_DRAWITEM, draw.CtlID,
                         reinterpret_cast<LPARAM>(&draw));
        });
    }
    static int Count(const testing_support::Pixels& pixels, COLORREF colour) {
        int found = 0;
        for (COLORREF pixel : pixels.colours)
            found += pixel == colour;
        return found;
    }
};

// Without visual styles: flat on its face colour, a shade darker while pressed, the caption in
// the middle, and a focus rectangle while it has the focus.
TEST_F(OwnerButtonPaintTest, FlatWithoutVisualStyles) {
    SetWindowTheme(Handle(L"btnOk"), L" ", L" "); // this button draws without visual styles
    auto paint = Paint;
    auto count = Count;
    // The expected faces: white normally and 216 grey while pressed.
    const COLORREF white = RGB(255, 255, 255), shaded = RGB(216, 216, 216);
    auto normal = paint(0);
    EXPECT_EQ(normal.at(0, 0), white);
    EXPECT_EQ(normal.at(24, 21), white);
    // More than 10 pixels in the button-text colour show that a caption was drawn.
    EXPECT_GT(count(normal, GetSysColor(COLOR_BTNTEXT)), 10) << "the caption";

    auto pressed = paint(ODS_SELECTED);
    EXPECT_EQ(pressed.at(0, 0), shaded);
    // No white pixel may remain while pressed, so the whole face is shaded.
    EXPECT_EQ(count(pressed, white), 0);

    auto focused = paint(ODS_FOCUS);
    EXPECT_EQ(focused.at(0, 0), white);
    int marked = 0;
    for (int x = 2; x < 23; ++x)
        marked += focused.at(x, 2) != white;
    EXPECT_GT(marked, 5) << "a dotted focus rectangle 2 pixels in";
    EXPECT_EQ(normal.at(4, 2), white) << "none without the focus";
}

// With visual styles: the platform's push button in its states, no focus rectangle of ours.
TEST_F(OwnerButtonPaintTest, ThemedWhereVisualStylesAreOn) {
    // Fails rather than passes where visual styles are off, since the themed face cannot be told
    // apart there.
    ASSERT_TRUE(IsAppThemed()) << "visual styles are off here: the themed face cannot be seen";
    auto normal = Paint(0);
    auto pressed = Paint(ODS_SELECTED);
    EXPECT_NE(normal.colours, pressed.colours) << "the pressed state looks different";
    SetWindowTheme(Handle(L"btnOk"), L" ", L" ");
    // Turning the theme off for this button must change its normal paint, so the themed paint is
    // not the flat face.
    EXPECT_NE(normal.colours, Paint(0).colours) << "not the flat face";
}

} // namespace
} // namespace kit
