/*
 * Edits a UTF-16 string by a caret and an anchor, both indexes into it, with the selection between
 * them. Typing, pasting and deleting all pass through replaceSelection, which filters the
 * characters, and then through setText to apply, which stores, shows and reports the result. Caret
 * moves leave the text alone and go straight to showText. The user's edits need the field to be
 * focused and interactable; activate and deactivate switch the focus and keep the UI system
 * informed.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/PersistentCallCodec.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLetter(char16_t c) {
    // Latin letters including the accented ranges, without the multiplication and division signs
    // that sit among them, and Cyrillic.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0x00c0 && c <= 0x024f && c != 0x00d7 && c != 0x00f7) ||
           (c >= 0x0400 && c <= 0x04ff);
}

}  // namespace

std::u16string InputField::limited(std::u16string text) const {
    // The limit counts UTF-16 units, and 0 means no limit.
    if (limit > 0 && static_cast<int>(text.size()) > limit) text.resize(limit);
    return text;
}

// The text is cut before it is compared, so input that only exceeds the limit does not count as a
// change. Caret and anchor are clamped to the new length before showText uses them, and listeners
// run last, when value and display already agree.
void InputField::apply(std::u16string text, bool notify) {
    text = limited(std::move(text));
    const bool changed = text != value;
    value = std::move(text);
    const int size = static_cast<int>(value.size());
    caret = std::clamp(caret, 0, size);
    anchor = std::clamp(anchor, 0, size);
    showText();
    if (changed && notify) onValueChanged.invoke(value);
}

void InputField::setText(std::u16string text) { apply(std::move(text), true); }
void InputField::setTextWithoutNotify(std::u16string text) { apply(std::move(text), false); }

void InputField::setCharacterLimit(int newLimit) {
    limit = newLimit < 0 ? 0 : newLimit;
    // Reapplies the current text, so listeners hear of it only if the new limit cut something off.
    setText(value);
}

// Copies the whole editing state to the text component, so it must run after a change to value,
// caret, anchor, focus or blink state. Both components are optional.
void InputField::showText() {
    if (textComponent) {
        const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
        textComponent->text = masked ? std::u16string(value.size(), u'*') : value;
        // A player's text is shown as typed, never read as markup.
        textComponent->richText = false;
        // One shown character per character of the value, so the indexes hold for the masked text too.
        textComponent->caretIndex = focused && caretShown ? caret : -1;
        textComponent->selectionBegin = focused ? selectionStart() : 0;
        textComponent->selectionEnd = focused ? selectionEnd() : 0;
    }
    if (placeholder) placeholder->setEnabled(value.empty());
}

// Judges one character by the content type and the text that will stand to its left. For a decimal
// number, "-1.5" passes character by character, while another '.' after it is refused.
bool InputField::accepts(char16_t c, std::u16string_view before) const {
    if (c == u'\n' && multiLine) return contentType == ContentType::Standard;
    // Control characters are refused for every content type; a newline gets this far only in a
    // single-line field.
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
        // A space needs a character other than a space before it, so a name cannot begin with one.
        case ContentType::Name: return isLetter(c) || (c == u' ' && !before.empty() && before.back() != u' ');
        case ContentType::EmailAddress:
            return isDigit(c) || isLetter(c) || std::u16string_view(u"@.!#$%&'*+-/=?^_`{|}~").find(c) != std::u16string_view::npos;
    }
    return false;
}

// Rebuilds the text as the part before the selection, the accepted characters and the part after.
// With limit 5, "abcd" with "bc" selected and "xyzw" typed, it starts from "a" and "d", takes x, y
// and z, and stops at "axyzd" with the caret at 4. A refused character is skipped and the next one
// still tried.
void InputField::replaceSelection(std::u16string_view with) {
    const int start = selectionStart();
    std::u16string next = value.substr(0, static_cast<size_t>(start));
    const std::u16string after = value.substr(static_cast<size_t>(selectionEnd()));
    for (char16_t c : with) {
        if (limit > 0 && static_cast<int>(next.size() + after.size()) >= limit) break;
        if (accepts(c, next)) next.push_back(c);
    }
    // Set before setText, so that the display and the listeners see the caret in its new place;
    // apply clamps it against the new text.
    caret = anchor = static_cast<int>(next.size());
    setText(next + after);
}

void InputField::typeText(std::u16string_view typed) {
    if (!focused || !isInteractable()) return;
    replaceSelection(typed);
}

void InputField::paste(std::u16string_view clipboard) {
    if (!focused || !isInteractable()) return;
    std::u16string text;
    for (char16_t c : clipboard)
        if (multiLine || (c != u'\n' && c != u'\r')) text.push_back(c == u'\r' ? u'\n' : c);
    replaceSelection(text);
}

void InputField::backspace() {
    if (!focused || !isInteractable()) return;
    if (!hasSelection()) {
        if (caret == 0) return;
        // Selects the one unit left of the caret, so that deleting it is the same as deleting a
        // selection.
        anchor = caret - 1;
    }
    replaceSelection({});
}

void InputField::deleteForward() {
    if (!focused || !isInteractable()) return;
    if (!hasSelection()) {
        if (caret >= static_cast<int>(value.size())) return;
        // The mirror of backspace: the unit to the right of the caret becomes the selection.
        anchor = caret + 1;
    }
    replaceSelection({});
}

void InputField::setCaret(int position, bool extend) {
    caret = std::clamp(position, 0, static_cast<int>(value.size()));
    if (!extend) anchor = caret;
    // Shows the caret at once after a move, even in the dark half of the blink; update takes the
    // rhythm up again.
    caretShown = true;
    showText();
}

void InputField::moveCaret(int by, bool extend) {
    if (!focused) return;
    // Without shift, an arrow first collapses the selection onto its side.
    if (!extend && hasSelection()) setCaret(by < 0 ? selectionStart() : selectionEnd(), false);
    else setCaret(caret + by, extend);
}

void InputField::moveCaretToStart(bool extend) {
    if (focused) setCaret(0, extend);
}

void InputField::moveCaretToEnd(bool extend) {
    if (focused) setCaret(static_cast<int>(value.size()), extend);
}

void InputField::selectAll() {
    if (!focused) return;
    anchor = 0;
    caret = static_cast<int>(value.size());
    showText();
}

void InputField::update() {
    Selectable::update();
    if (!focused) return;
    // Lit for the first half of each second of real time. The display is refreshed only when the
    // phase flips, not on every frame.
    const bool blinkOn = std::fmod(time().realtimeSinceStartup(), 1.0f) < 0.5f;
    if (blinkOn != caretShown) {
        caretShown = blinkOn;
        showText();
    }
}

void InputField::activate() {
    if (focused || !isInteractable()) return;
    focused = true;
    // Editing starts with the caret at the end and nothing selected.
    caret = anchor = static_cast<int>(value.size());
    caretShown = true;
    showText();
    if (UiSystem* system = UiSystem::of(engine())) system->setFocus(this);
}

void InputField::deactivate() {
    if (!focused) return;
    // Cleared before the calls below, so a nested deactivate returns at once and onEndEdit fires
    // once per editing session.
    focused = false;
    anchor = caret;
    showText();
    if (UiSystem* system = UiSystem::of(engine())) system->clearFocus(this);
    onEndEdit.invoke(value);
}

void InputField::onPointerClick(PointerEventData&) { activate(); }

// Brings the initial text within the limit and shows it without raising onValueChanged.
void InputField::awake() { apply(value, false); }

// The text and the limit are bound to the members themselves, not to their setters, which is why
// awake applies the value.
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
