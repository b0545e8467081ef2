#include "platform/ui/InputField.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/PersistentCallCodec.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0x00c0 && c <= 0x024f && c != 0x00d7 && c != 0x00f7) ||
           (c >= 0x0400 && c <= 0x04ff);
}

}  // namespace

std::u16string InputField::limited(std::u16string text) const {
    if (limit > 0 && static_cast<int>(text.size()) > limit) text.resize(limit);
    return text;
}

void InputField::apply(std::u16string text, bool notify) {
    text = limited(std::move(text));
    const bool changed = text != value;
    value = std::move(text);
    showText();
    if (changed && notify) onValueChanged.invoke(value);
}

void InputField::setText(std::u16string text) { apply(std::move(text), true); }
void InputField::setTextWithoutNotify(std::u16string text) { apply(std::move(text), false); }

void InputField::setCharacterLimit(int newLimit) {
    limit = newLimit < 0 ? 0 : newLimit;
    setText(value);
}

void InputField::showText() {
    if (textComponent) {
        const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
        textComponent->text = masked ? std::u16string(value.size(), u'*') : value;
        // A player's text is shown as typed, never read as markup.
        textComponent->richText = false;
    }
    if (placeholder) placeholder->setEnabled(value.empty());
}

bool InputField::accepts(char16_t c, std::u16string_view before) const {
    if (c == u'\n' && multiLine) return contentType == ContentType::Standard;
    if (c < 0x20 || c == 0x7f) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: return true;
        case ContentType::Pin: return isDigit(c);
        case ContentType::IntegerNumber: return isDigit(c) || (c == u'-' && before.empty());
        case ContentType::DecimalNumber:
            return isDigit(c) || (c == u'-' && before.empty()) ||
                   ((c == u'.' || c == u',') && before.find(u'.') == std::u16string_view::npos &&
                    before.find(u',') == std::u16string_view::npos);
        case ContentType::Alphanumeric: return isDigit(c) || isLetter(c);
        case ContentType::Name: return isLetter(c) || (c == u' ' && !before.empty() && before.back() != u' ');
        case ContentType::EmailAddress:
            return isDigit(c) || isLetter(c) || std::u16string_view(u"@.!#$%&'*+-/=?^_`{|}~").find(c) != std::u16string_view::npos;
    }
    return false;
}

void InputField::typeText(std::u16string_view typed) {
    if (!focused || !isInteractable()) return;
    std::u16string next = value;
    for (char16_t c : typed) {
        if (limit > 0 && static_cast<int>(next.size()) >= limit) break;
        if (accepts(c, next)) next.push_back(c);
    }
    setText(std::move(next));
}

void InputField::backspace() {
    if (!focused || !isInteractable() || value.empty()) return;
    setText(value.substr(0, value.size() - 1));
}

void InputField::activate() {
    if (focused || !isInteractable()) return;
    focused = true;
    if (UiSystem* system = UiSystem::of(engine())) system->setFocus(this);
}

void InputField::deactivate() {
    if (!focused) return;
    focused = false;
    if (UiSystem* system = UiSystem::of(engine())) system->clearFocus(this);
    onEndEdit.invoke(value);
}

void InputField::onPointerClick(PointerEventData&) { activate(); }

void InputField::awake() { apply(value, false); }

void InputField::registerType(engine::ComponentRegistry& registry) {
    registry.add<InputField>("InputField")
        .extends<Selectable>()
        .field("text", &InputField::value)
        .field("characterLimit", &InputField::limit)
        .field("contentType", &InputField::contentType)
        .field("multiLine", &InputField::multiLine)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace platform::ui
