#pragma once

#include "platform/ui/ScrollRect.h"

namespace tallowmir {

// A scroll view that ignores drags while locked; it starts locked and the main menu decides when it moves.
class DelayedScrollRect : public platform::ui::ScrollRect {
public:
    bool isScrollLocked = true;

    void lockScrollRect();
    void unlockScrollRect();
    bool isScrolling() const { return !isScrollLocked; }

    void onBeginDrag(platform::ui::PointerEventData& data) override;
    void onDrag(platform::ui::PointerEventData& data) override;
    void onEndDrag(platform::ui::PointerEventData& data) override;

    // After ScrollRect's own registration, whose fields it takes over.
    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
