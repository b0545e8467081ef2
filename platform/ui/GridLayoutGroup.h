#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

// Lays its active children out in cells of one size, row by row from the upper left, wrapping when a row is
// full: with constraintCount above 0 after that many columns, else after as many as fit the width. The
// padding and childAlignment of the base apply to the whole block of cells.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 cellSpacing{0, 0};
    int constraintCount = 0;

    GridLayoutGroup() : LayoutGroup(false) {}

    // The columns a row holds for this inner width (at least one).
    int columnsFor(float innerWidth) const;
    void layoutNow() override;
    Vector2 preferredSize() const override;
};

}  // namespace platform::ui
