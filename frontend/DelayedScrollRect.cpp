/*
 * Puts a lock in front of the base scroll view's drag handlers. Each event tests isScrollLocked
 * afresh, so a lock takes effect at the next event, even in the middle of a drag.
 */
#include "frontend/DelayedScrollRect.h"

#include "platform/engine/Log.h"

namespace tallowmir {

// Only sets the flag: a drag in progress is not ended here, but its further moves are dropped
// until onEndDrag closes it.
void DelayedScrollRect::lockScrollRect() {
    isScrollLocked = true;
    platform::engine::Log::warning("SCROLL IS LOCKED");
}

void DelayedScrollRect::unlockScrollRect() {
    isScrollLocked = false;
    platform::engine::Log::warning("SCROLL IS UNLOCKED");
}

void DelayedScrollRect::onBeginDrag(platform::ui::PointerEventData& data) {
    if (!isScrollLocked) ScrollRect::onBeginDrag(data);
}

void DelayedScrollRect::onDrag(platform::ui::PointerEventData& data) {
    if (!isScrollLocked) ScrollRect::onDrag(data);
}

void DelayedScrollRect::onEndDrag(platform::ui::PointerEventData& data) {
    // A drag that began while unlocked always ends, so the view never stays in the middle of one.
    if (!isScrollLocked || isDragging()) ScrollRect::onEndDrag(data);
}

void DelayedScrollRect::registerType(platform::engine::ComponentRegistry& registry) {
    // Brings in the base scroll view's registration, which therefore has to exist first.
    registry.add<DelayedScrollRect>("DelayedScrollRect")
        .extends<platform::ui::ScrollRect>()
        .field("isScrollLocked", &DelayedScrollRect::isScrollLocked)
        .method("lockScrollRect", &DelayedScrollRect::lockScrollRect)
        .method("unlockScrollRect", &DelayedScrollRect::unlockScrollRect);
}

}  // namespace tallowmir
