#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextAnchor.h"

namespace platform::ui {

// Text standing in the 3D scene (the letters on tiles and boards): drawn at its object's world position
// and scale, facing the camera, not part of any canvas.
class TextMesh : public engine::Behaviour {
public:
    std::u16string text;
    std::string font = "DejaVuSans";
    Color color = Color::white();
    int fontSize = 40;
    // World units per font unit.
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;

    bool isDrawn() const { return isActiveAndEnabled() && !isDestroying(); }
};

}  // namespace platform::ui
