#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class RectTransform;
}

namespace tallowmir {

class MenuCanvasController;

// The main menu's tab bar: the selected tab grows to twice its height while the others shrink to squares,
// and a highlight slides under the selected tab.
class SideBarMenuController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<SideBarMenuController> Instance;
    static inline float animationTime = 0.2f;
    static constexpr float kScrollerSizeDelay = 1;
    static constexpr float kScrollerMoveTime = 0.3f;
    static constexpr int kFollowFrames = 30;

    // Scene data; tab i shows panel i.
    std::vector<platform::engine::Ref<platform::ui::RectTransform>> tabButtons;
    platform::engine::Ref<MenuCanvasController> controller;
    platform::engine::Ref<platform::ui::RectTransform> scroller;
    platform::engine::Ref<platform::ui::RectTransform> middleLeftSeparator;
    platform::engine::Ref<platform::ui::RectTransform> middleRightSeparator;

    float scrollerTarget = 0;
    int scrollerIndexTarget = -1;
    bool isScrollerSizeSet = false;
    bool biggerIsDone = false;
    int waitForFrames = 0;

    void menuButtonWasClicked(int index);
    void makeBiggerButton(int index);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine setScrollerSize();
    platform::engine::Routine shrink(int tab);
    platform::engine::Routine grow(int tab);
    platform::engine::Routine moveScroller(int tab);
    float tabCentreX(int tab) const;
    void placeScrollerAt(float worldX);
};

}  // namespace tallowmir
