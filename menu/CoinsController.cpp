/*
 * Polls the global coin balance each frame and rewrites the label only when the number differs
 * from the last one seen.
 */
#include "menu/CoinsController.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

std::u16string CoinsController::formatN0(int value) {
    // Through a wider type, so the lowest int has a magnitude.
    const long long v = value;
    const std::string digits = std::to_string(v < 0 ? -v : v);
    std::u16string out;
    if (v < 0) out += u'-';
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one
        // before 2 and one before 5. The i > 0 test stops 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += static_cast<char16_t>(digits[i]);
    }
    return out;
}

void CoinsController::update() {
    const int balance = GlobalVars::goldCoins;
    if (balance == lastvalue) return;
    if (coinsText) coinsText->text = formatN0(balance);
    // Recorded even without a label, so each change is logged once.
    lastvalue = balance;
    platform::engine::Log::warning("changing coins text " + std::to_string(balance));
}

void CoinsController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<CoinsController>("CoinsController").field("coinsText", &CoinsController::coinsText);
}

}  // namespace tallowmir
