/*
 * Checks small interface helpers: moving elements out of a screen notch, choosing the page a
 * carousel snaps to, locking a scroll view and filtering pointer hits. Scenes are described as
 * JSON, loaded, and then stepped, because the components set themselves up during the first frame.
 * The page choice is tested twice, as plain arithmetic and through a real scroll view. The
 * carousel tests call determineSnap() themselves after moving the view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/DelayedScrollRect.h"
#include "frontend/IgnoreUiRaycastWhenInactive.h"
#include "frontend/PageSnap.h"
#include "frontend/ReorderUI_Notches.h"
#include "frontend/ScrollRectSnapper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "tests/frontend/FrontendScene.h"

namespace tallowmir {
namespace {

using nlohmann::json;
using platform::engine::Screen;
using platform::engine::Vector2;
using platform::engine::Vector3;

// Both anchors and the pivot sit in the middle, so the position is an offset from the parent's
// centre and sizeDelta is the element's full size.
json rect(Vector2 position, Vector2 size) {
    return {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"pivot", {0.5, 0.5}},
            {"anchoredPosition", {position.x, position.y}}, {"sizeDelta", {size.x, size.y}}};
}

json element(const std::string& name, Vector2 position, Vector2 size, json components = json::array()) {
    json o = object(name, std::move(components));
    o["rect"] = rect(position, size);
    return o;
}

// A screen with a top bar to move, a top panel to resize and a bottom bar, on a 1080 x 1920 screen.
class Notch : public ::testing::Test {
protected:
    bool load(Screen::Area safe) {
        // The safe area is set before the scene loads, so the component finds the notch in its
        // very first frame.
        Screen::of(s.engine()).setSafeArea(safe);
        return s.loadObjects(json::array({object(
            "Canvas",
            json::array({component("Canvas"), component("ReorderUI_Notches", {{"upperOrLeftObjectsToMove", {"Canvas/TopBar"}},
                                                                               {"upperOrLeftObjects_ToResize", {"Canvas/TopPanel"}},
                                                                               {"bottomOrRightObjectsToMove", {"Canvas/BottomBar"}}})}),
            json::array({element("TopBar", {0, 900}, {1080, 120}), element("TopPanel", {0, 600}, {1000, 400}),
                         element("BottomBar", {0, -900}, {1080, 120})}))}));
    }
    Vector3 at(const char* path) { return s.find(path)->transform().localPosition(); }
    Vector2 size(const char* path) { return s.find(path)->getComponent<platform::ui::RectTransform>()->sizeDelta(); }

    FrontendScene s;
};

TEST_F(Notch, PortraitNotchMovesAndShrinksTheUpperElements) {
    // A safe height of 1840 on a 1920 screen leaves a gap of 80 at the top and none at the bottom,
    // which is why the bottom bar must stay put.
    ASSERT_TRUE(load({0, 0, 1080, 1840}));
    // The starting positions are read before the first step, since that step already applies the
    // shift.
    const Vector3 bar = at("Canvas/TopBar"), panel = at("Canvas/TopPanel"), bottom = at("Canvas/BottomBar");
    s.step();
    EXPECT_EQ(at("Canvas/TopBar"), (Vector3{bar.x, bar.y - 80, bar.z}));
    // The panel loses 96, which is 1.2 times the gap of 80, and its centre drops by 40, half the
    // gap.
    EXPECT_EQ(size("Canvas/TopPanel"), (Vector2{1000, 400 - 96}));
    EXPECT_EQ(at("Canvas/TopPanel"), (Vector3{panel.x, panel.y - 40, panel.z}));
    EXPECT_EQ(at("Canvas/BottomBar"), bottom);

    Screen::of(s.engine()).setSize(1920, 1080);  // turned to landscape
    s.step();
    EXPECT_EQ(at("Canvas/TopBar").y, bar.y) << "no vertical gap in landscape";
    Screen::of(s.engine()).setSize(1080, 1920);
    s.step();
    // Turning the screen back must apply the gap to the original layout and not add to an earlier
    // shift: the bar is down by 80, not 160, and the panel is 304 high, not 208.
    EXPECT_EQ(at("Canvas/TopBar"), (Vector3{bar.x, bar.y - 80, bar.z})) << "back where it was";
    EXPECT_EQ(size("Canvas/TopPanel"), (Vector2{1000, 304}));
}

TEST_F(Notch, NoNotchMovesNothing) {
    ASSERT_TRUE(load({0, 0, 1080, 1920}));
    const Vector3 bar = at("Canvas/TopBar");
    s.step();
    EXPECT_EQ(at("Canvas/TopBar"), bar);
    EXPECT_EQ(size("Canvas/TopPanel"), (Vector2{1000, 400}));
}

TEST(PageSnap, Targets) {
    struct Case {
        float partition, current, released;
        int pages;
        std::optional<float> target;
    };
    // The partition is the distance between pages, 1 / (pages - 1): 0.5 for three pages and 0.25
    // for five. One percent of 0.5 is 0.005, so a move of 0.02 turns the page while one of 0.003
    // does not.
    const Case cases[] = {
        {0.5f, 0.5f, 0.52f, 3, 1.0f},   // past 1 % of a page: the next page
        {0.5f, 0.5f, 0.503f, 3, 0.5f},  // less than 1 %: the nearest page, the same
        {0.5f, 0.5f, 0.2f, 3, 0.0f},    // back
        {0.5f, 0.0f, 0.9f, 3, 1.0f},    // more than a page: the nearest
        {0.5f, 1.0f, 0.25f, 3, 0.0f},   // exactly halfway, after a big move: the lower page
        {0.5f, 1.0f, 1.7f, 3, 1.0f},    // limited to the range
        {0.25f, 0.0f, 0.9f, 5, std::nullopt},  // beyond the scanned intervals: stays
        {0.0f, 0.0f, 0.7f, 1, 0.0f},    // a single page
    };
    for (const Case& c : cases) {
        const auto target = PageSnap::target(c.partition, c.current, c.released, c.pages);
        // This stops the test on a mismatch, so the expected value below is read only when it
        // exists.
        ASSERT_EQ(target.has_value(), c.target.has_value()) << c.released;
        if (target) {
            EXPECT_NEAR(*target, *c.target, 1e-5f) << c.released;
        }
    }
}

// A horizontal carousel of three pages in a 300-wide view.
class Carousel : public ::testing::Test {
protected:
    bool load(int pages, const char* scrollType = "ScrollRect") {
        return s.loadObjects(json::array({object(
            "Canvas", json::array({component("Canvas")}),
            json::array({[&] {
                // A lambda builds the view because its child has to be added after element() has
                // returned the object.
                json view = element("View", {0, 0}, {300, 300},
                                    json::array({component(scrollType, {{"content", "Canvas/View/Content"}, {"vertical", false}}),
                                                 component("Image"),
                                                 component("ScrollRectSnapper", {{"visibleContentSize", pages},
                                                                                 {"startFromCenter", true},
                                                                                 {"scroller", "Canvas/View"}})}));
                // The content is one view width per page, so the scrollable distance is 300 *
                // (pages - 1).
                view["children"] = json::array({element("Content", {0, 0}, {300.0f * pages, 300})});
                return view;
            }()}))}));
    }
    ScrollRectSnapper& snapper() { return *s.find("Canvas/View")->getComponent<ScrollRectSnapper>(); }
    platform::ui::ScrollRect& view() { return *s.find("Canvas/View")->getComponent<platform::ui::ScrollRect>(); }

    FrontendScene s;
};

TEST_F(Carousel, StartsCentredAndSnapsToTheNextPage) {
    ASSERT_TRUE(load(3));
    s.step();
    EXPECT_FLOAT_EQ(snapper().partition, 0.5f);
    EXPECT_NEAR(view().horizontalNormalizedPosition(), 0.5f, 1e-4f);
    // From 0.5 to 0.6 is a move of 0.1, well past one percent of a page but less than a whole
    // page, so the snap goes on to 1.0 although 0.5 is nearer.
    view().setHorizontalNormalizedPosition(0.6f);
    snapper().determineSnap();
    EXPECT_NEAR(view().horizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(snapper().currentSnap, 1.0f, 1e-4f);
}

// One page: the snap lands on that page, with no NaN from a division by the page count.
TEST_F(Carousel, SinglePageNeverDividesByZero) {
    ASSERT_TRUE(load(1));
    s.step();
    EXPECT_EQ(snapper().partition, 0);
    view().setHorizontalNormalizedPosition(0.6f);
    snapper().determineSnap();
    EXPECT_FALSE(std::isnan(view().horizontalNormalizedPosition()));
    EXPECT_FLOAT_EQ(snapper().currentSnap, 0) << "the one page";
}

// A flick lets the view glide on; the snap at the end of the drag ends the glide on the page.
TEST_F(Carousel, AFlickedViewLandsOnItsPage) {
    ASSERT_TRUE(load(5));
    s.step();
    // Five pages scroll over 1200 units, so dragging 60 to the left moves the view by at most 0.05
    // during the drag, and the next page from 0.5 is 0.75.
    const Vector2 centre = s.pointer().pointOf("Canvas/View");
    s.pointer().dragAlong({centre, {centre.x - 60, centre.y}}, 10);
    ASSERT_GT(view().horizontalNormalizedPosition(), 0.5f);
    ASSERT_NE(view().velocity(), Vector2()) << "let go while moving";
    snapper().determineSnap();
    // These frames would carry the view past the page if the snap left any speed behind.
    s.step(120);
    EXPECT_NEAR(view().horizontalNormalizedPosition(), 0.75f, 1e-4f) << "the next page, not past it";
    EXPECT_NEAR(snapper().currentSnap, 0.75f, 1e-4f);
}

TEST_F(Carousel, LockedScrollViewIgnoresDrags) {
    ASSERT_TRUE(load(3, "DelayedScrollRect"));
    s.step();
    auto* delayed = s.find("Canvas/View")->getComponent<DelayedScrollRect>();
    ASSERT_NE(delayed, nullptr);
    ASSERT_TRUE(delayed->isScrollLocked) << "starts locked";
    const float before = delayed->horizontalNormalizedPosition();
    const Vector2 centre = s.pointer().pointOf("Canvas/View");
    s.pointer().dragAlong({centre, {centre.x - 200, centre.y}});
    EXPECT_FALSE(delayed->isScrolling());
    // Compared exactly, because a locked view must not be touched at all.
    EXPECT_EQ(delayed->horizontalNormalizedPosition(), before);

    delayed->unlockScrollRect();
    EXPECT_TRUE(s.harness().log().contains("SCROLL IS UNLOCKED"));
    // The same drag as before now scrolls, which proves that the lock alone held the view earlier
    // and not the gesture.
    s.pointer().dragAlong({centre, {centre.x - 200, centre.y}});
    EXPECT_TRUE(delayed->isScrolling());
    EXPECT_GT(delayed->horizontalNormalizedPosition(), before);
    delayed->lockScrollRect();
    EXPECT_TRUE(s.harness().log().contains("SCROLL IS LOCKED"));
}

TEST(IgnoreUiRaycastWhenInactive, PassesOnlyWhileActive) {
    FrontendScene s;
    auto& parent = s.engine().createObject("Panel");
    auto& button = s.engine().createObject("Button", &parent);
    auto& filter = button.addComponent<IgnoreUiRaycastWhenInactive>();
    EXPECT_TRUE(filter.isPointerHitValid({10, 10}));
    // Only the parent is switched off. The button's own flag is unchanged, so the filter has to
    // look at the whole chain of parents.
    parent.setActive(false);
    EXPECT_FALSE(filter.isPointerHitValid({10, 10}));
}

}  // namespace
}  // namespace tallowmir
