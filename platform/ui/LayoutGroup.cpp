/*
 * Measures and places the children of an element as a row or a column, and fits an element around
 * that line. Measuring and placing both start from laidOutChildren, so they agree on which
 * children count and in what order. Rows and columns share one path: sizes are worked out along
 * the line and across it, then turned back into x and y. ContentSizeFitter takes preferredSize and
 * changes the element's size without moving the children, so a layout run after it works with the
 * new area.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

// The two axes are overridden separately, and 0 is a real override: a 50 x 20 child with
// preferredWidth 80 and preferredHeight -1 gives 80 x 20.
Vector2 preferredOf(const RectTransform& child) {
    Vector2 size = child.size();
    if (const LayoutElement* e = child.gameObject().getComponent<LayoutElement>(); e && e->isActiveAndEnabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
float alignmentAlong(TextAnchor anchor, bool vertical) {
    // Relies on TextAnchor numbering its values row by row, three to a row: value 5 gives 5 / 3 =
    // 1, so 0.5 vertically, and 5 % 3 = 2, so 1 horizontally.
    const int index = static_cast<int>(anchor);
    const int step = vertical ? index / 3 : index % 3;
    return step * 0.5f;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::laidOutChildren() const {
    std::vector<RectTransform*> found;
    const engine::GameObject& self = gameObject();
    for (int i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        if (!child->activeSelf() || child->isDestroying()) continue;
        RectTransform* area = RectTransform::of(*child);
        if (!area) continue;
        if (const LayoutElement* e = child->getComponent<LayoutElement>(); e && e->ignoreLayout) continue;
        found.push_back(area);
    }
    return found;
}

Vector2 LayoutGroup::preferredSize() const {
    const std::vector<RectTransform*> children = laidOutChildren();
    float along = 0;
    float across = 0;
    for (const RectTransform* child : children) {
        const Vector2 p = preferredOf(*child);
        along += vertical ? p.y : p.x;
        across = std::max(across, vertical ? p.x : p.y);
    }
    // size() is unsigned, so without the check an element with no children would wrap size() - 1
    // round to a huge count.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    const float padX = paddingLeft + paddingRight;
    const float padY = paddingTop + paddingBottom;
    return vertical ? Vector2(across + padX, along + padY) : Vector2(along + padX, across + padY);
}

void LayoutGroup::layoutNow() {
    RectTransform* own = RectTransform::of(gameObject());
    if (!own) return;
    const std::vector<RectTransform*> children = laidOutChildren();
    if (children.empty()) return;
    const Vector2 area = own->size();
    const Vector2 inner(area.x - paddingLeft - paddingRight, area.y - paddingTop - paddingBottom);
    const bool controlAlong = vertical ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical ? childControlWidth : childControlHeight;
    const bool expandAlong = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = vertical ? childForceExpandWidth : childForceExpandHeight;
    const float innerAlong = vertical ? inner.y : inner.x;
    const float innerAcross = vertical ? inner.x : inner.y;

    std::vector<Vector2> sizes;  // x along the line, y across it
    float total = spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children) {
        const Vector2 own = controlAlong || controlAcross ? preferredOf(*child) : child->size();
        const Vector2 current = child->size();
        const float a = controlAlong ? (vertical ? own.y : own.x) : (vertical ? current.y : current.x);
        float c = controlAcross ? (vertical ? own.x : own.y) : (vertical ? current.x : current.y);
        // Expanding across the line stretches a child only when that axis is controlled; otherwise
        // the child keeps its size and is aligned below.
        if (controlAcross && expandAcross) c = innerAcross;
        sizes.push_back({a, c});
        total += a;
    }
    // Negative when the children are too long for the line: they then keep their sizes, start at
    // the padding and run past the far edge.
    const float spare = innerAlong - total;
    float extraEach = 0;
    if (expandAlong && spare > 0) {
        // Controlled children grow by the share; the others keep their size and sit centred in a
        // longer slot. With 100 inside, sizes 20 and 30 and spacing 10, spare is 40 and the share
        // 20: controlled sizes become 40 and 50, uncontrolled children start at 10 and 60.
        extraEach = spare / static_cast<float>(children.size());
        if (controlAlong)
            for (Vector2& s : sizes) s.x += extraEach;
    }
    const bool fills = expandAlong && spare > 0;
    float cursor = fills ? 0 : std::max(0.0f, spare) * alignmentAlong(childAlignment, vertical);
    const float acrossAlignment = alignmentAlong(childAlignment, !vertical);

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Vector2 s = sizes[i];
        const float slot = controlAlong ? s.x : s.x + extraEach;
        const float acrossOffset = std::max(0.0f, innerAcross - s.y) * acrossAlignment;
        // Both anchors go to the parent's upper-left corner first, because sizeDelta equals the
        // size only while the anchors coincide.
        child.setAnchorMin({0, 1});
        child.setAnchorMax({0, 1});
        child.setSizeDelta(vertical ? Vector2(s.y, s.x) : Vector2(s.x, s.y));
        const Vector2 pivot = child.pivot();
        // Distances from the parent's upper-left inner corner to the child's upper-left corner.
        const float left = paddingLeft + (vertical ? acrossOffset : cursor + (slot - s.x) * 0.5f);
        const float top = paddingTop + (vertical ? cursor + (slot - s.x) * 0.5f : acrossOffset);
        const Vector2 childSize = child.size();
        // The anchored position is that of the pivot, and y grows upward, hence the minus: left
        // 10, top 5, size 40 x 20 and a centred pivot give (30, -15).
        child.setAnchoredPosition({left + pivot.x * childSize.x, -(top + (1 - pivot.y) * childSize.y)});
        cursor += slot + spacing;
    }
}

void LayoutGroup::awake() {
    if (UiSystem* system = UiSystem::of(engine())) system->track(*this);
}

void ContentSizeFitter::fitNow() {
    RectTransform* own = RectTransform::of(gameObject());
    const LayoutGroup* group = gameObject().getComponent<LayoutGroup>();
    if (!own || !group) return;
    const Vector2 preferred = group->preferredSize();
    if (fitWidth) own->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (fitHeight) own->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

}  // namespace platform::ui
