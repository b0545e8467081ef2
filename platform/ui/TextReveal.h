#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace platform::ui {

// Reveals its object's Text letter by letter, each time replay() is asked for: the text it holds then is
// the whole text, shown from its first letter at charactersPerSecond. Rich-text tags are not split.
class TextReveal : public engine::Behaviour {
public:
    float charactersPerSecond = 40;

    void replay();
    bool isRevealing() const { return revealing; }
    // The whole text being revealed.
    const std::u16string& fullText() const { return full; }

    void update() override;

    static void registerType(engine::ComponentRegistry& registry);

private:
    std::u16string full;
    float shown = 0;
    bool revealing = false;
};

}  // namespace platform::ui
