#pragma once

#include <functional>

#include "platform/engine/MethodArgument.h"
#include "platform/ui/PointerEventData.h"

namespace platform::ui {

// The pointer events a component can take by implementing one of these next to its component base. The
// dispatcher calls every enabled handler of the kind on the first object, from the element under the
// pointer up through its parents, that has one.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& data) = 0;
};

// For registering an operation that takes a pointer event, so that scene data can bind it to an event
// trigger: .method("onLetterDown", platform::ui::pointerMethod<LetterController>(&LetterController::onLetterDown)).
template <class T, class C>
std::function<void(T&, const engine::MethodArgument&)> pointerMethod(void (C::*function)(PointerEventData&)) {
    return [function](T& self, const engine::MethodArgument&) {
        PointerEventData copy = PointerEventData::current();
        (self.*function)(copy);
    };
}

template <class T, class C>
std::function<void(T&, const engine::MethodArgument&)> pointerMethod(void (C::*function)(const PointerEventData&)) {
    return [function](T& self, const engine::MethodArgument&) { (self.*function)(PointerEventData::current()); };
}

}  // namespace platform::ui
