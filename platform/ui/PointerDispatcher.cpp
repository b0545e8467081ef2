/*
 * Turns the phases of one touch into pointer events on scene objects. press finds the objects that
 * take the press and the drag and stores them in current, which move and release then work from
 * until release clears them. Handlers are sought from the object under the pointer up through its
 * parents, and every handler of the kind on the object found is called. A gesture runs down, then
 * begin drag and drags once it has moved far enough, then up, click and end drag as they apply.
 */
#include "platform/ui/PointerDispatcher.h"

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerHandlers.h"

namespace platform::ui {

namespace {

template <class Handler>
std::vector<engine::Ref<engine::Component>> handlersOn(const engine::GameObject& object) {
    // Returned as Refs rather than plain pointers, since calling one handler may destroy another
    // in the list.
    std::vector<engine::Ref<engine::Component>> found;
    if (!object.activeInHierarchy() || object.isDestroying()) return found;
    for (int i = 0; i < object.componentCount(); ++i) {
        engine::Component* c = object.component(i);
        if (!dynamic_cast<Handler*>(c) || c->isDestroying()) continue;
        if (const engine::Behaviour* b = c->asBehaviour(); b && !b->enabled()) continue;
        found.push_back(engine::Ref<engine::Component>(c));
    }
    return found;
}

// The first object from `start` up through its parents that has an enabled handler of the kind.
template <class Handler>
engine::GameObject* handlerObject(engine::GameObject* start) {
    // An inactive object or one with only disabled handlers counts as having none, so the search
    // goes on to its parent.
    for (engine::GameObject* o = start; o; o = o->parent())
        if (!handlersOn<Handler>(*o).empty()) return o;
    return nullptr;
}

// Calls every handler of the kind on the object; a handler destroyed or disabled by an earlier one is skipped.
template <class Handler, class Call>
bool execute(engine::GameObject* object, PointerEventData& data, Call call) {
    if (!object) return false;
    const auto handlers = handlersOn<Handler>(*object);
    for (const auto& ref : handlers) {
        engine::Component* c = ref.get();
        if (!c || c->isDestroying()) continue;
        // Checks the whole hierarchy again, because an earlier handler may have deactivated the
        // object as well as disabled this component.
        if (const engine::Behaviour* b = c->asBehaviour(); b && !b->isActiveAndEnabled()) continue;
        call(*dynamic_cast<Handler*>(c), data);
    }
    // True when the object had handlers at the start, even if all of them were then skipped.
    return !handlers.empty();
}

}  // namespace

void PointerDispatcher::process(const std::optional<input::Touch>& touch, float realTime, const Hit& hit) {
    // Without a touch the gesture's state stays as it is; nothing is released.
    if (!touch) return;
    switch (touch->phase) {
        case input::TouchPhase::Began: press(touch->position, realTime, hit); break;
        case input::TouchPhase::Moved:
        case input::TouchPhase::Stationary: move(touch->position, touch->deltaPosition, hit); break;
        case input::TouchPhase::Ended: release(touch->position, touch->deltaPosition, false, hit); break;
        case input::TouchPhase::Cancelled: release(touch->position, touch->deltaPosition, true, hit); break;
    }
}

void PointerDispatcher::press(Vector2 position, float realTime, const Hit& hit) {
    current = PointerEventData();
    pressed = true;
    current.position = position;
    current.pressPosition = position;
    current.eligibleForClick = true;
    engine::GameObject* under = hit(position);
    current.pointerCurrent = under;
    current.rawPointerPress = under;

    // An object handling pointer down is preferred, and a click handler takes the press only when
    // there is none up the chain.
    engine::GameObject* taker = handlerObject<PointerDownHandler>(under);
    if (!taker) taker = handlerObject<PointerClickHandler>(under);
    // Runs before any onPointerDown, and gets null when nothing takes the press.
    if (onPressLanding) onPressLanding(taker);

    // Measured from the previous press, so a quick series keeps counting: with doubleClickTime
    // 0.3, presses on one object at 1.0, 1.2 and 1.4 count 1, 2 and 3.
    const bool again = taker && lastPressed == taker && realTime - lastPressTime < doubleClickTime;
    lastClickCount = again ? lastClickCount + 1 : 1;
    current.clickCount = lastClickCount;
    current.clickTime = realTime;
    lastPressed = taker;
    lastPressTime = realTime;
    current.pointerPress = taker;
    current.pointerDrag = handlerObject<DragHandler>(under);

    execute<PointerDownHandler>(taker, current, [](PointerDownHandler& h, PointerEventData& d) { h.onPointerDown(d); });
}

void PointerDispatcher::move(Vector2 position, Vector2 delta, const Hit& hit) {
    if (!pressed) return;
    current.position = position;
    current.delta = delta;
    current.pointerCurrent = hit(position);
    // A resting touch updates the position and the object under it, but sends no drag.
    if (delta == Vector2()) return;
    engine::GameObject* dragTarget = current.pointerDrag.get();
    if (!dragTarget) return;
    // Measured from where the press began, not per move: with a threshold of 10, steps of 4 in one
    // direction start the drag on the third, at 12. That same move also sends the first onDrag.
    if (!current.dragging && (position - current.pressPosition).length() >= dragThreshold) {
        current.dragging = true;
        execute<BeginDragHandler>(dragTarget, current, [](BeginDragHandler& h, PointerEventData& d) { h.onBeginDrag(d); });
    }
    if (!current.dragging) return;
    // An object that takes both press and drag keeps its press and can still be clicked. After a
    // takeover pointerPress is null, so on later moves this block calls no handler.
    if (current.pointerPress.get() != current.pointerDrag.get()) {
        // The drag takes the gesture over: the pressed object is released and will not be clicked.
        execute<PointerUpHandler>(current.pointerPress.get(), current,
                                  [](PointerUpHandler& h, PointerEventData& d) { h.onPointerUp(d); });
        current.eligibleForClick = false;
        current.pointerPress.reset();
        current.rawPointerPress.reset();
    }
    execute<DragHandler>(current.pointerDrag.get(), current, [](DragHandler& h, PointerEventData& d) { h.onDrag(d); });
}

void PointerDispatcher::release(Vector2 position, Vector2 delta, bool cancelled, const Hit& hit) {
    if (!pressed) return;
    pressed = false;
    current.position = position;
    current.delta = delta;
    engine::GameObject* under = hit(position);
    current.pointerCurrent = under;

    engine::GameObject* pressedObject = current.pointerPress.get();
    execute<PointerUpHandler>(pressedObject, current, [](PointerUpHandler& h, PointerEventData& d) { h.onPointerUp(d); });
    // The click needs the release to lead up to the pressed object, so letting go over a child
    // without its own click handler still counts. A cancelled touch gets onPointerUp and onEndDrag
    // but no click.
    if (!cancelled && pressedObject && current.eligibleForClick && handlerObject<PointerClickHandler>(under) == pressedObject)
        execute<PointerClickHandler>(pressedObject, current,
                                     [](PointerClickHandler& h, PointerEventData& d) { h.onPointerClick(d); });
    if (current.dragging)
        execute<EndDragHandler>(current.pointerDrag.get(), current,
                                [](EndDragHandler& h, PointerEventData& d) { h.onEndDrag(d); });
    current.dragging = false;
    current.pointerPress.reset();
    current.pointerDrag.reset();
    current.rawPointerPress.reset();
}

}  // namespace platform::ui
