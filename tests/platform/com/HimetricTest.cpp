// A control's extent in HIMETRIC against the host's size in pixels.
#include <gtest/gtest.h>

#include "platform/com/Himetric.h"

namespace {

TEST(Himetric, ExtentRoundsToTheNearestPixelBothWays) {
    const struct {
        int32_t himetric;
        int dpi;
        int pixels;
    } cases[] = {{2646, 96, 100}, {1323, 96, 50}, {847, 96, 32}, {2540, 144, 144}, {0, 96, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(HimetricToPixels(c.himetric, c.dpi), c.pixels) << c.himetric;
    }
    EXPECT_EQ(PixelsToHimetric(32, 96), 847);
    EXPECT_EQ(HimetricToPixels(PixelsToHimetric(100, 120), 120), 100);
}

}  // namespace
