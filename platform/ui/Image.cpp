/*
 * Keeps an image's fill amount in range and turns its fill settings into the outline to draw,
 * leaving the geometry to ImageFill.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/ColorCodec.h"

namespace platform::ui {

void Image::setFillAmount(float amount) { fill = std::clamp(amount, 0.0f, 1.0f); }

// The registered field writes the member directly, past the setter, so the value is clamped here.
void Image::awake() { setFillAmount(fill); }

std::vector<Vector2> Image::fillOutline() const {
    // With an amount of 1 the method and origin have no effect and the whole square comes back.
    if (type != Type::Filled) return ImageFill::outline(FillMethod::Horizontal, FillOrigin::Left, 1, true);
    return ImageFill::outline(fillMethod, fillOrigin, fill, fillClockwise);
}

void Image::registerType(engine::ComponentRegistry& registry) {
    registry.add<Image>("Image")
        .extends<Graphic>()
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fill)
        .field("preserveAspect", &Image::preserveAspect);
}

}  // namespace platform::ui
