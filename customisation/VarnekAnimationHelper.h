#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Image;
}

namespace tallowmir {

struct HeroAttachableItemsDataClass;

// Swaps the hero's face while its animation clips run (emotes, results) and puts the outfit's face back;
// the clips' events call these operations by name.
//
// Scene-data fields: isPlayer (the model shows the local player's hero), face (Image).
class VarnekAnimationHelper : public platform::engine::Behaviour {
public:
    bool isPlayer = false;
    platform::engine::Ref<platform::ui::Image> face;

    // A face item by name, or the outfit's face for "default".
    void changeFace(const std::string& faceName);
    void setupYourVarnek();
    void onLaughStarted() {}

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void show(const HeroAttachableItemsDataClass* item);
};

}  // namespace tallowmir
