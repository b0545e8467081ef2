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

// A one-line text entry. A click focuses it with the caret at the end; typed characters (from the keyboard
// feed, or typeText) go in at the caret, replacing the selection, filtered by its content type and cut at
// characterLimit (0: no limit); submit or a press elsewhere ends the edit. Its text shows in textComponent
// (as '*' for passwords) with a blinking caret and the selection marked while focused, and the placeholder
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
    // Removes the selection, else the character before (backspace) or after (deleteForward) the caret.
    void backspace();
    void deleteForward();
    // Caret moves; with extend the selection grows from where it was anchored.
    void moveCaret(int by, bool extend = false);
    void moveCaretToStart(bool extend = false);
    void moveCaretToEnd(bool extend = false);
    void selectAll();
    // The clipboard's text, typed at the caret (line breaks of a one-line field dropped).
    void paste(std::u16string_view clipboard);

    int caretPosition() const { return caret; }
    int selectionStart() const { return caret < anchor ? caret : anchor; }
    int selectionEnd() const { return caret < anchor ? anchor : caret; }
    bool hasSelection() const { return caret != anchor; }
    void update() override;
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

    void replaceSelection(std::u16string_view with);
    void setCaret(int position, bool extend);

    std::u16string value;
    int limit = 0;
    bool focused = false;
    int caret = 0;
    int anchor = 0;
    bool caretShown = false;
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
