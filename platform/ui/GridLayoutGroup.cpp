/*
 * Arranges children in a grid of equal cells. Measuring and placing both take the column count
 * from columnsFor, capped at the number of children, and derive the rows from it, so the two agree
 * for the same width. The whole block is then aligned within the padding, and each child is placed
 * from its index.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {
// Relies on the anchors being numbered row by row in threes: number 5 has remainder 2 and quotient
// 1, giving 1 across and 0.5 down.
float alignmentX(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
float alignmentY(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }
}  // namespace

int GridLayoutGroup::columnsFor(float innerWidth) const {
    if (constraintCount > 0) return constraintCount;
    const float step = cellSize.x + cellSpacing.x;
    if (step <= 0) return 1;
    // A row of n cells has n - 1 gaps, so one extra gap is added to make each cell cost a full
    // step. Width 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
    return std::max(1, static_cast<int>(std::floor((innerWidth + cellSpacing.x) / step)));
}

Vector2 GridLayoutGroup::preferredSize() const {
    const auto children = laidOutChildren();
    const int n = static_cast<int>(children.size());
    const RectTransform* own = RectTransform::of(gameObject());
    const float innerWidth = own ? own->size().x - paddingLeft - paddingRight : cellSize.x;
    const int columns = std::min(std::max(n, 1), columnsFor(innerWidth));
    // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    const float width = static_cast<float>(columns) * cellSize.x + static_cast<float>(std::max(columns - 1, 0)) * cellSpacing.x;
    const float height = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * cellSpacing.y;
    return {width + paddingLeft + paddingRight, height + paddingTop + paddingBottom};
}

void GridLayoutGroup::layoutNow() {
    RectTransform* own = RectTransform::of(gameObject());
    if (!own) return;
    const auto children = laidOutChildren();
    if (children.empty()) return;
    const Vector2 area = own->size();
    const float innerWidth = area.x - paddingLeft - paddingRight;
    const float innerHeight = area.y - paddingTop - paddingBottom;
    const int n = static_cast<int>(children.size());
    const int columns = std::min(n, columnsFor(innerWidth));
    const int rows = (n + columns - 1) / columns;
    const float blockWidth = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * cellSpacing.x;
    const float blockHeight = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * cellSpacing.y;
    // Free space is held at 0 or above, so a block larger than the area starts at the padding and
    // overflows right and down, whatever the alignment.
    const float startLeft = paddingLeft + std::max(0.0f, innerWidth - blockWidth) * alignmentX(childAlignment);
    const float startTop = paddingTop + std::max(0.0f, innerHeight - blockHeight) * alignmentY(childAlignment);
    for (int i = 0; i < n; ++i) {
        RectTransform& child = *children[static_cast<size_t>(i)];
        const int row = i / columns;
        const int column = i % columns;
        child.setAnchorMin({0, 1});
        child.setAnchorMax({0, 1});
        child.setSizeDelta(cellSize);
        const Vector2 pivot = child.pivot();
        const float left = startLeft + static_cast<float>(column) * (cellSize.x + cellSpacing.x);
        const float top = startTop + static_cast<float>(row) * (cellSize.y + cellSpacing.y);
        // Offsets run from the parent's upper left corner with y upward, hence the minus. For a
        // cell of 100 by 100 with a centred pivot, left 0 and top 100 give (50, -150).
        child.setAnchoredPosition({left + pivot.x * cellSize.x, -(top + (1 - pivot.y) * cellSize.y)});
    }
}

}  // namespace platform::ui
