#pragma once

#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace platform::ui {

class Canvas;
class RectTransform;

// Something a canvas draws inside its element's rectangle: an image or a text. What the renderer reads:
// the colour, the world rectangle, the alpha after the alpha groups above, the clipping of masks above, and
// whether it is drawn at all. catchesPointer makes it a target of pointer events.
class Graphic : public engine::Behaviour {
public:
    Color color = Color::white();
    bool catchesPointer = true;
    // Set by the control the graphic shows (pressed, disabled); the renderer draws drawColor().
    Color tint = Color::white();

    Color drawColor() const { return Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a); }

    RectTransform* rectTransform() const;
    Rect worldRect() const;
    Canvas* canvas() const;

    // The product of the alpha groups' alphas above (the colour's own alpha not included).
    float groupAlpha() const;
    // color.a times groupAlpha().
    float effectiveAlpha() const;
    // Active, enabled and under a canvas (an alpha of 0 still counts as drawn: it is laid out and can be hit).
    bool isDrawn() const;
    // The world rectangle that masks above leave visible, if any mask is above.
    std::optional<Rect> clipRect() const;
};

}  // namespace platform::ui
