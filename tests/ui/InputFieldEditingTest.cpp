/*
 * Checks editing inside a focused input field: caret movement, selection, deletion, paste and what
 * the label is told to draw. The tests set a text, tap the field to focus it, send keys through
 * the input system's keyboard and let a step run before they read the result. The field holds the
 * text and the caret, while its label receives the shown text together with caret and selection
 * positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/ui/InputField.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;
using nlohmann::json;
using platform::input::KeyEvent;
using platform::ui::InputField;
using Kind = KeyEvent::Kind;

// A field that shows its text in Label. Label does not catch the pointer, so a tap there reaches
// the field itself.
json editedField(int contentType, int limit) {
    return box("Name", 0, 300, 600, 100,
               {image(), {{"type", "InputField"},
                          {"fields", {{"contentType", contentType}, {"characterLimit", limit}, {"textComponent", "Canvas/Name/Label"}}}}},
               {box("Label", 0, 0, 600, 100, {{{"type", "Text"}, {"fields", {{"catchesPointer", false}}}}})});
}

// One editing case: the text before, the keys sent after the tap, and the text, caret and
// selection expected at the end. Positions count from 0 and lie between characters, so 3 is behind
// the last one of abc. With nothing selected, both selection ends equal the caret. limit stands
// last with a default of 0, no limit, so that most rows can leave it out.
struct Edit {
    const char* about;
    std::u16string start;
    std::vector<KeyEvent> keys;
    std::u16string text;
    int caret;
    int selectionStart;
    int selectionEnd;
    int limit = 0;
};

// extend acts as a held shift key: the caret moves while the other end of the selection stays
// where it was.
KeyEvent key(Kind kind, bool extend = false) { return {kind, {}, extend}; }
KeyEvent typed(std::u16string text) { return {Kind::Text, std::move(text), false}; }
KeyEvent pasted(std::u16string text) { return {Kind::Paste, std::move(text), false}; }

TEST(InputFieldEditing, KeysEditAtTheCaretAndOverTheSelection) {
    // Two shifted lefts in abcd move the caret from 4 to 2 and select 2 to 4, so a typed Z
    // replaces cd and leaves the caret at 3. The limit counts the whole text: with 5 allowed and
    // ab already there, only 123 of the pasted digits fits, and ab is kept.
    const Edit edits[] = {
        {"a click puts the caret at the end", u"abc", {}, u"abc", 3, 3, 3},
        {"typing goes in at the caret", u"abc", {key(Kind::Left), key(Kind::Left), typed(u"X")}, u"aXbc", 2, 2, 2},
        {"backspace takes the character before the caret", u"abc", {key(Kind::Left), key(Kind::Backspace)}, u"ac", 1, 1, 1},
        {"backspace at the start does nothing", u"abc", {key(Kind::Home), key(Kind::Backspace)}, u"abc", 0, 0, 0},
        {"delete takes the character after the caret", u"abc", {key(Kind::Home), key(Kind::Delete)}, u"bc", 0, 0, 0},
        {"delete at the end does nothing", u"abc", {key(Kind::Delete)}, u"abc", 3, 3, 3},
        {"shift and arrows select", u"abcd", {key(Kind::Left, true), key(Kind::Left, true)}, u"abcd", 2, 2, 4},
        {"typing replaces the selection", u"abcd", {key(Kind::Left, true), key(Kind::Left, true), typed(u"Z")}, u"abZ", 3, 3, 3},
        {"backspace removes the selection", u"abcd", {key(Kind::Home, true), key(Kind::Backspace)}, u"", 0, 0, 0},
        {"delete removes the selection", u"abcd", {key(Kind::Home), key(Kind::End, true), key(Kind::Delete)}, u"", 0, 0, 0},
        {"an arrow without shift collapses the selection onto its side", u"abcd",
         {key(Kind::SelectAll), key(Kind::Left)}, u"abcd", 0, 0, 0},
        {"select all then paste replaces everything", u"old", {key(Kind::SelectAll), pasted(u"new@mail.bg")}, u"new@mail.bg", 11, 11, 11},
        {"a pasted line break is dropped in a one-line field", u"", {pasted(u"ab\ncd\r\n")}, u"abcd", 4, 4, 4},
        {"paste is cut at the limit", u"ab", {key(Kind::Home), pasted(u"123456")}, u"123ab", 3, 3, 3, 5},
        {"the caret stays inside the text", u"ab", {key(Kind::Right), key(Kind::Right), key(Kind::Home), key(Kind::Left)}, u"ab", 0, 0, 0},
        {"Cyrillic is edited as any text", u"кот", {key(Kind::Left), key(Kind::Backspace), typed(u"л")}, u"клт", 2, 2, 2},
    };
    for (const Edit& e : edits) {
        Ui u;
        ASSERT_TRUE(u.load(json::array({canvas(json::array({editedField(0, e.limit)}))})));
        InputField& field = u.get<InputField>("Canvas/Name");
        // The text is set before the tap, so that the tap puts the caret behind it. The first row
        // sends no keys and checks this starting point, on which the other rows build.
        field.setText(e.start);
        u.pointer.tap("Canvas/Name");
        ASSERT_TRUE(field.isFocused()) << e.about;
        auto& keyboard = platform::input::InputSystem::of(u.h.engine()).keyboard();
        // All keys of a row are sent before the single step, so the field must apply them in the
        // order they were sent.
        for (const KeyEvent& k : e.keys) {
            if (k.kind == Kind::Text) keyboard.type(k.text);
            else if (k.kind == Kind::Paste) keyboard.paste(k.text);
            else if (k.kind == Kind::Backspace) keyboard.backspace();
            else keyboard.key(k.kind, k.extend);
        }
        u.h.step();
        EXPECT_EQ(platform::engine::toUtf8(field.text()), platform::engine::toUtf8(e.text)) << e.about;
        EXPECT_EQ(field.caretPosition(), e.caret) << e.about;
        EXPECT_EQ(field.selectionStart(), e.selectionStart) << e.about;
        EXPECT_EQ(field.selectionEnd(), e.selectionEnd) << e.about;
    }
}

TEST(InputFieldEditing, TheLabelCarriesTheCaretAndSelectionOnlyWhileEditingAndNeverTheTextItself) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({editedField(6, 0)}))})));  // a password
    InputField& field = u.get<InputField>("Canvas/Name");
    auto& label = u.get<platform::ui::Text>("Canvas/Name/Label");
    field.setText(u"secret");
    // -1 means that no caret is drawn; here the field holds text but is not being edited.
    EXPECT_EQ(label.caretIndex, -1);
    u.pointer.tap("Canvas/Name");
    EXPECT_EQ(label.text, u"******") << "the caret is drawn, not typed into the text";
    // The caret index refers to the shown stars, one for each character, so 6 is behind the last.
    EXPECT_EQ(label.caretIndex, 6);
    auto& keyboard = platform::input::InputSystem::of(u.h.engine()).keyboard();
    keyboard.key(Kind::Left, true);
    keyboard.key(Kind::Left, true);
    u.h.step();
    // Two shifted lefts from 6 bring the caret to 4, while the other end stays at 6.
    EXPECT_EQ(label.selectionBegin, 4);
    EXPECT_EQ(label.selectionEnd, 6);
    // The caret blinks: within a second of real time it is hidden for a while and shown again.
    bool hidden = false;
    for (int i = 0; i < 60; ++i) {
        u.h.step();
        // Once a frame without a caret has been seen, hidden stays true for the rest of the loop.
        hidden = hidden || label.caretIndex == -1;
    }
    EXPECT_TRUE(hidden);
    u.pointer.tapAt({10, 10});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(label.caretIndex, -1);
    EXPECT_EQ(label.selectionEnd, label.selectionBegin) << "no selection drawn once the edit ends";
}

TEST(InputFieldEditing, KeysReachNoFieldWhenNoneIsFocused) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({editedField(0, 0)}))})));
    InputField& field = u.get<InputField>("Canvas/Name");
    field.setText(u"abc");
    auto& keyboard = platform::input::InputSystem::of(u.h.engine()).keyboard();
    // setText gives the field no focus and nothing has been tapped, so the paste, the delete and
    // the backspace have no field to act on. The step gives them the chance to do damage before
    // the text is compared.
    keyboard.paste(u"zzz");
    keyboard.key(Kind::Delete);
    keyboard.backspace();
    u.h.step();
    EXPECT_EQ(field.text(), u"abc");
}

}  // namespace
