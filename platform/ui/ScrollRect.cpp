#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/PersistentCallCodec.h"

namespace platform::ui {

Rect ScrollRect::viewRect() const {
    if (viewport) return viewport->worldRect();
    const RectTransform* own = RectTransform::of(gameObject());
    return own ? own->worldRect() : Rect();
}

Vector2 ScrollRect::scrollRange() const {
    if (!content) return {};
    const Rect c = content->worldRect();
    const Rect v = viewRect();
    return {std::max(0.0f, c.width() - v.width()), std::max(0.0f, c.height() - v.height())};
}

float ScrollRect::canvasUnitsPerPixel() const {
    if (!content || !content->gameObject().parent()) return 1;
    const float scale = content->gameObject().parent()->transform().lossyScale().x;
    return scale != 0 ? 1 / scale : 1;
}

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

void ScrollRect::moveContentBy(Vector2 canvasUnits) {
    if (!content) return;
    const Vector2 step(horizontal ? canvasUnits.x : 0, vertical ? canvasUnits.y : 0);
    content->setAnchoredPosition(content->anchoredPosition() + step);
    if (movementType == MovementType::Clamped) clampContent();
    onValueChanged.invoke(normalizedPosition());
}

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
}

void ScrollRect::onDrag(PointerEventData& data) {
    if (!dragging || !isActiveAndEnabled()) return;
    moveContentBy(data.delta * canvasUnitsPerPixel());
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::registerType(engine::ComponentRegistry& registry) {
    registry.add<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace platform::ui
