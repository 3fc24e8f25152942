// The kit's naming rules, its fatal-error texts and what its image controls keep.
#include "kit/error.h"
#include "kit/image.h"
#include "kit/main_window.h"
#include "kit/menu_colours.h"
#include "kit/timer.h"
#include "kit/window.h"
#include "tests/support/bitmap_pixels.h"

#include <gtest/gtest.h>

#include <set>

namespace kit {
namespace {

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

    static std::wstring FatalText(const std::function<void()>& action) {
        try {
            action();
        } catch (const Error& error) {
            return error.Text();
        }
        return L"(no error)";
    }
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

TEST(MenuColours, KitDefaultsAndTheTwentyEightSlotRule) {
    std::vector<long long> table = GetMenuColors();
    ASSERT_EQ(table.size(), 28u);
    EXPECT_EQ(table[0], RGB(236, 233, 216));
    EXPECT_EQ(table[12], RGB(182, 189, 210));
    EXPECT_EQ(table[16], RGB(246, 245, 244));
    EXPECT_EQ(table[20], RGB(10, 36, 106));
    EXPECT_EQ(table[27], RGB(128, 128, 128));

    SetMenuColors(std::vector<long long>(27, 5)); // too short: nothing changes
    EXPECT_EQ(GetMenuColors(), table);
    std::vector<long long> longer(30, 7);
    SetMenuColors(longer);
    EXPECT_EQ(GetMenuColors(), std::vector<long long>(28, 7));
    SetMenuColors(table);
}

} // namespace
} // namespace kit
