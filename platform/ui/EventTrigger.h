#pragma once

#include <array>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// Hands the pointer events of its element to listeners: code adds them to an event, scene data binds each
// event to operations (registered with pointerMethod to receive the event's data).
class EventTrigger : public engine::Behaviour,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    enum class Type { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };
    using Event = UiEvent<const PointerEventData&>;

    Event pointerDown;
    Event pointerUp;
    Event pointerClick;
    Event beginDrag;
    Event drag;
    Event endDrag;

    Event& event(Type type);

    void onPointerDown(PointerEventData& data) override { raise(pointerDown, data); }
    void onPointerUp(PointerEventData& data) override { raise(pointerUp, data); }
    void onPointerClick(PointerEventData& data) override { raise(pointerClick, data); }
    void onBeginDrag(PointerEventData& data) override { raise(beginDrag, data); }
    void onDrag(PointerEventData& data) override { raise(drag, data); }
    void onEndDrag(PointerEventData& data) override { raise(endDrag, data); }

    static void registerType(engine::ComponentRegistry& registry);

private:
    static void raise(const Event& event, const PointerEventData& data);
};

}  // namespace platform::ui
