#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/ScrollRect.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using nlohmann::json;
using platform::engine::Vector2;
using platform::ui::ScrollRect;

constexpr float kRange = 600;  // content 1000 tall in a view 400 tall

// A vertical list 400 units tall over content 1000 units tall, starting at its top end.
json motionList(const char* movementType, bool inertia = true) {
    return json::array({canvas(json::array({
        {{"name", "View"},
         {"rect", {{"sizeDelta", {400, 400}}}},
         {"components", {image(), {{"type", "RectMask"}},
                         {{"type", "ScrollRect"},
                          {"fields", {{"content", "Canvas/View/Content"}, {"horizontal", false},
                                      {"movementType", movementType}, {"inertia", inertia}}}}}},
         {"children", {{{"name", "Content"},
                        {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {0, 1000}}}},
                        {"components", {image()}}}}}},
    }))});
}

// How far past its top end the content stands, in content units.
float pastTop(const ScrollRect& view) { return (view.verticalNormalizedPosition() - 1) * kRange; }

TEST(ScrollRectMotion, DefaultsAreElasticWithInertia) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({box("View", 0, 0, 400, 400, {{{"type", "ScrollRect"}}})}))})));
    const auto& view = u.get<ScrollRect>("Canvas/View");
    EXPECT_EQ(view.movementType, ScrollRect::MovementType::Elastic);
    EXPECT_TRUE(view.inertia);
    EXPECT_FLOAT_EQ(view.decelerationRate, 0.135f);
    EXPECT_FLOAT_EQ(view.elasticity, 0.1f);
}

// A gentle flick upwards: with inertia the list glides on, slows and comes to rest; without, it stays put.
TEST(ScrollRectMotion, AFlickGlidesOnAndComesToRest) {
    for (const bool inertia : {true, false}) {
        Ui u;
        ASSERT_TRUE(u.load(motionList("Elastic", inertia)));
        auto& view = u.get<ScrollRect>("Canvas/View");
        u.pointer.dragAlong({{540, 900}, {540, 960}}, 10);
        const float released = view.verticalNormalizedPosition();
        ASSERT_LT(released, 1) << "the drag moved the list";
        u.h.step(3);
        const float soon = view.verticalNormalizedPosition();
        ASSERT_TRUE(u.h.stepUntil([&] { return view.velocity() == Vector2(); }, 600)) << "it comes to rest";
        const float rest = view.verticalNormalizedPosition();
        u.h.step(30);
        EXPECT_EQ(view.verticalNormalizedPosition(), rest) << "and stays at rest";
        if (inertia) {
            EXPECT_LT(soon, released) << "still moving after the release";
            EXPECT_LT(rest, soon - 0.05f) << "moved on well past the finger";
            EXPECT_GT(rest, 0) << "a gentle flick stays inside the list";
            // The glide is shorter than the drag's speed kept for the same time: it slows down.
            const float dragSpeed = 60 / (10 * u.h.frameDeltaSeconds());
            EXPECT_LT((released - rest) * kRange, dragSpeed * 1.0f);
        } else {
            EXPECT_EQ(soon, released);
            EXPECT_EQ(rest, released);
        }
    }
}

// A hard fling towards the bottom end, for each way of treating the ends.
TEST(ScrollRectMotion, AFlingPastTheEnd) {
    struct Case {
        const char* movementType;
        bool goesPast;
        float restsAt;
    };
    const Case cases[] = {
        {"Elastic", true, 0},         // overshoots, then springs back onto the end
        {"Clamped", false, 0},        // stops on the end
        {"Unrestricted", true, -1},   // flies on (rest below 0, checked as a bound)
    };
    for (const Case& c : cases) {
        Ui u;
        ASSERT_TRUE(u.load(motionList(c.movementType)));
        auto& view = u.get<ScrollRect>("Canvas/View");
        float lowest = 1;
        view.onValueChanged.addListener([&](Vector2 p) { lowest = std::min(lowest, p.y); });
        u.pointer.dragAlong({{540, 780}, {540, 1280}}, 5);
        ASSERT_TRUE(u.h.stepUntil([&] { return view.velocity() == Vector2(); }, 600)) << c.movementType;
        const float rest = view.verticalNormalizedPosition();
        if (c.goesPast) EXPECT_LT(lowest, -0.01f) << c.movementType;
        else EXPECT_GE(lowest, 0) << c.movementType;
        if (c.restsAt == 0) EXPECT_NEAR(rest, 0, 1e-4) << c.movementType;
        else EXPECT_LT(rest, -0.5f) << c.movementType;
    }
}

TEST(ScrollRectMotion, ElasticContentSpringsBackWithinItsElasticityTime) {
    Ui u;
    ASSERT_TRUE(u.load(motionList("Elastic", false)));
    auto& view = u.get<ScrollRect>("Canvas/View");
    u.pointer.dragAlong({{540, 900}, {540, 700}}, 5);
    ASSERT_GT(pastTop(view), 20) << "pulled past the top end";
    u.h.stepSeconds(0.6f);
    EXPECT_NEAR(view.verticalNormalizedPosition(), 1, 1e-4) << "back on the end, with inertia off too";
    EXPECT_EQ(view.velocity(), Vector2());
}

// Held past the top end: the list follows the finger less and less, and exactly back again.
TEST(ScrollRectMotion, ADragPastTheEndMovesLessThanTheFinger) {
    Ui u;
    ASSERT_TRUE(u.load(motionList("Elastic")));
    auto& view = u.get<ScrollRect>("Canvas/View");
    u.pointer.press({540, 900});
    u.pointer.moveTo({540, 880});
    u.pointer.moveTo({540, 800});
    const float first = pastTop(view);
    u.pointer.moveTo({540, 700});
    const float second = pastTop(view);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 100) << "less than the finger's 100";
    EXPECT_GT(second, first) << "still follows";
    EXPECT_LT(second - first, first) << "the second 100 moves it less than the first";
    EXPECT_LT(second, 200);
    u.pointer.moveTo({540, 900});
    EXPECT_NEAR(view.verticalNormalizedPosition(), 1, 1e-4) << "the finger back where it began";
    u.pointer.moveTo({540, 1000});
    EXPECT_NEAR(view.verticalNormalizedPosition(), 1 - 100 / kRange, 1e-4) << "inside the list it follows one to one";
    u.pointer.release();
}

// Touching a gliding list stops it; a hidden list forgets its glide.
TEST(ScrollRectMotion, ATouchOrHidingStopsAGlide) {
    Ui u;
    ASSERT_TRUE(u.load(motionList("Elastic")));
    auto& view = u.get<ScrollRect>("Canvas/View");
    u.pointer.dragAlong({{540, 900}, {540, 960}}, 10);
    ASSERT_NE(view.velocity(), Vector2());
    u.pointer.press({540, 900});
    u.pointer.moveTo({540, 930});
    u.pointer.moveTo({540, 930});
    u.pointer.moveTo({540, 930});
    const float held = view.verticalNormalizedPosition();
    u.h.step(5);
    EXPECT_EQ(view.verticalNormalizedPosition(), held) << "a finger holding still holds the list";
    u.pointer.release();

    u.pointer.dragAlong({{540, 900}, {540, 960}}, 10);
    ASSERT_NE(view.velocity(), Vector2());
    view.gameObject().setActive(false);
    view.gameObject().setActive(true);
    EXPECT_EQ(view.velocity(), Vector2());
}

}  // namespace
}  // namespace uitest
