/*
 * Declares a component that keeps two sets of edge values for one icon, for the selected and
 * unselected tab, and animates between them.
 */
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class RectTransform;
}
namespace platform::anim {
class Animator;
}

namespace tallowmir {

// Pops a tab's icon up (and shows the tab's caption) while the tab is selected, and back down when not.
class BottomBarIconPoper : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::RectTransform> icon;
    // Despite the name, these are shown by moveUp as well as hidden by moveDown.
    std::vector<platform::engine::Ref<platform::engine::GameObject>> objectsToHide;
    platform::engine::Ref<platform::anim::Animator> animator;

    // Top and right values are negated on use: a top of -80 gives an upper offset of +80, while
    // bottom and left are used as they stand.
    float topValueOnFocus = -80;
    float botValueOnFocus = 0;
    float leftValueOnFocus = 0;
    float rightValueOnFocus = 0;
    float topValueOffFocus = -25;
    float botValueOffFocus = 25;
    float leftValueOffFocus = 0;
    float rightValueOffFocus = 0;

    void moveUp();
    void moveDown();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine moveOffsets(platform::engine::Vector2 offsetMax, platform::engine::Vector2 offsetMin);
};

}  // namespace tallowmir
