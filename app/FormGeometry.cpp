/*
 * Integer arithmetic for the layout that touches no widget. AnchoredBounds treats the two axes
 * separately and starts from the designed bounds each time, so repeated resizes build up no drift.
 */
#include "app/FormGeometry.h"

#include <algorithm>
#include <cstdint>

int MulDiv(int a, int b, int c) {
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = c / 2;
    // Division truncates toward zero, so half of c, which must be positive, first pushes the
    // product away from zero: 138 * 16 / 13 gives 2214 / 13 = 170.
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

QRect ScaleBounds(const QRect& bounds, int num, int den) {
    return QRect(MulDiv(bounds.x(), num, den), MulDiv(bounds.y(), num, den),
                 MulDiv(bounds.width(), num, den), MulDiv(bounds.height(), num, den));
}

namespace {

// One axis: position and extent after the parent's extent grew by `delta`.
void AnchorAxis(int& position, int& extent, int delta, bool nearSide, bool farSide) {
    if (nearSide && farSide) {
        extent += delta;
    } else if (farSide) {
        position += delta;
    }
}

}  // namespace

QRect AnchoredBounds(const QRect& designed, const QSize& designedParent, const QSize& parent,
                     TAnchors anchors) {
    int x = designed.x(), y = designed.y(), w = designed.width(), h = designed.height();
    AnchorAxis(x, w, parent.width() - designedParent.width(), anchors & akLeft, anchors & akRight);
    AnchorAxis(y, h, parent.height() - designedParent.height(), anchors & akTop,
               anchors & akBottom);
    // A width of 497 designed for a 565-pixel parent would be -8 in one of 60, hence the floor.
    return QRect(x, y, std::max(w, 0), std::max(h, 0));
}

QSize ConstrainOuterSize(const QSize& proposed, int currentOuterHeight, int minOuterWidth) {
    return QSize(std::max(proposed.width(), minOuterWidth), currentOuterHeight);
}
