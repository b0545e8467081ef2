/*
 * Works out a UI element's size and place from its parent's rectangle and keeps the place in step
 * with the object's Transform. Sizes are computed on demand by asking up the parents, while the
 * place is held twice, as an anchored position and as the Transform's local x and y, with
 * `written` remembering the last local value both agreed on. The plain setters adopt any outside
 * move first, then change their field, then write the new place. World bounds bring the whole
 * chain of parents in line beforehand, since a child's place depends on its parents' sizes.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

Vector2 xy(engine::Vector3 v) { return {v.x, v.y}; }
Vector2 times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform* RectTransform::of(const engine::GameObject& object) { return object.getComponent<RectTransform>(); }

// The lookup is repeated only when the parent or its number of components changes. A parent
// without a rectangle is remembered too, as an empty reference.
RectTransform* RectTransform::parentRect() const {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) return nullptr;
    if (parent != cachedParent || parent->componentCount() != cachedParentComponents) {
        cachedParent = parent;
        cachedParentComponents = parent->componentCount();
        cachedParentRect = of(*parent);
    }
    return cachedParentRect.get();
}

Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2();
    // With a parent 800 wide, anchors 0 and 1 and a size delta of -20, the width is 780. Equal
    // anchors span nothing, so the size delta alone is the size.
    return times(parentSize, anchorMaxValue - anchorMinValue) + sizeDeltaValue;
}

Rect RectTransform::rect() const {
    const Vector2 extent = size();
    // A size of 100 by 40 with pivot (0.5, 0) runs from x -50 to 50 and y 0 to 40.
    return Rect(-times(extent, pivotValue), extent);
}

Vector2 RectTransform::anchorPoint() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    const Rect parentArea = parent->rect();
    // The pivot picks the point between the two anchors: 0.2 and 0.6 with pivot 0.5 give 0.4 of
    // the parent's extent.
    const Vector2 anchor = anchorMinValue + times(anchorMaxValue - anchorMinValue, pivotValue);
    return parentArea.pointAt(anchor);
}

void RectTransform::sync() const {
    const Vector2 local = xy(transform().localPosition());
    if (!written || !(*written == local)) {
        // Someone moved the Transform (or the element is new at run time): its place is the truth.
        anchoredPositionValue = local - anchorPoint();
        written = local;
        return;
    }
    // Nobody moved the Transform, so the anchored position holds, but the parent's size may have
    // changed and shifted the anchor point.
    push();
}

void RectTransform::push() const {
    const Vector2 wanted = anchorPoint() + anchoredPositionValue;
    const engine::Vector3 local = transform().localPosition();
    if (!(xy(local) == wanted)) transform().setLocalPosition({wanted.x, wanted.y, local.z});
    written = wanted;
}

// Collects the chain from this element upwards, then syncs it in reverse, so that each parent is
// settled before its children are placed.
void RectTransform::refresh() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r;) {
        chain.push_back(r);
        const RectTransform* next = r->parentRect();
        // An object without a rectangle in between (a 3D parent): look further up the slow way.
        for (const engine::GameObject* o = r->gameObject().parent(); !next && o && o->parent(); o = o->parent())
            next = of(*o->parent());
        r = next;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->sync();
}

Vector2 RectTransform::anchoredPosition() const {
    sync();
    return anchoredPositionValue;
}

void RectTransform::setAnchoredPosition(Vector2 value) {
    // Must come before the assignment: an outside move still pending would otherwise be adopted
    // later and overwrite the new value.
    sync();
    anchoredPositionValue = value;
    push();
}

void RectTransform::setAnchorMin(Vector2 value) {
    sync();
    anchorMinValue = value;
    push();
}

void RectTransform::setAnchorMax(Vector2 value) {
    sync();
    anchorMaxValue = value;
    push();
}

void RectTransform::setPivot(Vector2 value) {
    sync();
    pivotValue = value;
    push();
}

void RectTransform::setSizeDelta(Vector2 value) {
    sync();
    sizeDeltaValue = value;
    push();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - times(sizeDeltaValue, pivotValue);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + times(sizeDeltaValue, Vector2(1, 1) - pivotValue);
}

// Moves the lower-left corner and leaves the upper right where it is. Raising x by 10 with pivot
// 0.5 takes 10 off the size delta and moves the pivot by 5.
void RectTransform::setOffsetMin(Vector2 value) {
    const Vector2 change = value - offsetMin();
    sizeDeltaValue -= change;
    setAnchoredPosition(anchoredPosition() + times(change, Vector2(1, 1) - pivotValue));
}

void RectTransform::setOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDeltaValue += change;
    setAnchoredPosition(anchoredPosition() + times(change, pivotValue));
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float wanted) {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2();
    Vector2 delta = sizeDeltaValue;
    if (axis == Axis::Horizontal)
        delta.x = wanted - parentSize.x * (anchorMaxValue.x - anchorMinValue.x);
    else
        delta.y = wanted - parentSize.y * (anchorMaxValue.y - anchorMinValue.y);
    setSizeDelta(delta);
}

Rect RectTransform::worldRect() const {
    refresh();
    const Rect local = rect();
    const engine::Transform& t = transform();
    const Vector2 corners[] = {local.min, {local.max().x, local.min.y}, local.max(), {local.min.x, local.max().y}};
    Vector2 low(0, 0);
    Vector2 high(0, 0);
    // Rotation or a negative scale can make any corner the lowest or highest, so all four count;
    // the first one seeds the bounds.
    for (int i = 0; i < 4; ++i) {
        const Vector2 world = xy(t.transformPoint({corners[i].x, corners[i].y, 0}));
        low = i == 0 ? world : Vector2(std::min(low.x, world.x), std::min(low.y, world.y));
        high = i == 0 ? world : Vector2(std::max(high.x, world.x), std::max(high.y, world.y));
    }
    return Rect(low, high - low);
}

void RectTransform::setFromData(std::optional<Vector2> anchorMin, std::optional<Vector2> anchorMax,
                                std::optional<Vector2> pivot, std::optional<Vector2> anchoredPosition,
                                std::optional<Vector2> sizeDelta) {
    // Absent values leave their fields alone. Nothing is pushed here: the next sync() finds the
    // Transform as recorded below and moves it to the anchored position.
    if (anchorMin) anchorMinValue = *anchorMin;
    if (anchorMax) anchorMaxValue = *anchorMax;
    if (pivot) pivotValue = *pivot;
    if (sizeDelta) sizeDeltaValue = *sizeDelta;
    if (anchoredPosition) anchoredPositionValue = *anchoredPosition;
    // The data places the element; a Transform moved after this (an instance placed by the caller) wins.
    written = xy(transform().localPosition());
}

void RectTransform::awake() {
    sync();
    if (UiSystem* system = UiSystem::of(engine())) system->track(*this);
}

}  // namespace platform::ui
