/*
 * Drives buttons, sliders, toggles and input fields with simulated presses and typing, then checks
 * their values, their look and the listeners they call. Each test describes a scene as JSON, loads
 * it into a new Ui and fetches components by their path under Canvas. Listeners are added in code
 * or bound in the scene data to methods on the Game object, whose Listener records its calls as
 * strings. The load is asserted first, because the component lookups after it need the scene.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;
using nlohmann::json;
using platform::ui::Button;
using platform::ui::InputField;
using platform::ui::Slider;

// The target that scene bindings name. Tests read what reached it from the calls of its Listener.
json listener() { return {{"name", "Game"}, {"components", {{{"type", "Listener"}}}}}; }

TEST(Button, ListenersRunInOrderAndLeaveOneByOneOrAllAtOnce) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({box("Ok", 0, 0, 200, 100, {image(), {{"type", "Button"}}})}))})));
    Button& button = u.get<Button>("Canvas/Ok");
    std::string heard;
    // addListener returns the handle that removeListener takes. The handle for b is not kept, as b
    // stays until all listeners are removed.
    const auto a = button.onClick.addListener([&] { heard += "a"; });
    button.onClick.addListener([&] { heard += "b"; });
    const auto c = button.onClick.addListener([&] { heard += "c"; });
    u.pointer.tap("Canvas/Ok");
    EXPECT_EQ(heard, "abc");

    button.onClick.removeListener(a);
    button.onClick.removeListener(a);  // a second removal changes nothing
    u.pointer.tap("Canvas/Ok");
    // heard is not cleared between taps, so each expectation holds the whole history: abc from the
    // first tap, then bc.
    EXPECT_EQ(heard, "abcbc");

    // A listener that removes a later one during the click: the later one is not called.
    button.onClick.addListener([&] { button.onClick.removeListener(c); });
    // From here c is gone, so the removal inside the listener just added finds nothing to remove
    // when the tap runs it.
    button.onClick.removeListener(c);
    const auto late = button.onClick.addListener([&] { heard += "x"; });
    button.onClick.addListener([&, late] { button.onClick.removeListener(late); });
    u.pointer.tap("Canvas/Ok");
    // This tap runs b, then x, and after them the listener that removes x, which has already been
    // heard. That adds bx to abcbc.
    EXPECT_EQ(heard, "abcbcbx");

    button.onClick.removeAllListeners();
    u.pointer.tap("Canvas/Ok");
    EXPECT_EQ(heard, "abcbcbx");
}

TEST(Button, NotInteractableOrInANonInteractableGroupDoesNothing) {
    struct Case {
        bool interactable;
        bool groupInteractable;
        int clicks;
    };
    // The button and the group above it must both be interactable; one of them switched off is
    // enough to stop the click.
    const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const Case& c : cases) {
        Ui u;
        ASSERT_TRUE(u.load(json::array({canvas(json::array({box(
            "Group", 0, 0, 400, 400, {{{"type", "CanvasGroup"}, {"fields", {{"interactable", c.groupInteractable}}}}},
            {box("Ok", 0, 0, 200, 100,
                 {image(), {{"type", "Button"}, {"fields", {{"interactable", c.interactable}}}}})})}))})));
        int clicks = 0;
        u.get<Button>("Canvas/Group/Ok").onClick.addListener([&] { ++clicks; });
        u.pointer.tap("Canvas/Group/Ok");
        EXPECT_EQ(clicks, c.clicks) << c.interactable << c.groupInteractable;
    }
}

TEST(Button, TargetGraphicShowsPressedAndDisabled) {
    Ui u;
    // The image is pure red, so a tint that multiplies the colour can show only in red and alpha.
    ASSERT_TRUE(u.load(json::array({canvas(json::array({box(
        "Ok", 0, 0, 200, 100,
        {{{"type", "Image"}, {"fields", {{"color", "#ff0000"}}}},
         {{"type", "Button"}, {"fields", {{"targetGraphic", "Canvas/Ok"}, {"pressedColor", {0.5, 0.5, 0.5, 1}}}}}})}))})));
    auto& image = u.get<platform::ui::Image>("Canvas/Ok");
    u.pointer.press(u.pointer.pointOf("Canvas/Ok"));
    // Red 1 times the pressed 0.5 gives 0.5; alpha is 1 times 1.
    EXPECT_EQ(image.drawColor(), platform::ui::Color(0.5f, 0, 0, 1));
    u.pointer.release();
    EXPECT_EQ(image.drawColor(), platform::ui::Color(1, 0, 0, 1));
    u.get<Button>("Canvas/Ok").interactable = false;
    // One frame runs between setting the field and reading the look. The scene gives no disabled
    // colour, so 0.78 and the alpha of 0.5 come from the button's default.
    u.h.step();
    EXPECT_EQ(image.drawColor(), platform::ui::Color(0.78f, 0, 0, 0.5f));
}

TEST(Button, SceneDataBindsClicksToNamedOperations) {
    Ui u;
    // The first binding names only the object and the second also the component; both must reach
    // the same Listener. The argument 3 appears in the recorded call as "goTo 3".
    ASSERT_TRUE(u.load(json::array({listener(), canvas(json::array({
        box("Tab", 0, 0, 200, 100, {image(), {{"type", "Button"}, {"fields", {{"onClick", {
            {{"target", "Game"}, {"method", "goTo"}, {"argument", 3}},
            {{"target", "Game"}, {"component", "Listener"}, {"method", "clicked"}}}}}}}})}))})));
    int codeClicks = 0;
    // A listener added in code has to work beside the scene's bindings, not replace them.
    u.get<Button>("Canvas/Tab").onClick.addListener([&] { ++codeClicks; });
    u.pointer.tap("Canvas/Tab");
    EXPECT_EQ(u.get<Listener>("Game").calls, (std::vector<std::string>{"goTo 3", "clicked"}));
    EXPECT_EQ(codeClicks, 1);
    // component and argument come back only on the binding that was loaded with them.
    EXPECT_EQ(u.h.field("Canvas/Tab", "Button", "onClick"),
              json::parse(R"([{"target": "Game", "method": "goTo", "argument": 3},
                              {"target": "Game", "component": "Listener", "method": "clicked"}])"))
        << "bindings write back as scene data";

    // Destroying the target leaves the button working and the binding silent.
    u.h.find("Game")->destroy();
    // The frame after destroy comes before the tap. From here on Game's Listener must not be
    // fetched again; only the listener in code can still count, from 1 to 2.
    u.h.step();
    u.pointer.tap("Canvas/Tab");
    EXPECT_EQ(codeClicks, 2);
}

TEST(Button, MisspeltBindingFailsTheLoad) {
    // In order: a method name in the wrong case, a component that Game does not have, an object
    // that does not exist, a binding without a target, and a list as the argument.
    const json bindings[] = {
        {{"target", "Game"}, {"method", "goTO"}},
        {{"target", "Game"}, {"component", "Button"}, {"method", "goTo"}},
        {{"target", "Nowhere"}, {"method", "goTo"}},
        {{"method", "goTo"}},
        {{"target", "Game"}, {"method", "goTo"}, {"argument", {1, 2}}},
    };
    for (const json& binding : bindings) {
        Ui u;
        EXPECT_FALSE(u.load(json::array({listener(), canvas(json::array({box(
            "Tab", 0, 0, 200, 100, {{{"type", "Button"}, {"fields", {{"onClick", {binding}}}}}})}))})))
            << binding.dump();
        // The error has to name the button's path, so that a bad binding can be traced to its
        // object.
        EXPECT_TRUE(u.h.log().contains(platform::engine::LogLevel::Error, "Canvas/Tab")) << binding.dump();
    }
}

TEST(Slider, ValueIsClampedRoundedAndReportedOnlyWhenItChanges) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({listener(), canvas(json::array({box(
        "Volume", 0, 0, 1000, 50,
        {image(), {{"type", "Slider"}, {"fields", {{"minValue", 0}, {"maxValue", 10}, {"value", 4},
                                                    {"onValueChanged", {{{"target", "Game"}, {"method", "valueIs"}}}}}}}})}))})));
    Slider& slider = u.get<Slider>("Canvas/Volume");
    std::vector<float> heard;
    slider.onValueChanged.addListener([&](float v) { heard.push_back(v); });

    struct Step {
        float set;
        bool whole;
        float value;
        bool reported;
    };
    // All steps act on one slider, so each starts from the value the step before it left, the
    // first from the loaded 4. After 12 is clamped to 10, 15 changes nothing; after 2.4 is rounded
    // to 2, 2.3 changes nothing either.
    const Step steps[] = {
        {4, false, 4, false},        // unchanged: silent
        {7.5f, false, 7.5f, true},
        {12, false, 10, true},       // clamped to the maximum
        {15, false, 10, false},      // clamped to the same value: silent
        {-3, false, 0, true},
        {2.4f, true, 2, true},       // whole numbers round
        {2.3f, true, 2, false},
    };
    for (const Step& s : steps) {
        // The rounding mode is switched before heard is cleared, so a report caused by the switch
        // itself would not be counted for the step.
        slider.setWholeNumbers(s.whole);
        heard.clear();
        slider.setValue(s.set);
        EXPECT_FLOAT_EQ(slider.value(), s.value) << s.set;
        EXPECT_EQ(heard.size(), s.reported ? 1u : 0u) << s.set;
    }
    // heard is still empty from the last, silent step, so any entry now would come from this call.
    // 5 in a range of 0 to 10 is one half.
    slider.setValueWithoutNotify(5);
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);

    // Pressing at three quarters of its length sets it there; the scene's binding hears the value.
    u.get<Listener>("Game").calls.clear();
    // The slider is 1000 wide and centred at x = 540, so its left end is at 40 and the press lies
    // at 0.75 of its length. That makes 7.5 of 10, which becomes 8 because whole numbers are still
    // on. The binding also heard the steps above, which is why its calls are cleared before the
    // press.
    u.pointer.tapAt({40 + 750, 960});
    EXPECT_FLOAT_EQ(slider.value(), 8);
    EXPECT_EQ(u.get<Listener>("Game").calls, (std::vector<std::string>{"value 8"}));
}

TEST(Toggle, ClickFlipsAndShowsItsCheck) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({box(
        "Sound", 0, 0, 100, 100, {image(), {{"type", "Toggle"}, {"fields", {{"isOn", true}, {"graphic", "Canvas/Sound/Check"}}}}},
        {box("Check", 0, 0, 50, 50, {image()})})}))})));
    auto& toggle = u.get<platform::ui::Toggle>("Canvas/Sound");
    std::vector<bool> heard;
    toggle.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
    u.pointer.tap("Canvas/Sound");
    EXPECT_FALSE(toggle.isOn());
    // The toggle shows its state by enabling and disabling the Image named as its graphic.
    EXPECT_FALSE(u.get<platform::ui::Image>("Canvas/Sound/Check").enabled());
    // The tap has already turned it off, so setting false again is silent. Only the tap and the
    // change back to true are reported.
    toggle.setIsOn(false);
    toggle.setIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(u.get<platform::ui::Image>("Canvas/Sound/Check").enabled());
}

// An input field with two child texts: Label for the typed text and Hint for the placeholder.
// Neither catches the pointer, so a tap on them lands on the field's own image. The caller's
// fields decide which of the two is connected and which content type and limit apply.
json nameField(json fields) {
    return box("Name", 0, 300, 600, 100, {image(), {{"type", "InputField"}, {"fields", fields}}},
               {box("Label", 0, 0, 600, 100, {{{"type", "Text"}, {"fields", {{"catchesPointer", false}}}}}),
                box("Hint", 0, 0, 600, 100, {{{"type", "Text"}, {"fields", {{"text", "Your name"}, {"catchesPointer", false}}}}})});
}

TEST(InputField, TypingFollowsContentTypeAndLimitAndEndsWithOneEndEdit) {
    struct Case {
        int type;
        int limit;
        std::u16string typed;
        std::u16string text;
        std::string shown;
        const char* about;
    };
    // A limit of 0 means no limit. For whole numbers a minus counts only in first place, so
    // "-12a-3" loses the a and the second minus and becomes -123.
    const Case cases[] = {
        {0, 0, u"Ива <b>", u"Ива <b>", "Ива <b>", "standard text is shown as typed, tags and all"},
        {0, 5, u"abcdefgh", u"abcde", "abcde", "cut at the limit"},
        {6, 0, u"s3cret", u"s3cret", "******", "password shows stars"},
        {1, 0, u"-12a-3", u"-123", "-123", "whole numbers"},
        {5, 0, u"me@x.bg, ", u"me@x.bg", "me@x.bg", "e-mail drops a comma and a space"},
    };
    for (const Case& c : cases) {
        Ui u;
        ASSERT_TRUE(u.load(json::array({listener(), canvas(json::array({nameField(
            {{"contentType", c.type}, {"characterLimit", c.limit}, {"textComponent", "Canvas/Name/Label"},
             {"placeholder", "Canvas/Name/Hint"}, {"onEndEdit", {{{"target", "Game"}, {"method", "textIs"}}}}})}))})));
        InputField& field = u.get<InputField>("Canvas/Name");
        std::vector<std::u16string> changes;
        field.onValueChanged.addListener([&](const std::u16string& t) { changes.push_back(t); });
        EXPECT_EQ(u.pointer.textShownUtf8("Canvas/Name/Hint"), "Your name") << c.about;

        // The same text is typed before and after the tap. If the first burst were kept, the field
        // would start the edit with text already in it.
        u.pointer.type(c.typed);
        EXPECT_TRUE(field.text().empty()) << "not focused yet: " << c.about;
        u.pointer.tap("Canvas/Name");
        EXPECT_TRUE(field.isFocused()) << c.about;
        u.pointer.type(c.typed);
        EXPECT_EQ(field.text(), c.text) << c.about;
        // For the password the two differ: text() keeps s3cret, while the label shows one star for
        // each of its six characters.
        EXPECT_EQ(u.pointer.textShownUtf8("Canvas/Name/Label"), c.shown) << c.about;
        EXPECT_EQ(u.pointer.textShownUtf8("Canvas/Name/Hint"), "") << c.about;
        EXPECT_EQ(changes.size(), 1u) << "one typed burst, one change: " << c.about;

        // Submit and a press elsewhere can each end an edit. One after the other they must still
        // give a single end-edit call, and that call carries the filtered text.
        u.pointer.submit();
        u.pointer.tapAt({10, 10});
        EXPECT_FALSE(field.isFocused()) << c.about;
        EXPECT_EQ(u.get<Listener>("Game").calls, (std::vector<std::string>{"text " + platform::engine::toUtf8(c.text)}))
            << c.about;
    }
}

TEST(InputField, SetInCodeIsCutReportedOnChangeAndAPressElsewhereEndsTheEdit) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({nameField({{"characterLimit", 3}, {"textComponent", "Canvas/Name/Label"}})}))})));
    InputField& field = u.get<InputField>("Canvas/Name");
    int changes = 0;
    int ends = 0;
    field.onValueChanged.addListener([&](const std::u16string&) { ++changes; });
    field.onEndEdit.addListener([&](const std::u16string&) { ++ends; });
    // The limit of 3 cuts this to abc, which is reported. The next call sets the text already
    // there and stays silent, so the count is 1.
    field.setText(u"abcdef");
    field.setText(u"abc");
    EXPECT_EQ(field.text(), u"abc");
    EXPECT_EQ(changes, 1);
    // A lower limit cuts the text already held, and the cut is reported as a change.
    field.setCharacterLimit(2);
    EXPECT_EQ(field.text(), u"ab");
    EXPECT_EQ(changes, 2);

    u.pointer.tap("Canvas/Name");
    u.pointer.tap("Canvas/Name");  // pressing it again keeps the edit
    EXPECT_TRUE(field.isFocused());
    u.pointer.tapAt({10, 10});
    EXPECT_FALSE(field.isFocused());
    // The second tap on the field reported no end; only the press at (10, 10), outside the field,
    // did.
    EXPECT_EQ(ends, 1);
    u.pointer.type(u"z");
    EXPECT_EQ(field.text(), u"ab");
}

TEST(InputField, MultiLineTakesLineFeedsFromTypingAndSubmitAndEndsOnlyOnAPressElsewhere) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({nameField({{"multiLine", true}, {"textComponent", "Canvas/Name/Label"}})}))})));
    InputField& field = u.get<InputField>("Canvas/Name");
    u.pointer.tap("Canvas/Name");
    u.pointer.type(u"котка\nкуче");
    u.pointer.submit();
    // The first line feed came with the typed text; the one before слон comes from submit.
    u.pointer.type(u"слон");
    EXPECT_TRUE(field.isFocused()) << "submit types a line feed in a multi-line field";
    EXPECT_EQ(field.text(), u"котка\nкуче\nслон");
    EXPECT_EQ(u.pointer.textShownUtf8("Canvas/Name/Label"), "котка\nкуче\nслон");
    u.pointer.tapAt({10, 10});
    EXPECT_FALSE(field.isFocused());

    InputField& single = u.get<InputField>("Canvas/Name");
    // This is the same component as field, now limited to one line. The line breaks it already
    // holds stay, and only the newly typed one is dropped, so the burst adds just the exclamation
    // mark.
    single.multiLine = false;
    u.pointer.tap("Canvas/Name");
    u.pointer.type(u"\n!");
    EXPECT_EQ(single.text(), u"котка\nкуче\nслон!") << "a one-line field drops a typed line feed";
}

}  // namespace
