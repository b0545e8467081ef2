/*
 * Loads a row of three toggles that share one group and checks which are on after loading, after
 * taps and after calls from code. The scene comes from levels, which places the toggles made by
 * radio under the group, and onesOn sums up the result as a string of names. A frame is stepped
 * after each load before the state is read, so that the group can settle what the scene left on or
 * off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;
using nlohmann::json;
using platform::ui::Toggle;
using platform::ui::ToggleGroup;

json radio(const std::string& name, float x, bool on) {
    // The toggle refers to its group by path, so this must match the name and place that levels
    // gives the group.
    return box(name, x, 0, 100, 100,
               {image(), {{"type", "Toggle"}, {"fields", {{"isOn", on}, {"group", "Canvas/Levels"}}}}});
}

json levels(bool allowSwitchOff, bool aOn, bool bOn, bool cOn) {
    return canvas(json::array({box("Levels", 0, 0, 1080, 200,
                                   {{{"type", "ToggleGroup"}, {"fields", {{"allowSwitchOff", allowSwitchOff}}}}},
                                   {radio("A", -300, aOn), radio("B", 0, bOn), radio("C", 300, cOn)})}));
}

// Names come in the order A, B, C, so two toggles on read as AC and none as an empty string.
std::string onesOn(Ui& u) {
    std::string on;
    for (const char* name : {"A", "B", "C"})
        if (u.get<Toggle>(std::string("Canvas/Levels/") + name).isOn()) on += name;
    return on;
}

TEST(ToggleGroup, OneRadioButtonIsOnAndAClickMovesIt) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({levels(false, true, true, false)})));
    u.h.step();
    EXPECT_EQ(onesOn(u), "A") << "of several left on by the scene, the first stays";
    std::vector<bool> heardByA;
    // Listening starts after the group has settled, so the single false comes from the tap on C.
    u.get<Toggle>("Canvas/Levels/A").onValueChanged.addListener([&](bool on) { heardByA.push_back(on); });
    u.pointer.tap("Canvas/Levels/C");
    EXPECT_EQ(onesOn(u), "C");
    EXPECT_EQ(heardByA, (std::vector<bool>{false}));
    u.pointer.tap("Canvas/Levels/C");
    EXPECT_EQ(onesOn(u), "C") << "the one on stays on";
    u.get<Toggle>("Canvas/Levels/B").setIsOn(true);
    EXPECT_EQ(onesOn(u), "B") << "set in code, too";
}

TEST(ToggleGroup, NoneOnGetsTheFirstUnlessAllMayBeOff) {
    Ui strict;
    ASSERT_TRUE(strict.load(json::array({levels(false, false, false, false)})));
    strict.h.step();
    EXPECT_EQ(onesOn(strict), "A");

    Ui loose;
    ASSERT_TRUE(loose.load(json::array({levels(true, false, true, false)})));
    loose.h.step();
    // B is the one that is on; a second tap turns it off here, where the strict group above kept C
    // on.
    loose.pointer.tap("Canvas/Levels/B");
    EXPECT_EQ(onesOn(loose), "") << "switched off, as the group allows";
    // Turns one on first, so that setAllTogglesOff has something to switch off.
    loose.pointer.tap("Canvas/Levels/A");
    loose.get<ToggleGroup>("Canvas/Levels").setAllTogglesOff();
    EXPECT_FALSE(loose.get<ToggleGroup>("Canvas/Levels").anyTogglesOn());
}

}  // namespace
