/*
 * Checks where a grid layout puts its children and how large it asks to be. Each test loads a
 * canvas with five cells, lets one step run so that the layout is applied, and then compares world
 * rectangles with positions worked out from cell size, spacing and padding.
 */
#include <gtest/gtest.h>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;
using nlohmann::json;
using platform::ui::RectTransform;

// A 1000 x 600 grid at the canvas centre with five cells of 200 x 100, 20 apart, inside a padding of 10.
json grid(int constraint, const char* alignment = "UpperLeft") {
    json cells = json::array();
    // The cells start at 50 x 50, so a measured 200 x 100 shows that the group has set their size.
    for (int i = 0; i < 5; ++i) cells.push_back(box("Cell" + std::to_string(i), 0, 0, 50, 50, {image()}));
    return canvas(json::array({box("Grid", 0, 0, 1000, 600,
                                   {{{"type", "GridLayoutGroup"},
                                     {"fields", {{"cellSize", {200, 100}}, {"cellSpacing", {20, 20}}, {"constraintCount", constraint},
                                                 {"paddingLeft", 10}, {"paddingTop", 10}, {"childAlignment", alignment}}}}},
                                   cells)}));
}

TEST(GridLayoutGroup, CellsFillRowsFromTheUpperLeftAndWrap) {
    struct Case {
        int constraint;
        int columns;
    } cases[] = {{0, 4}, {2, 2}, {3, 3}};  // 0: as many as fit 990 units: 4 of 220
    // Four cells with three gaps take 860 of the 990 units; a fifth would need 1080.
    for (const Case& c : cases) {
        Ui u;
        ASSERT_TRUE(u.load(json::array({grid(c.constraint)})));
        u.h.step();
        const auto& gridRect = u.get<RectTransform>("Canvas/Grid").worldRect();
        for (int i = 0; i < 5; ++i) {
            const auto cell = u.get<RectTransform>("Canvas/Grid/Cell" + std::to_string(i)).worldRect();
            EXPECT_FLOAT_EQ(cell.size.x, 200) << i;
            EXPECT_FLOAT_EQ(cell.size.y, 100) << i;
            const int row = i / c.columns;
            const int column = i % c.columns;
            // Positions advance by size plus spacing, 220 across and 120 down. y grows upwards, so
            // rows are measured between top edges: with three columns, cell 3 is row 1, column 0,
            // 10 in and 130 down.
            EXPECT_NEAR(cell.min.x - gridRect.min.x, 10 + column * 220, 0.01f) << "columns " << c.columns << " cell " << i;
            EXPECT_NEAR((gridRect.min.y + gridRect.size.y) - (cell.min.y + cell.size.y), 10 + row * 120, 0.01f)
                << "columns " << c.columns << " cell " << i;
        }
    }
}

TEST(GridLayoutGroup, AlignmentMovesTheBlockAndPreferredSizeHoldsIt) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({grid(2, "MiddleCenter")})));
    u.h.step();
    const auto gridRect = u.get<RectTransform>("Canvas/Grid").worldRect();
    const auto first = u.get<RectTransform>("Canvas/Grid/Cell0").worldRect();
    // A block of 2 x 3 cells is 420 x 340 in an inner area of 990 x 590.
    EXPECT_NEAR(first.min.x - gridRect.min.x, 10 + (990 - 420) / 2.0f, 0.01f);
    // Together with the left padding, this places Cell0 295 from the left and 135 from the top.
    EXPECT_NEAR((gridRect.min.y + gridRect.size.y) - (first.min.y + first.size.y), 10 + (590 - 340) / 2.0f, 0.01f);
    // The block of 420 x 340 plus the padding of 10 on the left and at the top.
    const auto preferred = u.get<platform::ui::GridLayoutGroup>("Canvas/Grid").preferredSize();
    EXPECT_FLOAT_EQ(preferred.x, 430);
    EXPECT_FLOAT_EQ(preferred.y, 350);
}

}  // namespace
