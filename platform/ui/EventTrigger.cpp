/*
 * Passes pointer events on to listeners and names the six events for scene data. The handlers call
 * raise with their own event, while code can pick one by type through event().
 */
#include "platform/ui/EventTrigger.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/PersistentCallCodec.h"

namespace platform::ui {

EventTrigger::Event& EventTrigger::event(Type type) {
    switch (type) {
        case Type::PointerDown: return pointerDown;
        case Type::PointerUp: return pointerUp;
        case Type::PointerClick: return pointerClick;
        case Type::BeginDrag: return beginDrag;
        case Type::Drag: return drag;
        // Leaves the switch for the return below, so that every path returns a reference.
        case Type::EndDrag: break;
    }
    return endDrag;
}

void EventTrigger::raise(const Event& event, const PointerEventData& data) {
    // A named local, so that it lives until invoke has returned; an unnamed temporary would end
    // before the listeners run.
    const PointerEventData::Scope scope(data);
    event.invoke(data);
}

void EventTrigger::registerType(engine::ComponentRegistry& registry) {
    registry.add<EventTrigger>("EventTrigger")
        .field("pointerDown", &EventTrigger::pointerDown)
        .field("pointerUp", &EventTrigger::pointerUp)
        .field("pointerClick", &EventTrigger::pointerClick)
        .field("beginDrag", &EventTrigger::beginDrag)
        .field("drag", &EventTrigger::drag)
        .field("endDrag", &EventTrigger::endDrag);
}

}  // namespace platform::ui
