#pragma once
// A control's extent is in HIMETRIC units, 2540 to the inch; the host's size is in pixels at
// the screen's pixels per inch. Both ways round to the nearest.

#include <cstdint>

int HimetricToPixels(int32_t himetric, int pixelsPerInch);
int32_t PixelsToHimetric(int pixels, int pixelsPerInch);
