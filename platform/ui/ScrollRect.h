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
// viewport is set) along the allowed axes. Elastic content follows a drag past its ends with growing
// resistance and springs back within `elasticity` seconds once let go; clamped content stops at its ends;
// unrestricted content goes anywhere. With inertia, released content keeps the speed of the last frames of
// the drag and slows by `decelerationRate` each second (real time, so a paused game still scrolls).
// The normalised position is 0 at the left or bottom end and 1 at the right or top end; onValueChanged
// reports it after every move. The drag operations are virtual so that a subclass can take them over or
// forward them.
class ScrollRect : public engine::Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    // Numbered as stored in scene data: new members go at the end.
    enum class MovementType { Unrestricted, Clamped, Elastic };

    engine::Ref<RectTransform> content;
    engine::Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float value);
    void setVerticalNormalizedPosition(float value);
    bool isDragging() const { return dragging; }
    // Content speed in the content's own units per second.
    Vector2 velocity() const { return speed; }
    void setVelocity(Vector2 value) { speed = value; }
    void stopMovement() { speed = {}; }

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;

    void lateUpdate() override;
    void onDisable() override;

    static void registerType(engine::ComponentRegistry& registry);

private:
    Rect viewRect() const;
    // The content's world rectangle and how far it can move on each axis (never negative).
    Vector2 scrollRange() const;
    void moveContentBy(Vector2 canvasUnits);
    void clampContent();
    float canvasUnitsPerPixel() const;
    // How far the content must move, in its own units, to sit inside the view; content smaller than the
    // view counts as the view's size around its pivot.
    Vector2 boundsOffset() const;
    void dragElastic(Vector2 canvasUnits);

    bool dragging = false;
    Vector2 speed;
    Vector2 previousPosition;
    Vector2 dragStartPosition;
    Vector2 dragTravel;
};

}  // namespace platform::ui

namespace platform::ui {
inline constexpr std::array<std::pair<ScrollRect::MovementType, std::string_view>, 3> kMovementTypeNames = {{
    {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
    {ScrollRect::MovementType::Clamped, "Clamped"},
    {ScrollRect::MovementType::Elastic, "Elastic"}}};
}  // namespace platform::ui
TALLOWMIR_UI_ENUM_CODEC(platform::ui::ScrollRect::MovementType, platform::ui::kMovementTypeNames)
