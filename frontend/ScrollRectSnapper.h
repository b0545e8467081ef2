#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScrollRect.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Snaps a paged scroll view to a page on one axis; the scene binds determineSnap to the end of a drag.
class ScrollRectSnapper : public platform::engine::Behaviour {
public:
    bool isVertical = false;
    int visibleContentSize = 3;
    bool startFromCenter = false;
    bool alwaysCenter = false;  // kept for scene data; it changes nothing
    platform::engine::Ref<platform::ui::ScrollRect> scroller;
    // One page in normalised position, set at start; 0 when there are fewer than two pages.
    float partition = 0;
    float currentSnap = 0;

    void start() override;

    void goToCenter();
    void saveCurrentSnap();
    void determineSnap();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    float position() const;
    void setPosition(float value);
};

}  // namespace tallowmir
