/*
 * Each transparency level gives opacity 220 minus 20 per level, fractions included, so 2.5 gives
 * 170, and beyond 9 only the low 8 bits remain, so level 12's -20 comes out as 236.
 */
#include "app/logic/opacity.h"

#include <gtest/gtest.h>

using namespace vintrel;

TEST(Opacity, OneRuleForEveryLevel) {
    const struct {
        double level;
        int opacity;
    } cases[] = {
        {1, 200},
        {2, 180},
        {3, 160},
        {4, 140},
        {5, 120},
        {6, 100},
        {7, 80},
        {8, 60},
        {9, 40},
        // fractions from a hand-written file, and the platform's low 8 bits beyond 9
        {2.5, 170},
        {10, 20},
        {11, 0},
        {12, 236},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpacityForLevel(c.level), c.opacity) << "level " << c.level;
}
