#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// One row of the bot's debug board: a label per cell, which the bot writes.
class uiTextHelper : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<platform::ui::Text>> ui_textBoard_y;

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
