#pragma once

#include "platform/ui/EnumCodec.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// A scroll view: dragging moves its content rectangle inside the viewport (its own rectangle when no
// viewport is set) along the allowed axes, kept inside the content's range when clamped. The normalised
// position is 0 at the left or bottom end and 1 at the right or top end; onValueChanged reports it after
// every move. The drag operations are virtual so that a subclass can take them over or forward them.
class ScrollRect : public engine::Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    engine::Ref<RectTransform> content;
    engine::Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float value);
    void setVerticalNormalizedPosition(float value);
    bool isDragging() const { return dragging; }

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;

    static void registerType(engine::ComponentRegistry& registry);

private:
    Rect viewRect() const;
    // The content's world rectangle and how far it can move on each axis (never negative).
    Vector2 scrollRange() const;
    void moveContentBy(Vector2 canvasUnits);
    void clampContent();
    float canvasUnitsPerPixel() const;

    bool dragging = false;
};

}  // namespace platform::ui

namespace platform::ui {
inline constexpr std::array<std::pair<ScrollRect::MovementType, std::string_view>, 2> kMovementTypeNames = {{
    {ScrollRect::MovementType::Unrestricted, "Unrestricted"}, {ScrollRect::MovementType::Clamped, "Clamped"}}};
}  // namespace platform::ui
TALLOWMIR_UI_ENUM_CODEC(platform::ui::ScrollRect::MovementType, platform::ui::kMovementTypeNames)
