/*
 * Converts lengths between HIMETRIC and pixels.
 */
#include "platform/com/Himetric.h"

#include <cmath>

namespace {
constexpr double kHimetricPerInch = 2540.0;
}

int HimetricToPixels(int32_t himetric, int pixelsPerInch) {
    // At 96 pixels per inch, 100 units make 3.78, rounded to 4; converting 4 back gives 106.
    return static_cast<int>(
        std::lround(static_cast<double>(himetric) * pixelsPerInch / kHimetricPerInch));
}

int32_t PixelsToHimetric(int pixels, int pixelsPerInch) {
    return static_cast<int32_t>(std::lround(pixels * kHimetricPerInch / pixelsPerInch));
}
