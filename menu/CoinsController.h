#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Text;
}

namespace tallowmir {

// A label showing the coin balance, redrawn on the frame the balance changes, with grouped thousands.
class CoinsController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> coinsText;
    // Not a balance anyone has, so the first frame draws the label.
    int lastvalue = -2345;

    void update() override;

    // Whole number with comma-grouped thousands: 1500 -> "1,500", -1234567 -> "-1,234,567".
    static std::u16string formatN0(int value);

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
