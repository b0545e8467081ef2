#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "tests/customisation/CustomisationMenuFixture.h"

namespace tallowmir {
namespace {

using platform::engine::Vector2;

// The board page's carousels, dragged and let go by a finger on the shipped menu, over the shipped
// catalogue (grids: Walnut, owned and equipped, then Maple 300, Slate 400, Brass 500, Ice 600, Ruby 800).
class BoardCarousel : public CustomisationMenuFixture {
protected:
    static constexpr const char* kPage = "MenuCanvas/MenuHolder/BoardCustomizationPanel/";
    // One item of a carousel is this many pixels of drag (half the scroll view's travel, 0.5 of its position).
    static constexpr float kItem = 150;

    void SetUp() override {
        CustomisationMenuFixture::SetUp();
        pointer.tap("MenuCanvas/BottomMenusHolder/Tabs/Tab1");
        settle();
        ASSERT_EQ(shown("Grids/Name"), "Walnut");
    }

    std::string shown(const std::string& path) { return pointer.textShownUtf8(kPage + path); }
    platform::ui::ScrollRect& scroller(const std::string& carousel) {
        return *h.component<platform::ui::ScrollRect>(kPage + carousel + "/Scroller");
    }
    // Presses on the carousel and pulls the finger a little at a time, up towards the next item or down towards
    // the previous one, until the view stands at `releasedAt` (0.5 centred), and lets go there.
    void pullTo(const std::string& carousel, float releasedAt) {
        auto v = [&] { return scroller(carousel).verticalNormalizedPosition(); };
        const float up = releasedAt < v() ? 1.0f : -1.0f;
        Vector2 at = pointer.pointOf(kPage + carousel + "/Scroller");
        pointer.press(at);
        for (int i = 0; i < 300 && (up > 0 ? v() > releasedAt : v() < releasedAt); ++i) {
            at.y += up * 3;
            pointer.moveTo(at);
        }
        ASSERT_NEAR(v(), releasedAt, 0.011f) << "the view follows the finger";
        pointer.release();
        h.step();
        // The menu locks a list a moment after it is let go; a player's next pull comes later than that.
        h.stepSeconds(0.3f);
    }
    // What the buy button offers: "no changes", "equip" or the price.
    std::string button() {
        if (h.find(std::string(kPage) + "BuyButton/NoChanges")->activeInHierarchy()) return "no changes";
        return shown("BuyButton/Amount");
    }
};

// Where the scroll view was let go, in its normalised position (0.5 centred; lower is pulled up, towards
// the next item), and what the page shows after.
TEST_F(BoardCarousel, ReleasedFarEnoughUpItShowsTheNextItemDownThePreviousOtherwiseItSnapsBack) {
    struct Case {
        float releasedAt;
        const char* name;
        const char* price;
        const char* button;
    } cases[] = {
        {0.2f, "Maple", "300 coins", "300"},    // more than half an item up
        {0.4f, "Walnut", "EQUIPED", "no changes"},
        {0.27f, "Walnut", "EQUIPED", "no changes"},  // just short of half an item
        {0.6f, "Ruby", "800 coins", "800"},     // down from the first item wraps to the last
        {0.54f, "Walnut", "EQUIPED", "no changes"},
    };
    for (const Case& c : cases) {
        pullTo("Grids", c.releasedAt);
        EXPECT_EQ(shown("Grids/Name"), c.name) << c.releasedAt;
        EXPECT_EQ(shown("Grids/Price"), c.price) << c.releasedAt;
        EXPECT_EQ(button(), c.button) << c.releasedAt;
        EXPECT_NEAR(scroller("Grids").verticalNormalizedPosition(), 0.5f, 1e-3) << "centred again, " << c.releasedAt;
        // Back to Walnut for the next case.
        if (shown("Grids/Name") == "Maple") pointer.tap(std::string(kPage) + "Grids/Up");
        if (shown("Grids/Name") == "Ruby") pointer.tap(std::string(kPage) + "Grids/Down");
        ASSERT_EQ(shown("Grids/Name"), "Walnut") << c.releasedAt;
    }
}

TEST_F(BoardCarousel, AFastFlickPastTheEndMovesOneItemAndComesToRestCentred) {
    pointer.dragAlong({pointer.pointOf(std::string(kPage) + "Tables/Scroller"),
                       pointer.pointOf(std::string(kPage) + "Tables/Scroller") + Vector2(0, 2.5f * kItem)},
                      3);
    h.step();
    EXPECT_EQ(shown("Tables/Name"), "Oak");
    h.stepSeconds(1);
    EXPECT_EQ(shown("Tables/Name"), "Oak");
    EXPECT_NEAR(scroller("Tables").verticalNormalizedPosition(), 0.5f, 1e-3) << "no fling or spring moves it on";
    EXPECT_EQ(button(), "300");

    // Each carousel adds to the one choice: an owned font, then the price of both unowned items.
    pullTo("Fonts", 0.15f);
    EXPECT_EQ(shown("Fonts/Name"), "Serif");
    EXPECT_EQ(button(), "500");
    pullTo("Tables", 0.65f);
    EXPECT_EQ(shown("Tables/Name"), "Felt");
    EXPECT_EQ(button(), "200");
}

TEST_F(BoardCarousel, ASidewaysSwipeStartedOnACarouselTurnsTheMenuPageAndMovesNoCarousel) {
    ASSERT_EQ(menu().currentIndex(), 1);
    const Vector2 from = pointer.pointOf(std::string(kPage) + "Grids/Scroller");
    pointer.dragAlong({from, from + Vector2(-500, 0)}, 20);
    settle();
    EXPECT_EQ(menu().currentIndex(), 2) << "on to the home panel";
    EXPECT_NEAR(scroller("Grids").verticalNormalizedPosition(), 0.5f, 1e-3);
    EXPECT_EQ(shown("Grids/Name"), "Walnut");
}

}  // namespace
}  // namespace tallowmir
