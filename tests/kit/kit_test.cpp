// The kit's naming rules, its fatal-error texts, its identifiers, what its image controls keep,
// its notify icon and the painting of its menu items.
#include "kit/hot_key.h"
#include "kit/image.h"
#include "kit/label.h"
#include "kit/main_window.h"
#include "kit/menu_colours.h"
#include "kit/notify_icon.h"
#include "kit/owner_drawn_menu.h"
#include "kit/spinner.h"
#include "kit/timer.h"
#include "kit/tooltip.h"
#include "kit/window.h"
#include "kit/window_class_name.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/fatal_text.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

namespace kit {
namespace {

using testing_support::FatalText;

class KitTest : public testing::Test {
  protected:
    void SetUp() override {
        DefineMainWindow({.name = L"WinTest",
                          .title = L"test",
                          .width = 100,
                          .height = 50,
                          .background = RGB(0, 0, 220)});
    }
    void TearDown() override { DestroyAllWindows(); }
};

TEST_F(KitTest, NamesIgnoreCaseAndControlNamesBelongToTheirWindow) {
    DefineImage({.name = L"Image_A", .width = 10, .height = 10});
    EndWindow();
    DefineMainWindow({.name = L"WinOther", .title = L"other", .width = 10, .height = 10});
    DefineImage({.name = L"image_a", .width = 10, .height = 10}); // same name, other window
    EndWindow();

    EXPECT_EQ(&ControlNamed(L"WINTEST", L"IMAGE_A").window, FindWindowByName(L"wintest"));
    EXPECT_EQ(&ControlNamed(L"winother", L"Image_A").window, FindWindowByName(L"WinOther"));
    EXPECT_NE(ControlNamed(L"WinTest", L"Image_A").hwnd,
              ControlNamed(L"WinOther", L"Image_A").hwnd);
}

TEST_F(KitTest, FatalErrorTexts) {
    DefineImage({.name = L"Image_A", .width = 10, .height = 10});
    EXPECT_EQ(FatalText([] { Picture(L"WinTest", L"Image_X"); }),
              L"Control: Image_X Of WinTest Not defined. Program terminated.");
    EXPECT_EQ(FatalText([] { Picture(L"WinNone", L"Image_A"); }),
              L"Control: Image_A Of WinNone Not defined. Program terminated.");
    EXPECT_EQ(FatalText([] { DefineImage({.name = L"IMAGE_A", .width = 1, .height = 1}); }),
              L"Control: IMAGE_A Of WinTest Already defined. Program terminated.");
    EXPECT_EQ(FatalText([] { WindowHandle(L"WinNone"); }),
              L"Window: WinNone is not defined. Program terminated.");
    EndWindow();
    EXPECT_EQ(FatalText([] { DefineImage({.name = L"Image_B"}); }),
              L"Window:  is not defined. Program terminated.")
        << "no window definition is open";
}

TEST_F(KitTest, ReleasedControlNameCanBeDefinedAgain) {
    DefineImage({.name = L"Image_A", .width = 10, .height = 10});
    HWND first = ControlNamed(L"WinTest", L"Image_A").hwnd;
    ReleaseControl(L"WinTest", L"image_a");
    EXPECT_FALSE(IsWindow(first));
    DefineImage({.name = L"Image_A", .width = 10, .height = 10});
    EXPECT_TRUE(IsWindow(ControlNamed(L"WinTest", L"Image_A").hwnd));
}

TEST_F(KitTest, PictureNameReadsBackExactlyAsSetFoundOrNot) {
    DefineImage({.name = L"Image_A", .width = 7, .height = 5, .background = RGB(0, 0, 220)});
    EXPECT_EQ(Picture(L"WinTest", L"Image_A"), L"");
    SetPicture(L"WinTest", L"Image_A", L"NoSuchPicture");
    EXPECT_EQ(Picture(L"WinTest", L"Image_A"), L"NoSuchPicture");
    auto pixels = testing_support::ReadBitmap(
        testing_support::ControlBitmap(ControlNamed(L"WinTest", L"Image_A").hwnd));
    ASSERT_EQ(pixels.width, 7);
    ASSERT_EQ(pixels.height, 5);
    for (COLORREF colour : pixels.colours)
        ASSERT_EQ(colour, RGB(0, 0, 220)) << "a missing picture shows only the background";
}

TEST_F(KitTest, TimersControlsAndMenuItemsShareOneIdentifierSpace) {
    std::set<UINT> ids;
    for (int i = 0; i < 5; ++i) {
        DefineImage({.name = L"Image_" + std::to_wstring(i)});
        DefineTimer({.name = L"tmr" + std::to_wstring(i)});
    }
    for (auto& control : FindWindowByName(L"WinTest")->controls) {
        EXPECT_TRUE(ids.insert(control->id).second) << "duplicate id " << control->id;
        EXPECT_LT(control->id, 0xC000u);
    }
}

// A clock that runs for months defines and releases controls again and again. The numbers come
// round, but never to one whose owner still lives: a click reaches the control it was meant for.
TEST_F(KitTest, IdentifiersComeRoundOnlyToNumbersNoLivingOwnerHolds) {
    int items_chosen = 0, clicks = 0;
    DefineTimer({.name = L"tmrClock", .interval = 60000}); // as the clock, before its tray items
    DefineNotifyMenu();
    auto choose_green = [&] { ++items_chosen; };
    DefineMenuItem(L"Green", choose_green, L"mGreen");
    EndMenuDefinition();
    const UINT held = ControlNamed(L"WinTest", L"mGreen").id;

    // Owners come and go (as controls do, each handing its number back) until the numbers have
    // come round to just below the item's.
    UINT last = held;
    bool wrapped = false;
    int given_twice = 0;
    while (!(wrapped && last + 1 >= held)) {
        const UINT id = NewIdentifier();
        given_twice += id == held;
        wrapped = wrapped || id < last;
        last = id;
        FreeIdentifier(id);
    }
    EXPECT_EQ(given_twice, 0) << "the number of the living menu item " << held << " given again";

    DefineLabel({.name = L"lblDigit", .width = 10, .height = 10, .on_click = [&] { ++clicks; }});
    const Control& label = ControlNamed(L"WinTest", L"lblDigit");
    EXPECT_NE(label.id, held);
    SendMessageW(WindowHandle(L"WinTest"), WM_COMMAND, MAKEWPARAM(label.id, STN_CLICKED),
                 reinterpret_cast<LPARAM>(label.hwnd));
    EXPECT_EQ(clicks, 1) << "label " << label.id << ", menu item " << held;
    EXPECT_EQ(items_chosen, 0);
}

// Each number handed out in one round of the identifier space, every one handed back at once.
std::set<UINT> OneRoundOfIdentifiers() {
    const UINT first = NewIdentifier();
    FreeIdentifier(first);
    std::set<UINT> given{first};
    for (UINT id = NewIdentifier(); id != first; id = NewIdentifier()) {
        FreeIdentifier(id);
        given.insert(id);
    }
    return given;
}

// Controls, timers, hot keys, menu items and a spinner's arrows hold their numbers while they
// live and give them back when they go.
TEST_F(KitTest, EveryOwnerHoldsItsNumberUntilItGoes) {
    DefineTimer({.name = L"tmrA", .interval = 60000});
    DefineHotKey({.modifiers = MOD_ALT | MOD_SHIFT, .key = VK_F11});
    DefineSpinner({.name = L"spnA", .width = 20, .height = 20});
    DefineNotifyMenu();
    DefineMenuItem(L"Item", nullptr, L"mItem");
    EndMenuDefinition();
    EndWindow();
    std::vector<std::pair<std::string, UINT>> held;
    for (auto& control : WindowNamed(L"WinTest").controls)
        held.emplace_back(std::string(control->name.begin(), control->name.end()), control->id);
    HWND arrows = FindWindowExW(WindowHandle(L"WinTest"), nullptr, UPDOWN_CLASSW, nullptr);
    ASSERT_TRUE(arrows);
    held.emplace_back("the spinner's arrows", GetDlgCtrlID(arrows));
    ASSERT_EQ(held.size(), 5u);

    std::set<UINT> given = OneRoundOfIdentifiers();
    for (const auto& [owner, id] : held)
        EXPECT_FALSE(given.contains(id)) << owner << " holds " << id;
    while (!WindowNamed(L"WinTest").controls.empty())
        ReleaseControl(*WindowNamed(L"WinTest").controls.back());
    given = OneRoundOfIdentifiers();
    for (const auto& [owner, id] : held)
        EXPECT_TRUE(given.contains(id)) << owner << " gave " << id << " back";
}

TEST_F(KitTest, RefusedWindowClassIsAFatalErrorNamingTheWindow) {
    // A class of the name the kit would give the window's class exists already.
    WNDCLASSEXW taken{};
    taken.cbSize = sizeof(taken);
    taken.lpfnWndProc = DefWindowProcW;
    taken.hInstance = GetModuleHandleW(nullptr);
    const std::wstring class_name = WindowClassName(L"WinClash");
    taken.lpszClassName = class_name.c_str();
    ASSERT_TRUE(RegisterClassExW(&taken));
    EXPECT_EQ(FatalText([] { DefineMainWindow({.name = L"WinClash", .width = 10, .height = 10}); }),
              L"Window: WinClash could not be created. Program terminated.");
    UnregisterClassW(class_name.c_str(), GetModuleHandleW(nullptr));
}

// A window record whose platform window is gone: the platform refuses everything made on it.
TEST_F(KitTest, RefusedControlTimerAndTooltipAreFatalErrorsNamingThem) {
    auto gone = std::make_unique<Window>();
    gone->name = L"WinGone";
    gone->hwnd = CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(gone->hwnd);
    DestroyWindow(gone->hwnd);
    Window& window = AddWindow(std::move(gone));
    EXPECT_EQ(FatalText([] {
                  DefineImage({.name = L"Image_A", .parent = L"WinGone", .width = 5, .height = 5});
              }),
              L"Control: Image_A Of WinGone could not be created. Program terminated.");
    EXPECT_EQ(FatalText([] { DefineTimer({.name = L"tmrA", .parent = L"WinGone"}); }),
              L"Control: tmrA Of WinGone could not be created. Program terminated.");
    EXPECT_EQ(FatalText([&] { CreateTooltipControl(window); }),
              L"Control: Tooltip Of WinGone could not be created. Program terminated.");
}

// Wine's system tray keeps a window per icon in its "Wine System Tray" window.
int WineTrayIcons() {
    HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
    int icons = 0;
    for (HWND icon = FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr); tray && icon;
         icon = FindWindowExW(tray, icon, L"__winex11_tray_icon", nullptr))
        ++icons;
    return icons;
}

bool WaitForTrayIcons(int count) {
    for (int wait = 0; wait < 100; ++wait) {
        if (WineTrayIcons() == count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// True while the notification area holds the window's icon: the shell modifies only an icon
// it holds.
bool NotificationAreaHolds(HWND window) {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = window;
    icon.uID = 0;
    return Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE;
}

// Wine also drops the icons of a window that is destroyed, so the icon's own deletion shows
// only while its window still stands.
TEST_F(KitTest, NotifyIconIsDeletedFromTheNotificationAreaWhileItsWindowStands) {
    const int before = WineTrayIcons();
    DefineMainWindow({.name = L"WinTray",
                      .width = 10,
                      .height = 10,
                      .notify_icon = L"MAIN",
                      .notify_tip = L"tip"});
    Window& window = WindowNamed(L"WinTray");
    ASSERT_TRUE(NotificationAreaHolds(window.hwnd)) << "the icon was not added";
    // Wine's own tray shows each icon as a window; a desktop's tray shows them in its own way.
    const bool wine_tray = FindWindowW(L"__winex11_standalone_tray", nullptr) != nullptr;
    if (wine_tray) {
        EXPECT_TRUE(WaitForTrayIcons(before + 1))
            << WineTrayIcons() << " icons, " << before << " before";
    }
    window.tray.icon.reset();
    EXPECT_FALSE(NotificationAreaHolds(window.hwnd)) << "the icon was not deleted";
    if (wine_tray) {
        EXPECT_TRUE(WaitForTrayIcons(before))
            << WineTrayIcons() << " icons, " << before << " before";
    }
    EXPECT_TRUE(IsWindow(window.hwnd));
}

// Paints one item into a bitmap of 60 x 24 with the given state.
testing_support::Pixels PaintItem(const MenuItemRecord& item, MenuItemState state) {
    return testing_support::PaintedPixels(
        60, 24, [&](HDC dc, const RECT& area) { PaintMenuItem(dc, area, item, state); });
}

TEST(MenuColours, ItemInTheCheckStateShowsADrawnCheckBoxInsteadOfItsPicture) {
    const std::vector<long long> kept = GetMenuColours();
    std::vector<long long> table = kept;
    const COLORREF selected = RGB(1, 2, 3), tick = RGB(4, 5, 6), fill = RGB(7, 8, 9),
                   border = RGB(10, 11, 12), grey_tick = RGB(13, 14, 15);
    table[kSelectedTop - 1] = selected;
    table[kCheckTick - 1] = tick;
    table[kCheckFill - 1] = fill;
    table[kCheckBorder - 1] = border;
    table[kDisabledCheckTick - 1] = grey_tick;
    SetMenuColours(table);
    // A white picture whose top-left pixel, the colour left out, is black: drawn, it would show
    // white over the box's place.
    BYTE bits[16 * 2];
    std::fill(std::begin(bits), std::end(bits), 0xFF);
    bits[0] = 0x7F;
    HBITMAP picture = CreateBitmap(16, 16, 1, 1, bits);
    MenuItemRecord item{.command = 100, .caption = L"x", .picture = picture};
    const struct {
        const char* label;
        MenuItemState state;
        COLORREF fill, tick;
    } cases[] = {
        {"checked", {.checked = true}, fill, tick},
        {"checked and selected", {.selected = true, .checked = true}, selected, tick},
        {"checked and disabled", {.disabled = true, .checked = true}, fill, grey_tick},
    };
    for (const auto& c : cases) {
        auto pixels = PaintItem(item, c.state);
        // The box stands where the picture would, at (2, 4), 16 x 16.
        EXPECT_EQ(pixels.at(2, 4), border) << c.label;
        EXPECT_EQ(pixels.at(17, 19), border) << c.label;
        EXPECT_EQ(pixels.at(2 + 2, 4 + 2), c.fill) << c.label;
        EXPECT_EQ(pixels.at(2 + 12, 4 + 3), c.tick) << c.label << ": row 3 column 12";
        EXPECT_EQ(pixels.at(2 + 7, 4 + 10), c.tick) << c.label << ": row 10 column 7";
        int ticks = 0;
        for (COLORREF colour : pixels.colours)
            ticks += colour == c.tick;
        EXPECT_EQ(ticks, 24) << c.label;
    }
    auto unchecked = PaintItem(item, {});
    EXPECT_EQ(unchecked.at(2 + 2, 4 + 2), RGB(255, 255, 255))
        << "the picture outside the check state";
    EXPECT_EQ(unchecked.at(2 + 12, 4 + 3), RGB(255, 255, 255));
    DeleteObject(picture);
    SetMenuColours(kept);
}

TEST(MenuColours, KitDefaultsAndTheTwentyEightSlotRule) {
    std::vector<long long> table = GetMenuColours();
    ASSERT_EQ(table.size(), 28u);
    EXPECT_EQ(table[0], RGB(236, 233, 216));
    EXPECT_EQ(table[12], RGB(182, 189, 210));
    EXPECT_EQ(table[16], RGB(246, 245, 244));
    EXPECT_EQ(table[20], RGB(10, 36, 106));
    EXPECT_EQ(table[27], RGB(128, 128, 128));

    SetMenuColours(std::vector<long long>(27, 5)); // too short: nothing changes
    EXPECT_EQ(GetMenuColours(), table);
    std::vector<long long> longer(30, 7);
    SetMenuColours(longer);
    EXPECT_EQ(GetMenuColours(), std::vector<long long>(28, 7));
    SetMenuColours(table);
}

} // namespace
} // namespace kit
