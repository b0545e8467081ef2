/*
 * Moves a content rectangle behind a view in answer to drags, then lets it coast or spring back.
 * The drag handlers turn pointer movement into anchored units and place the content; lateUpdate()
 * samples the speed while the drag lasts and afterwards applies the spring or the fading speed.
 * Edges and ranges are measured on world rectangles, so differences between them are multiplied by
 * canvasUnitsPerPixel() before they reach the anchored position.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/PersistentCallCodec.h"

namespace platform::ui {

namespace {

// Below this speed (content units per second) released content is at rest.
constexpr float kRestSpeed = 1;
// Closer than this to where it springs back to, elastic content is put there.
constexpr float kSettleDistance = 0.01f;

// How far content dragged `overStretching` past its end moves: less and less as it goes further, never more
// than the view's size.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Dragging 100 past the end of a view of 400 gives (1 - 1 / 1.1375) * 400, about 48. The sign
    // is put back afterwards.
    const float resisted = (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return overStretching < 0 ? -resisted : resisted;
}

// A critically damped spring from `current` to `target` that arrives in about `smoothTime` seconds.
float smoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    // Keeps a zero smoothing time from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) closely for small x and stays between 0 and 1 for larger steps, so a
    // long frame does not make the spring blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        currentVelocity = 0;
    }
    return output;
}

}  // namespace

// Uses the viewport if one is set, else this object's own rectangle, else an empty one.
Rect ScrollRect::viewRect() const {
    if (viewport) return viewport->worldRect();
    const RectTransform* own = RectTransform::of(gameObject());
    return own ? own->worldRect() : Rect();
}

// How far the content can travel on each axis: 1000 wide in a view of 400 leaves 600. Content that
// fits gives 0, which callers must check before dividing.
Vector2 ScrollRect::scrollRange() const {
    if (!content) return {};
    const Rect c = content->worldRect();
    const Rect v = viewRect();
    return {std::max(0.0f, c.width() - v.width()), std::max(0.0f, c.height() - v.height())};
}

// The inverse of the world scale of the content's parent, in whose space the anchored position
// lies: scale 2 gives 0.5. The x scale serves both axes, and a missing parent or zero scale gives
// 1.
float ScrollRect::canvasUnitsPerPixel() const {
    if (!content || !content->gameObject().parent()) return 1;
    const float scale = content->gameObject().parent()->transform().lossyScale().x;
    return scale != 0 ? 1 / scale : 1;
}

// 0 puts the left or bottom edges together, 1 the right or top ones. With a range of 600, content
// whose left edge lies 150 left of the view's gives 0.25. Overstretched content falls outside 0 to
// 1, and an axis without range reads 0.
Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {};
    const Rect c = content->worldRect();
    const Rect v = viewRect();
    const Vector2 range = scrollRange();
    // Left end: content's left edge on the view's left edge; top end: content's top on the view's top.
    const float x = range.x > 0 ? (v.min.x - c.min.x) / range.x : 0;
    const float y = range.y > 0 ? (v.min.y - c.min.y) / range.y : 0;
    return {x, y};
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
    if (!content) return;
    const Vector2 now = normalizedPosition();
    const Vector2 range = scrollRange();
    // The content moves against the value: going from 0.25 to 0.5 over a range of 600 shifts it by
    // -150. An axis without range does not move, and values outside 0 to 1 are not limited here.
    const Vector2 worldMove((now.x - position.x) * range.x, (now.y - position.y) * range.y);
    const float units = canvasUnitsPerPixel();
    content->setAnchoredPosition(content->anchoredPosition() + worldMove * units);
    onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
    setNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
    setNormalizedPosition({normalizedPosition().x, value});
}

// The move, in anchored units, that would bring the content back to cover the view; zero on an
// axis that is in bounds or switched off.
Vector2 ScrollRect::boundsOffset() const {
    if (!content) return {};
    const Rect c = content->worldRect();
    const Rect v = viewRect();
    const Vector2 pivot = content->pivot();
    auto axis = [](float cMin, float cSize, float vMin, float vSize, float p) {
        // Content smaller than the view is treated as if it filled it, grown around its pivot. 100
        // high in a view of 300 with pivot 1, it comes to rest at the view's top.
        if (cSize < vSize) {
            cMin -= (vSize - cSize) * p;
            cSize = vSize;
        }
        if (cMin > vMin) return vMin - cMin;
        if (cMin + cSize < vMin + vSize) return vMin + vSize - (cMin + cSize);
        return 0.0f;
    };
    const float units = canvasUnitsPerPixel();
    return {horizontal ? axis(c.min.x, c.width(), v.min.x, v.width(), pivot.x) * units : 0,
            vertical ? axis(c.min.y, c.height(), v.min.y, v.height(), pivot.y) * units : 0};
}

// Needs content to be set, which onDrag() checks. It first places the content as if there were no
// resistance, measures how far that overshoots, then goes back to the end and adds only the
// resisted part: 100 too far in a view of 400 ends about 48 past the end.
void ScrollRect::dragElastic(Vector2 canvasUnits) {
    // From where the drag began, so that the stretch eases off again as the finger comes back.
    dragTravel += Vector2(horizontal ? canvasUnits.x : 0, vertical ? canvasUnits.y : 0);
    content->setAnchoredPosition(dragStartPosition + dragTravel);
    const Vector2 offset = boundsOffset();
    const Rect v = viewRect();
    const float units = canvasUnitsPerPixel();
    Vector2 position = content->anchoredPosition() + offset;
    if (offset.x != 0) position.x -= rubberDelta(offset.x, v.width() * units);
    if (offset.y != 0) position.y -= rubberDelta(offset.y, v.height() * units);
    content->setAnchoredPosition(position);
    onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::moveContentBy(Vector2 canvasUnits) {
    if (!content) return;
    const Vector2 step(horizontal ? canvasUnits.x : 0, vertical ? canvasUnits.y : 0);
    content->setAnchoredPosition(content->anchoredPosition() + step);
    if (movementType == MovementType::Clamped) clampContent();
    onValueChanged.invoke(normalizedPosition());
}

// Pulls the normalized position back into 0 to 1. At -0.1 with a range of 600 the content moves by
// -60. An axis where the content fits reads 0 and is left alone.
void ScrollRect::clampContent() {
    const Vector2 n = normalizedPosition();
    const Vector2 limited(std::clamp(n.x, 0.0f, 1.0f), std::clamp(n.y, 0.0f, 1.0f));
    if (limited == n) return;
    const Vector2 range = scrollRange();
    const Vector2 worldMove((n.x - limited.x) * range.x, (n.y - limited.y) * range.y);
    content->setAnchoredPosition(content->anchoredPosition() + worldMove * canvasUnitsPerPixel());
}

void ScrollRect::onBeginDrag(PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    dragging = true;
    // Taking hold of coasting content stops it, and the speed is measured afresh from here.
    speed = {};
    if (content) {
        dragStartPosition = content->anchoredPosition();
        previousPosition = dragStartPosition;
    }
    dragTravel = {};
}

void ScrollRect::onDrag(PointerEventData& data) {
    // The flag is cleared when the component is disabled, so the rest of an interrupted drag is
    // ignored until a new one begins.
    if (!dragging || !isActiveAndEnabled() || !content) return;
    if (movementType == MovementType::Elastic) dragElastic(data.delta * canvasUnitsPerPixel());
    else moveContentBy(data.delta * canvasUnitsPerPixel());
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::lateUpdate() {
    if (!content) return;
    // Unscaled time keeps the scrolling alive while the game's time scale is zero. The check below
    // also protects the division by dt.
    const float dt = time().unscaledDeltaTime();
    if (dt <= 0) return;
    const Vector2 now = content->anchoredPosition();
    // The drag handlers do the moving during a drag; here only the speed is sampled. At 60 frames
    // a second each frame blends in a sixth of the newest speed, so a finger that rests before
    // letting go leaves little of it.
    if (dragging) {
        // The release speed follows the last frames of the drag, not its average.
        if (inertia) speed = Vector2::lerp(speed, (now - previousPosition) / dt, std::min(1.0f, dt * 10));
        previousPosition = now;
        return;
    }
    // Only elastic content springs back; for the other types the offset stays zero and settle()
    // takes the inertia branch.
    const Vector2 offset = movementType == MovementType::Elastic ? boundsOffset() : Vector2();
    if (offset == Vector2() && speed == Vector2()) {
        previousPosition = now;
        return;
    }
    Vector2 position = now;
    auto settle = [&](float& pos, float& axisSpeed, float axisOffset) {
        // Out of bounds the spring takes over from the inertia but starts with the current speed,
        // so a fling can run on past the end before it returns.
        if (axisOffset != 0) {
            const float target = pos + axisOffset;
            pos = smoothDamp(pos, target, axisSpeed, elasticity, dt);
            if (std::fabs(axisSpeed) < kRestSpeed) axisSpeed = 0;
            if (std::fabs(target - pos) < kSettleDistance) pos = target;
        } else if (inertia) {
            // The rate is the share of speed left after one second, and the power makes that
            // independent of the frame rate: at rate 0.25, a speed of 800 is 400 after half a
            // second.
            axisSpeed *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            if (std::fabs(axisSpeed) < kRestSpeed) axisSpeed = 0;
            pos += axisSpeed * dt;
        } else {
            axisSpeed = 0;
        }
    };
    settle(position.x, speed.x, horizontal ? offset.x : 0);
    settle(position.y, speed.y, vertical ? offset.y : 0);
    // An axis that is switched off keeps its place and drops any speed the drag sampling gave it.
    if (!horizontal) speed.x = 0, position.x = now.x;
    if (!vertical) speed.y = 0, position.y = now.y;
    content->setAnchoredPosition(position);
    if (movementType == MovementType::Clamped) {
        clampContent();
        // Content stopped at an end loses its speed along that axis.
        const Vector2 clamped = content->anchoredPosition();
        if (clamped.x != position.x) speed.x = 0;
        if (clamped.y != position.y) speed.y = 0;
    }
    previousPosition = content->anchoredPosition();
    // Listeners hear of a frame only if the content really moved, not while it is held against an
    // end.
    if (previousPosition != now) onValueChanged.invoke(normalizedPosition());
}

// Without this, content would go on coasting from its old speed when the component is enabled
// again.
void ScrollRect::onDisable() {
    dragging = false;
    speed = {};
}

void ScrollRect::registerType(engine::ComponentRegistry& registry) {
    // The strings are the names the fields are registered under, separate from the C++ members, so
    // renaming a member does not change them.
    registry.add<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace platform::ui
