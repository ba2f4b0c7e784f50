// The window's geometry rules: rounding of the scaling, anchors, and the resize rule.
#include <gtest/gtest.h>

#include "app/FormGeometry.h"

namespace {

TEST(FormGeometry, MulDivRoundsHalfAwayFromZero) {
    EXPECT_EQ(MulDiv(565, 15, 13), 652);  // 651.92
    EXPECT_EQ(MulDiv(1, 3, 2), 2);        // 1.5
    EXPECT_EQ(MulDiv(-5, 15, 13), -6);    // -5.77
    EXPECT_EQ(MulDiv(-1, 3, 2), -2);      // -1.5
    // Position and size round by the same rule: 262 becomes 302.31 and so 302, while 32 becomes
    // 36.92 and so 37.
    EXPECT_EQ(ScaleBounds(QRect(262, -5, 32, 32), 15, 13), QRect(302, -6, 37, 37));
}

// Anchoring both left and right turns the extra 100 pixels into width (497 to 597). Anchoring
// right alone turns them into movement (503 to 603).
TEST(FormGeometry, AnchorsStretchTheMessageBoxAndMoveTheSendButton) {
    const QSize designed(565, 107);
    const struct {
        const char* name;
        QRect bounds;
        TAnchors anchors;
        QRect wider;  // after widening the window by 100 pixels
    } cases[] = {
        {"message box", {4, 76, 497, 29}, akLeft | akTop | akRight | akBottom, {4, 76, 597, 29}},
        {"send button", {503, 76, 59, 27}, akRight | akBottom, {603, 76, 59, 27}},
        {"preset button", {424, 4, 138, 21}, akLeft | akTop, {424, 4, 138, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnchoredBounds(c.bounds, designed, QSize(665, 107), c.anchors), c.wider);
        // A window still at its designed size must give back the designed bounds exactly.
        EXPECT_EQ(AnchoredBounds(c.bounds, designed, designed, c.anchors), c.bounds);
    }
}

// The height given is ignored, so 300 and 20 both become 130. The width is only raised, never cut:
// 400 becomes 562, but 900 stays.
TEST(FormGeometry, ResizeRuleKeepsTheHeightAndAMinimumOuterWidth) {
    EXPECT_EQ(ConstrainOuterSize(QSize(400, 300), 130, 562), QSize(562, 130));
    EXPECT_EQ(ConstrainOuterSize(QSize(900, 20), 130, 562), QSize(900, 130));
    EXPECT_EQ(ConstrainOuterSize(QSize(562, 130), 130, 562), QSize(562, 130));
}

}  // namespace
