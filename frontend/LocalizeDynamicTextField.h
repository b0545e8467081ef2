#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Translates its object's text when it starts and again, before the frame is drawn, whenever other code has
// changed it since; in Bulgarian it also switches the text to the Cyrillic font. The user-interface text is
// used when it is not empty, else the 3D text mesh.
class LocalizeDynamicTextField : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Text> textField;
    platform::engine::Ref<platform::ui::TextMesh> textM;
    std::u16string lastTextValue;

    void start() override;
    void lateUpdate() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    // The text to work on, or none.
    std::u16string* chosenText();
    std::string* chosenFont();
    void localise();
};

}  // namespace tallowmir
