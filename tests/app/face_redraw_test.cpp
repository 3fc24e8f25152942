// The face drawn again after GDI+ has gone: the kept pictures give the same pixels.
#include "app/background.h"
#include "app/clock_window.h"
#include "app/logic/colours.h"
#include "app/logic/face_pictures.h"
#include "app/tick.h"
#include "kit/pictures.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/gdiplus_loads.h"

#include <cstdio>
#include <map>

namespace vintrel {
namespace {

class FaceRedrawTest : public ClockFixture {
  protected:
    std::map<std::wstring, testing_support::Pixels> Face() const {
        std::map<std::wstring, testing_support::Pixels> face;
        for (const wchar_t* image : kFaceImages)
            face[image] = testing_support::ReadBitmap(testing_support::ControlBitmap(Image(image)));
        return face;
    }
};

using FaceRedrawDeathTest = FaceRedrawTest;
using testing_support::GdiplusLoaded;
using testing_support::GdiplusLoadsDuring;

// The exit codes of a death test's child: its check held, or not. The kit ends every process with
// code 0, so the check that held has a code of its own, which a kit exit in the child cannot pass
// for.
constexpr UINT kChildChecked = 42;
constexpr UINT kChildFailed = 1;

TEST_F(FaceRedrawTest, GdiplusIsGoneOnceTheFaceIsBuilt) {
    EXPECT_FALSE(GdiplusLoaded()) << "the separator is decoded and kept at start-up";
    DrawClock();
    EXPECT_FALSE(GdiplusLoaded()) << "GDI+ goes once the digits are decoded";
}

TEST_F(FaceRedrawTest, APictureSessionHeldForTheFirstTickEndsWithItsDigits) {
    HoldPicturesForFirstTick();
    // The separator as the face's definition decodes it (the fixture's face has it kept).
    ASSERT_TRUE(kit::DecodePicture(kSeparatorPicture));
    EXPECT_TRUE(GdiplusLoaded()) << "kept for the first tick's digits";
    DrawClock();
    EXPECT_FALSE(GdiplusLoaded()) << "the first tick's digits are decoded: GDI+ goes";
    DrawClock();
    EXPECT_FALSE(GdiplusLoaded()) << "a later tick holds nothing";
}

// In a process of its own, where no digit was decoded before: the first tick's four digits are
// decoded in the session held for them, which the separator started, so GDI+ is loaded once for
// all five; were the hold let go before the digits, they would load it again.
TEST_F(FaceRedrawDeathTest, TheFirstTicksDigitsAreDecodedInTheHeldSession) {
    EXPECT_EXIT(
        {
            const int loads = GdiplusLoadsDuring([] {
                HoldPicturesForFirstTick();
                kit::DecodePicture(kSeparatorPicture); // as the face's definition decodes it
                DrawClock();
            });
            const bool gone = !GdiplusLoaded();
            std::fprintf(stderr,
                         "the separator and the first tick's digits loaded GDI+ %d time(s); it is "
                         "%s after\n",
                         loads, gone ? "gone" : "still loaded");
            ExitProcess(loads == 1 && gone ? kChildChecked : kChildFailed);
        },
        testing::ExitedWithCode(kChildChecked), "");
}

TEST_F(FaceRedrawTest, ColourChangeRedrawsTheFacePixelForPixelWithoutGdiplus) {
    SetTime(14, 7, 33);
    DrawClock();
    const auto before = Face();

    ChangeFon(3); // blue: the face is defined and drawn anew
    COLORREF blue = ColourNumber(BackgroundColour(3));
    COLORREF corner =
        testing_support::ReadBitmap(testing_support::ControlBitmap(Image(kDigitImages[0])))
            .at(0, 0);
    EXPECT_EQ(corner, blue) << "got 0x" << std::hex << corner;

    ChangeFon(1); // red again
    const auto after = Face();
    EXPECT_FALSE(GdiplusLoaded());
    for (const wchar_t* image : kFaceImages) {
        const auto& was = before.at(image);
        const auto& is = after.at(image);
        ASSERT_EQ(is.width, was.width) << image;
        ASSERT_EQ(is.height, was.height) << image;
        for (int y = 0; y < is.height; ++y)
            for (int x = 0; x < is.width; ++x)
                ASSERT_EQ(is.at(x, y), was.at(x, y))
                    << image << " at (" << x << ", " << y << ") got 0x" << std::hex << is.at(x, y)
                    << " before 0x" << was.at(x, y);
    }
}

// Every digit, each drawn for the first time long after start-up, follows its picture's rules.
TEST_F(FaceRedrawTest, EveryDigitDrawnLaterFollowsItsPictureRules) {
    const COLORREF red = ColourNumber(BackgroundColour(1));
    for (int digit = 0; digit <= 9; ++digit) {
        SetTime(10, 10 + digit, 0); // the minute units show the digit
        DrawClock();
        const auto shown =
            testing_support::ReadBitmap(testing_support::ControlBitmap(Image(kDigitImages[3])));
        const PictureGrid grid = DrawFacePicture(FacePictures()[digit]);
        ASSERT_EQ(shown.width, grid.width) << digit;
        for (int y = 0; y < grid.height; ++y)
            for (int x = 0; x < grid.width; ++x) {
                std::uint8_t index = grid.at(x, y);
                COLORREF expected =
                    index == kTransparentIndex ? red : ColourNumber(kFacePalette[index]);
                ASSERT_EQ(shown.at(x, y), expected)
                    << "digit " << digit << " at (" << x << ", " << y << ") got 0x" << std::hex
                    << shown.at(x, y);
            }
    }
    EXPECT_FALSE(GdiplusLoaded());
}

} // namespace
} // namespace vintrel
