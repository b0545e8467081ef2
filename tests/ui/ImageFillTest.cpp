/*
 * Checks which part of a partly filled image is shown, for straight fills from an edge and for
 * radial fills around the centre. Points are fractions of the image with y growing upwards. One
 * test asks shows about single points and the other compares the corner points that outline
 * returns, so together they cover the fill as a test of a point and as a shape.
 */
#include "platform/ui/ImageFill.h"

#include <gtest/gtest.h>

namespace {

using platform::engine::Vector2;
using platform::ui::FillMethod;
using platform::ui::FillOrigin;
using platform::ui::ImageFill;

TEST(ImageFill, ShowsTheFilledPart) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        bool clockwise;
        Vector2 point;
        bool shown;
        const char* about;
    };
    // A radial fill from the bottom, clockwise, passes the left at 0.25, the top at 0.5 and the
    // right at 0.75. The point (0.9, 0.1) lies on the diagonal to the lower right corner, at
    // 0.875, so 0.80 does not reach it and 0.95 does.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.3f, true, {0.2f, 0.5f}, true, "left part"},
        {FillMethod::Horizontal, FillOrigin::Left, 0.3f, true, {0.4f, 0.5f}, false, "beyond the amount"},
        {FillMethod::Horizontal, FillOrigin::Right, 0.3f, true, {0.8f, 0.1f}, true, "from the right"},
        {FillMethod::Horizontal, FillOrigin::Right, 0.3f, true, {0.2f, 0.1f}, false, "from the right, left part"},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, true, {0.9f, 0.4f}, true, "lower half"},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, true, {0.9f, 0.4f}, false, "upper half only"},
        {FillMethod::Horizontal, FillOrigin::Left, 0.0f, true, {0.0f, 0.0f}, false, "empty shows nothing"},
        {FillMethod::Horizontal, FillOrigin::Left, 1.5f, true, {1.0f, 1.0f}, true, "over-full shows all"},
        // Radial from the top, clockwise: a quarter covers the upper right.
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, true, {0.9f, 0.9f}, true, "upper right, clockwise"},
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, true, {0.1f, 0.9f}, false, "upper left, clockwise"},
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, false, {0.1f, 0.9f}, true, "upper left, anticlockwise"},
        {FillMethod::Radial360, FillOrigin::Bottom, 0.75f, true, {0.9f, 0.1f}, false, "last quarter still empty"},
        {FillMethod::Radial360, FillOrigin::Bottom, 0.80f, true, {0.9f, 0.1f}, false, "just before the corner"},
        {FillMethod::Radial360, FillOrigin::Bottom, 0.95f, true, {0.9f, 0.1f}, true, "past the corner"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageFill::shows(c.method, c.origin, c.amount, c.clockwise, c.point), c.shown) << c.about;
}

TEST(ImageFill, OutlineFollowsTheAmount) {
    EXPECT_TRUE(ImageFill::outline(FillMethod::Radial360, FillOrigin::Top, 0, true).empty());
    // A quarter from the right starts at x = 1 - 0.25. The exact comparison also fixes the order:
    // anticlockwise from the lower left.
    EXPECT_EQ(ImageFill::outline(FillMethod::Horizontal, FillOrigin::Right, 0.25f, true),
              (std::vector<Vector2>{{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}));

    // Half a turn clockwise from the top: centre, top middle, the two right corners, bottom middle.
    const auto half = ImageFill::outline(FillMethod::Radial360, FillOrigin::Top, 0.5f, true);
    // The loop below runs to the size of half and indexes expected with it, so a longer outline
    // must stop the test here.
    ASSERT_EQ(half.size(), 5u);
    const Vector2 expected[] = {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}};
    for (std::size_t i = 0; i < half.size(); ++i) {
        EXPECT_NEAR(half[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(half[i].y, expected[i].y, 1e-5) << i;
    }
}

}  // namespace
