#pragma once

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// A value between minValue and maxValue (whole numbers only when wholeNumbers), set in code or by pressing
// and dragging along its rectangle from left to right. The fill rectangle's right anchor and the handle's
// anchors follow the value, so the renderer shows it.
class Slider : public Selectable, public DragHandler {
public:
    UiEvent<float> onValueChanged;
    engine::Ref<RectTransform> fillRect;
    engine::Ref<RectTransform> handleRect;

    float minValue() const { return minimum; }
    float maxValue() const { return maximum; }
    bool wholeNumbers() const { return whole; }
    // Both keep the value inside the new range (and may change it, with its event).
    void setMinValue(float value);
    void setMaxValue(float value);
    void setWholeNumbers(bool value);

    float value() const { return current; }
    // Clamped to the range and rounded when whole; fires onValueChanged only when the value changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void awake() override;

    static void registerType(engine::ComponentRegistry& registry);

private:
    float limited(float value) const;
    void apply(float value, bool notify);
    void showValue();
    void followPointer(const PointerEventData& data);

    float minimum = 0;
    float maximum = 1;
    bool whole = false;
    float current = 0;
};

}  // namespace platform::ui
