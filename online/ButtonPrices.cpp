/*
 * Registers each field of the stake button with the component registry under its own name, so that
 * scene data can fill it; the strings must stay the same as the names the scenes use.
 */
#include "online/ButtonPrices.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void ButtonPrices::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<ButtonPrices>("ButtonPrices")
        .field("button", &ButtonPrices::button)
        .field("sides", &ButtonPrices::sides)
        .field("fill", &ButtonPrices::fill)
        .field("price", &ButtonPrices::price)
        .field("time", &ButtonPrices::time)
        .field("buttonText", &ButtonPrices::buttonText)
        .field("loadCircle", &ButtonPrices::loadCircle)
        .field("caption", &ButtonPrices::caption);
}

}  // namespace tallowmir
