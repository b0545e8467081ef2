#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::ui {

// Overrides the size a layout group gives its element (a negative value: use the element's own size), or
// keeps the element out of the layout.
class LayoutElement : public engine::Behaviour {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace platform::ui
