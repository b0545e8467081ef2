#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/TextAnchor.h"

namespace platform::ui {

class RectTransform;
using engine::Vector2;

// Lines up the active children of its element one after another (a row or a column), inside the padding,
// with spacing between them. Controlling a size axis gives each child its preferred size there (its
// LayoutElement's, else its own); force-expand shares out the space left over. Children are placed from
// the upper left; alignment shifts the line when it is shorter than the element. The UI system lays out
// once per frame, before input and drawing; layoutNow does it at once.
class LayoutGroup : public engine::Behaviour {
public:
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    virtual void layoutNow();
    // The size that holds every child at its preferred size.
    virtual Vector2 preferredSize() const;

    void awake() override;

protected:
    explicit LayoutGroup(bool isVertical) : vertical(isVertical) {}
    std::vector<RectTransform*> laidOutChildren() const;

private:
    bool vertical;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

// Sizes its element to the preferred size of the layout group on it, on the axes it fits (a list's
// content that grows with its rows).
class ContentSizeFitter : public engine::Behaviour {
public:
    bool fitWidth = false;
    bool fitHeight = false;

    void fitNow();
};

}  // namespace platform::ui
