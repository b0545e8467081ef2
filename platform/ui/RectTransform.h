#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Rect.h"

namespace platform::engine {
class GameObject;
}

namespace platform::ui {

using engine::Vector2;

// The rectangle of a UI element inside its parent's rectangle: anchors (fractions of the parent's rectangle
// that the element's corners follow), pivot (the point of the element that its position places), the
// anchored position (of the pivot, from the anchor point) and the size delta (what the size adds to the
// anchors' span). A parent without a rectangle counts as an empty one at its origin.
//
// The object's Transform stays the real position, so that world positions, reparenting and 3D children
// work as for any object: the rectangle writes the Transform's local x and y (relative to the parent's
// pivot) whenever it or its parent's size changes, and adopts a local position that other code wrote to the
// Transform since. Depth (z), rotation and scale are the Transform's.
class RectTransform : public engine::Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMinValue; }
    Vector2 anchorMax() const { return anchorMaxValue; }
    Vector2 pivot() const { return pivotValue; }
    Vector2 sizeDelta() const { return sizeDeltaValue; }
    Vector2 anchoredPosition() const;
    void setAnchorMin(Vector2 value);
    void setAnchorMax(Vector2 value);
    void setPivot(Vector2 value);
    void setSizeDelta(Vector2 value);
    void setAnchoredPosition(Vector2 value);

    // The corners' distances from their anchors: lower left and upper right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 value);
    void setOffsetMax(Vector2 value);
    void setSizeWithCurrentAnchors(Axis axis, float size);

    // The size and the rectangle in the element's own space (the pivot at the origin).
    Vector2 size() const;
    Rect rect() const;
    // The bounds of the rectangle in world space (x and y; depth ignored).
    Rect worldRect() const;
    Vector2 worldCenter() const { return worldRect().center(); }

    // Brings this element and its parents' rectangles in line with their Transforms (see above).
    void refresh() const;
    // The same for this element alone, when its parents are known to be in line (a walk from the top).
    void refreshSelf() const { sync(); }

    // Scene data: the object key "rect" with anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta.
    // Called with the values as read, after the object's position.
    void setFromData(std::optional<Vector2> anchorMin, std::optional<Vector2> anchorMax, std::optional<Vector2> pivot,
                     std::optional<Vector2> anchoredPosition, std::optional<Vector2> sizeDelta);

    void awake() override;

    static RectTransform* of(const engine::GameObject& object);

private:
    RectTransform* parentRect() const;
    Vector2 anchorPoint() const;  // the anchor reference point in the parent's space
    void sync() const;
    void push() const;

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 sizeDeltaValue{100, 100};
    // Kept in step with the Transform by sync(), which const readers call too.
    mutable Vector2 anchoredPositionValue;
    mutable std::optional<Vector2> written;  // the local x and y this element last wrote or adopted
    // The parent's rectangle, looked up again when the parent or its components change.
    mutable const engine::GameObject* cachedParent = nullptr;
    mutable int cachedParentComponents = -1;
    mutable engine::Ref<RectTransform> cachedParentRect;
};

}  // namespace platform::ui
