#include "frontend/ScrollRectSnapper.h"

#include "frontend/PageSnap.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void ScrollRectSnapper::start() {
    if (startFromCenter) goToCenter();
    // A single page has no width to divide by: it is the only place to snap to.
    partition = visibleContentSize > 1 ? 1.0f / static_cast<float>(visibleContentSize - 1) : 0.0f;
}

void ScrollRectSnapper::goToCenter() {
    setPosition(0.5f);
    currentSnap = 0.5f;
}

void ScrollRectSnapper::saveCurrentSnap() { currentSnap = position(); }

void ScrollRectSnapper::determineSnap() {
    const auto target = PageSnap::target(partition, currentSnap, position(), visibleContentSize);
    if (!target) return;
    setPosition(*target);
    saveCurrentSnap();
}

float ScrollRectSnapper::position() const {
    if (!scroller) return 0;
    return isVertical ? scroller->verticalNormalizedPosition() : scroller->horizontalNormalizedPosition();
}

void ScrollRectSnapper::setPosition(float value) {
    if (!scroller) return;
    // A page the view snapped to is where it stays: the fling it was let go with ends here.
    scroller->stopMovement();
    if (isVertical) scroller->setVerticalNormalizedPosition(value);
    else scroller->setHorizontalNormalizedPosition(value);
}

void ScrollRectSnapper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<ScrollRectSnapper>("ScrollRectSnapper")
        .field("isVertical", &ScrollRectSnapper::isVertical)
        .field("visibleContentSize", &ScrollRectSnapper::visibleContentSize)
        .field("startFromCenter", &ScrollRectSnapper::startFromCenter)
        .field("alwaysCenter", &ScrollRectSnapper::alwaysCenter)
        .field("scroller", &ScrollRectSnapper::scroller)
        .method("goToCenter", &ScrollRectSnapper::goToCenter)
        .method("saveCurrentSnap", &ScrollRectSnapper::saveCurrentSnap)
        .method("determineSnap", &ScrollRectSnapper::determineSnap);
}

}  // namespace tallowmir
