#pragma once

#include "platform/engine/Vector2.h"

namespace platform::ui {

// A component that can refuse pointer hits on its element and the elements below it (an element that should
// not take the pointer while some condition holds). The raycast asks every filter on the hit element's
// object and above.
class PointerHitFilter {
public:
    virtual ~PointerHitFilter() = default;
    virtual bool isPointerHitValid(engine::Vector2 screenPoint) const = 0;
};

}  // namespace platform::ui
