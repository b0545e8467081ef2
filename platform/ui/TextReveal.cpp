#include "platform/ui/TextReveal.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace platform::ui {

void TextReveal::registerType(engine::ComponentRegistry& registry) {
    registry.add<TextReveal>("TextReveal")
        .field("charactersPerSecond", &TextReveal::charactersPerSecond)
        .method("replay", &TextReveal::replay);
}

void TextReveal::replay() {
    Text* text = getComponent<Text>();
    if (!text) return;
    // A replay in the middle of a reveal starts the same text again, unless someone put a new one.
    const bool untouched = revealing && text->text == full.substr(0, std::min(full.size(), static_cast<size_t>(shown)));
    if (!untouched) full = text->text;
    shown = 0;
    revealing = !full.empty();
    text->text.clear();
}

void TextReveal::update() {
    if (!revealing) return;
    Text* text = getComponent<Text>();
    if (!text) return;
    shown += time().deltaTime() * std::max(charactersPerSecond, 1.0f);
    size_t count = std::min(full.size(), static_cast<size_t>(shown));
    // A tag appears whole, so the renderer never meets half of one.
    if (count < full.size())
        if (const size_t open = full.rfind(u'<', count); open != std::u16string::npos && full.find(u'>', open) >= count)
            if (const size_t close = full.find(u'>', open); close != std::u16string::npos) count = close + 1;
    text->text = full.substr(0, count);
    if (count >= full.size()) revealing = false;
}

}  // namespace platform::ui
