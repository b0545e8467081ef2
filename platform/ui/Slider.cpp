/*
 * Turns pointer positions and numbers set in code into one limited value and moves the anchors
 * that show it. The setters all end in apply(), which limits, stores, shows and then notifies. A
 * press or drag goes through followPointer() to setNormalizedValue() and so takes the same path.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/PersistentCallCodec.h"

namespace platform::ui {

float Slider::limited(float value) const {
    // The ends may be the wrong way round, for instance between setMinValue() and setMaxValue(),
    // and std::clamp needs low <= high.
    const float low = std::min(minimum, maximum);
    const float high = std::max(minimum, maximum);
    float v = std::clamp(value, low, high);
    if (whole) v = std::round(v);
    return v;
}

void Slider::apply(float value, bool notify) {
    const float next = limited(value);
    const bool changed = next != current;
    current = next;
    // Runs even for an unchanged value, because a new end moves the fraction: 5 in 0..10 shows at
    // 0.5, and at 0.25 once the maximum is 20.
    showValue();
    if (changed && notify) onValueChanged.invoke(current);
}

void Slider::setValue(float value) { apply(value, true); }
void Slider::setValueWithoutNotify(float value) { apply(value, false); }

void Slider::setMinValue(float value) {
    minimum = value;
    setValue(current);
}

void Slider::setMaxValue(float value) {
    maximum = value;
    setValue(current);
}

void Slider::setWholeNumbers(bool value) {
    whole = value;
    setValue(current);
}

float Slider::normalizedValue() const {
    if (minimum == maximum) return 0;
    return std::clamp((current - minimum) / (maximum - minimum), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) { setValue(minimum + (maximum - minimum) * fraction); }

void Slider::showValue() {
    const float f = normalizedValue();
    if (fillRect) {
        fillRect->setAnchorMin({0, fillRect->anchorMin().y});
        fillRect->setAnchorMax({f, fillRect->anchorMax().y});
    }
    if (handleRect) {
        handleRect->setAnchorMin({f, handleRect->anchorMin().y});
        handleRect->setAnchorMax({f, handleRect->anchorMax().y});
    }
}

void Slider::followPointer(const PointerEventData& data) {
    if (!isInteractable()) return;
    const RectTransform* area = RectTransform::of(gameObject());
    if (!area) return;
    const Rect r = area->worldRect();
    if (r.width() <= 0) return;
    // A rectangle starting at 100 and 200 wide gives 0.25 for a pointer at 150. A drag past either
    // edge gives a fraction outside 0..1, which limited() brings back to the range.
    setNormalizedValue((data.position.x - r.min.x) / r.width());
}

void Slider::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    followPointer(data);
}
void Slider::onDrag(PointerEventData& data) { followPointer(data); }

// Brings a value from scene data into its range and places the fill and handle, without firing the
// event.
void Slider::awake() { setValueWithoutNotify(current); }

void Slider::registerType(engine::ComponentRegistry& registry) {
    registry.add<Slider>("Slider")
        .extends<Selectable>()
        .field("minValue", &Slider::minimum)
        .field("maxValue", &Slider::maximum)
        .field("wholeNumbers", &Slider::whole)
        .field("value", &Slider::current)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("setValue", &Slider::setValue);
}

}  // namespace platform::ui
