#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::ui {

// Clips what its element's children draw, and where they take the pointer, to its own rectangle (the
// viewport of a scroll view).
class RectMask : public engine::Behaviour {};

}  // namespace platform::ui
