/*
 * Covers how coin amounts are written: the grouped number format, the menu label that follows
 * GlobalVars::goldCoins from frame to frame, and the reward pop-up, which gets its amount by a
 * direct call and shows it ungrouped. The pop-up test also follows that object through a scene
 * change until it removes itself.
 */
#include <gtest/gtest.h>

#include "menu/CoinsController.h"
#include "menu/GetCoinsPopUpController.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Text.h"
#include "tests/menu/MainMenuFixture.h"

namespace tallowmir {
namespace {

TEST(CoinsFormat, GroupsThousandsWithCommas) {
    // Groups are counted from the right and the sign is no digit, so -999 gets no comma and -1234
    // gets one. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an
    // int literal.
    struct Case {
        int value;
        const char* shown;
    } cases[] = {{0, "0"},          {7, "7"},           {999, "999"},           {1000, "1,000"},
                 {1500, "1,500"},   {123456, "123,456"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
                 {-999, "-999"},    {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"}};
    for (const Case& c : cases) EXPECT_EQ(platform::engine::toUtf8(CoinsController::formatN0(c.value)), c.shown) << c.value;
}

using Coins = MainMenuFixture;

TEST_F(Coins, TheMenuLabelRedrawsOnlyWhenTheBalanceChanges) {
    const char* label = "MenuCanvas/CoinsLabel/Amount";
    // The label has to treat the first frame as a change, although the balance is still 0.
    EXPECT_EQ(pointer.textShownUtf8(label), "0") << "a balance of 0 is drawn on the first frame";
    GlobalVars::goldCoins = 1234;
    h.step();
    EXPECT_EQ(pointer.textShownUtf8(label), "1,234");
    // The text is changed behind the controller's back as a probe: a redraw on every frame would
    // bring 1,234 back.
    h.component<platform::ui::Text>(label)->text = u"scribbled";
    h.step();
    EXPECT_EQ(pointer.textShownUtf8(label), "scribbled") << "an unchanged balance draws nothing";
    GlobalVars::goldCoins = 1500;
    h.step();
    EXPECT_EQ(pointer.textShownUtf8(label), "1,500");
}

TEST_F(Coins, RewardPopUpShowsThePlainAmountOutlivesASceneLoadAndRemovesItself) {
    platform::engine::GameObject* popUp = h.engine().instantiate(GetCoinsPopUpController::kTemplatePath);
    ASSERT_NE(popUp, nullptr);
    auto* controller = popUp->getComponent<GetCoinsPopUpController>();
    controller->setupAmount(1500);
    EXPECT_EQ(pointer.textShownUtf8("GetCoinsPopUp/Plate/Amount"), "+1500") << "no group separator";
    controller->setupAmount(25);
    EXPECT_EQ(pointer.textShownUtf8("GetCoinsPopUp/Plate/Amount"), "+25");

    // Another scene is loaded while the pop-up plays; an object that belonged to the menu scene
    // would go away with it.
    h.engine().loadScene("LogOutPlayfabScene");
    h.step(2);
    ASSERT_NE(h.find("GetCoinsPopUp"), nullptr) << "kept across the scene load";
    h.stepSeconds(1.5f);
    EXPECT_NE(h.find("GetCoinsPopUp"), nullptr) << "still playing";
    ASSERT_TRUE(h.stepUntil([&] { return h.find("GetCoinsPopUp") == nullptr; }, 90))
        << "the clip's end fades it out and removes it";
}

}  // namespace
}  // namespace tallowmir
