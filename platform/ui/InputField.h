#pragma once

#include <string>
#include "platform/ui/EnumCodec.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// A one-line text entry. A click focuses it; typed characters (from the keyboard feed, or typeText) go into
// it while focused, filtered by its content type and cut at characterLimit (0: no limit); submit or a
// press elsewhere ends the edit. Its text shows in textComponent (as '*' for passwords) and the placeholder
// shows while it is empty. A multi-line field takes line feeds (the submit key types one) and ends its
// edit only on a press elsewhere.
class InputField : public Selectable, public PointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

    UiEvent<std::u16string> onValueChanged;
    UiEvent<std::u16string> onEndEdit;
    engine::Ref<Text> textComponent;
    engine::Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    bool multiLine = false;

    const std::u16string& text() const { return value; }
    // Cut at the character limit; fires onValueChanged only when the text changes. Set in code, it is not
    // filtered by the content type.
    void setText(std::u16string text);
    void setTextWithoutNotify(std::u16string text);
    int characterLimit() const { return limit; }
    void setCharacterLimit(int limit);

    bool isFocused() const { return focused; }
    void activate();
    // Ends the edit: onEndEdit with the text.
    void deactivate();

    // Typing while focused: each character the content type allows, while the limit leaves room.
    void typeText(std::u16string_view typed);
    void backspace();
    void submit() {
        if (multiLine) typeText(u"\n");
        else deactivate();
    }

    void onPointerClick(PointerEventData& data) override;
    void awake() override;
    void onDisable() override {
        Selectable::onDisable();
        deactivate();
    }

    static void registerType(engine::ComponentRegistry& registry);

private:
    bool accepts(char16_t c, std::u16string_view before) const;
    std::u16string limited(std::u16string text) const;
    void apply(std::u16string text, bool notify);
    void showText();

    std::u16string value;
    int limit = 0;
    bool focused = false;
};

}  // namespace platform::ui

namespace platform::ui {
inline constexpr std::array<std::pair<InputField::ContentType, std::string_view>, 8> kContentTypeNames = {{
    {InputField::ContentType::Standard, "Standard"}, {InputField::ContentType::IntegerNumber, "IntegerNumber"},
    {InputField::ContentType::DecimalNumber, "DecimalNumber"}, {InputField::ContentType::Alphanumeric, "Alphanumeric"},
    {InputField::ContentType::Name, "Name"}, {InputField::ContentType::EmailAddress, "EmailAddress"},
    {InputField::ContentType::Password, "Password"}, {InputField::ContentType::Pin, "Pin"}}};
}  // namespace platform::ui
TALLOWMIR_UI_ENUM_CODEC(platform::ui::InputField::ContentType, platform::ui::kContentTypeNames)
