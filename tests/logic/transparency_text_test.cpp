/*
 * Checks that TransparencyText writes the level's integer part followed by "0%": 2.5 gives "20%",
 * 12 gives "120%", and -1 comes out as the largest 64-bit unsigned value followed by "0%".
 */
#include "app/logic/transparency_text.h"

#include <gtest/gtest.h>

using namespace vintrel;

TEST(TransparencyText, LevelFollowedByZeroPercent) {
    const struct {
        double level;
        const wchar_t* text;
    } cases[] = {
        {0, L"00%"},
        {1, L"10%"},
        {2, L"20%"},
        {3, L"30%"},
        {4, L"40%"},
        {5, L"50%"},
        {6, L"60%"},
        {7, L"70%"},
        {8, L"80%"},
        {9, L"90%"},
        // only a hand-written settings file holds these
        {12, L"120%"},
        {2.5, L"20%"},
        {-1, L"184467440737095516150%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransparencyText(c.level), c.text) << "level " << c.level;
}
