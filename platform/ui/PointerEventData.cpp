#include "platform/ui/PointerEventData.h"

namespace platform::ui {

namespace {

// Only set while a handler runs, on the one game thread.
const PointerEventData* runningEvent = nullptr;

}  // namespace

const PointerEventData& PointerEventData::current() {
    static const PointerEventData none;
    return runningEvent ? *runningEvent : none;
}

PointerEventData::Scope::Scope(const PointerEventData& data) : previous(runningEvent) { runningEvent = &data; }

PointerEventData::Scope::~Scope() { runningEvent = previous; }

}  // namespace platform::ui
