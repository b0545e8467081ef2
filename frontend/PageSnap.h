#pragma once

#include <optional>

namespace tallowmir {

// Where a paged scroll view settles after a drag, in normalised positions. partition is the width of one page,
// currentSnap the page it was last snapped to, released the position it was let go at (limited to [0, 1]).
// A move of 1 % of a page up to a whole page goes one page on; anything else goes to the nearest page, a
// position exactly halfway going to the lower one, over the half-page intervals up to pageCount. None when no
// interval holds the position. With fewer than two pages (partition 0) everything settles on the one page.
struct PageSnap {
    static std::optional<float> target(float partition, float currentSnap, float released, int pageCount);
};

}  // namespace tallowmir
