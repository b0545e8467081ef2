#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class GameObject;
}
namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace tallowmir {

// One stake button of the stake pop-up, with its pictures and its stake; all values are scene data.
class ButtonPrices : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Button> button;
    std::vector<platform::engine::Ref<platform::ui::Image>> sides;
    platform::engine::Ref<platform::ui::Image> fill;
    int price = 0;
    int time = 0;
    platform::engine::Ref<platform::ui::Text> buttonText;
    platform::engine::Ref<platform::engine::GameObject> loadCircle;
    // The caption the button shows when the player can pay for it.
    std::u16string caption;

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
