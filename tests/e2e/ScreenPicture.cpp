#include "tests/e2e/ScreenPicture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Differences below this (in any colour channel) are the desktop's own: a faint shadow, the
// rounding of a background drawn again.
constexpr int kClearDifference = 40;

int Difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

bool IsRed(QRgb pixel) {
    return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The smallest rectangle holding the pixels of `shot` that differ from `empty` and satisfy
// `wanted`, leaving out `ignored`.
template <typename Wanted>
QRect BoundingRect(const QImage& shot, const QImage& empty, const std::vector<QRect>& ignored,
                   Wanted wanted) {
    if (shot.size() != empty.size()) {
        return {};
    }
    const QImage a = shot.convertToFormat(QImage::Format_RGB32);
    const QImage b = empty.convertToFormat(QImage::Format_RGB32);
    int left = a.width();
    int top = a.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* shown = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* bare = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        // Most of the screen is as it was: lines that are the same are passed over whole.
        if (std::memcmp(shown, bare, a.width() * sizeof(QRgb)) == 0) {
            continue;
        }
        for (int x = 0; x < a.width(); ++x) {
            if (Difference(shown[x], bare[x]) > kClearDifference && wanted(shown[x]) &&
                std::none_of(ignored.begin(), ignored.end(),
                             [&](const QRect& r) { return r.contains(x, y); })) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

QRect ShownRect(const QImage& shot, const QImage& empty, const std::vector<QRect>& ignored) {
    return BoundingRect(shot, empty, ignored, [](QRgb) { return true; });
}

std::optional<QPoint> RedIconCentre(const QImage& shot, const QImage& empty) {
    const QRect red = BoundingRect(shot, empty, {}, IsRed);
    if (red.isNull()) {
        return std::nullopt;
    }
    return red.center();
}
