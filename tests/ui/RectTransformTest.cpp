/*
 * Loads small scenes from JSON and checks where their elements stand on the screen, measured from
 * the lower-left corner with y upwards. The tests build elements with rectEntry, wrap them in the
 * fixture's canvas, load them into a Ui and read worldRect or the anchored values back by path.
 * Some change the screen, the sizes or the Transform after loading, to show that the rectangle and
 * the Transform stay two views of one place. The last ones cover rect data that must fail the load
 * and the size a component sees in start.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;
using nlohmann::json;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::ui::Rect;
using platform::ui::RectTransform;

// Allows a thousandth of a unit, because anchors, pivots and scales are combined in floating
// point.
void expectRect(const Rect& actual, Rect expected, const std::string& about) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3) << about;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3) << about;
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3) << about;
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3) << about;
}

// Children are further rectEntry results, so nesting the calls gives paths such as
// Canvas/Panel/Child.
json rectEntry(const std::string& name, json rect, json children = json::array()) {
    return {{"name", name}, {"rect", rect}, {"children", children}};
}

TEST(RectTransform, WorldRectangleFollowsAnchorsPivotAndParents) {
    struct Case {
        json rect;
        Rect world;
        const char* about;
    };
    // The screen is 1080 by 1920. An element's size is its anchors' share of the parent plus
    // sizeDelta, and its pivot stands at the anchor point plus anchoredPosition. In the corner row
    // the pivot lands on (1080 - 10, 1920 - 20) = (1070, 1900); being the upper-right corner, it
    // puts the minimum at (870, 1800). In the margin row 1080 - 40 leaves a width of 1040, with 20
    // free on either side.
    const Case cases[] = {
        {{{"sizeDelta", {100, 50}}}, Rect({490, 935}, {100, 50}), "centred by default"},
        {{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-40, -40}}}, Rect({20, 20}, {1040, 1880}),
         "stretched with a margin"},
        {{{"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}, {"pivot", {1, 1}}, {"anchoredPosition", {-10, -20}},
          {"sizeDelta", {200, 100}}},
         Rect({870, 1800}, {200, 100}), "upper-right corner with its own pivot"},
        {{{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0.5, 0}}, {"sizeDelta", {0, 300}}},
         Rect({0, 0}, {1080, 300}), "bar along the bottom"},
    };
    for (const Case& c : cases) {
        // A new Ui for each row lets every row use the path Canvas/E with nothing left from the
        // row before.
        Ui u;
        ASSERT_TRUE(u.load(json::array({canvas(json::array({rectEntry("E", c.rect)}))})));
        expectRect(u.get<RectTransform>("Canvas/E").worldRect(), c.world, c.about);
    }
}

TEST(RectTransform, CanvasScalesReferenceUnitsToTheScreen) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({rectEntry(
        "Panel", {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}}, {"sizeDelta", {540, 960}}},
        json::array({rectEntry("Child", {{"anchorMin", {1, 0}}, {"anchorMax", {1, 0}}, {"sizeDelta", {100, 100}}})}))}))})));
    // Half the reference size in both directions, so the scale is 0.5 whichever side the canvas
    // goes by.
    platform::ui::UiSystem::of(u.h.engine())->setScreenSize({540, 960});
    u.h.step();
    EXPECT_FLOAT_EQ(u.get<platform::ui::Canvas>("Canvas").scaleFactor(), 0.5f);
    // The panel is the upper-left quarter of the screen, the child centred on its lower-right corner.
    expectRect(u.get<RectTransform>("Canvas/Panel").worldRect(), Rect({0, 480}, {270, 480}), "panel");
    // The panel's lower-right corner is (270, 480). The child's 100 units become 50 pixels, so its
    // minimum lies 25 before that corner on both axes.
    expectRect(u.get<RectTransform>("Canvas/Panel/Child").worldRect(), Rect({245, 455}, {50, 50}), "child");
    // The Transform stands at the pivot, here the child's centre, and not at the minimum corner
    // that worldRect reports.
    const Vector3 world = u.h.find("Canvas/Panel/Child")->transform().position();
    EXPECT_NEAR(world.x, 270, 1e-3) << "the Transform is the real place";
    EXPECT_NEAR(world.y, 480, 1e-3);
}

TEST(RectTransform, TransformWritesAndParentResizesStayConsistent) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({rectEntry(
        "Bar", {{"sizeDelta", {400, 100}}},
        json::array({rectEntry("RightEdge", {{"anchorMin", {1, 0.5}}, {"anchorMax", {1, 0.5}}, {"sizeDelta", {20, 20}}})}))}))})));
    // Both references are kept through the test, and no frame is stepped between a change and its
    // check: the new values must be there at once.
    RectTransform& bar = u.get<RectTransform>("Canvas/Bar");
    RectTransform& edge = u.get<RectTransform>("Canvas/Bar/RightEdge");

    // Growing the parent keeps an anchored child on its edge.
    bar.setSizeDelta({600, 100});
    EXPECT_NEAR(edge.worldRect().center().x, 540 + 300, 1e-3);

    // Code that moves the Transform moves the element; its anchored position follows.
    bar.transform().setLocalPosition({-100, 50, 7});
    // The bar's anchors lie at its parent's origin, so the local x and y equal the anchored
    // position; with other anchors the two would differ.
    EXPECT_EQ(bar.anchoredPosition(), Vector2(-100, 50));
    EXPECT_NEAR(edge.worldRect().center().x, 540 - 100 + 300, 1e-3);
    EXPECT_FLOAT_EQ(bar.transform().localPosition().z, 7) << "depth is the Transform's";

    // Offsets move the corners.
    bar.setOffsetMin({-300, -50});
    // Offsets are the corners measured from the anchors: (-300, -50) to (100, 50) is 400 by 100
    // around (-100, 0). The y of 50 set through the Transform above is therefore gone.
    bar.setOffsetMax({100, 50});
    EXPECT_EQ(bar.sizeDelta(), Vector2(400, 100));
    EXPECT_EQ(bar.anchoredPosition(), Vector2(-100, 0));
}

TEST(RectTransform, InstancePlacedByTheCallerKeepsThatPlace) {
    Ui u;
    u.h.putTemplate("Prefabs/Row", rectEntry("Row", {{"anchoredPosition", {5, 5}}, {"sizeDelta", {300, 80}}}));
    ASSERT_TRUE(u.load(json::array({canvas(json::array({rectEntry("List", {{"sizeDelta", {300, 800}}})}))})));
    // The template asks for (5, 5). A position passed to instantiate wins over it, while the call
    // without one keeps the template's.
    platform::engine::GameObject* placed = u.h.engine().instantiate("Prefabs/Row", u.h.find("Canvas/List"), {0, -100, 0}, {1, 1, 1});
    platform::engine::GameObject* asMade = u.h.engine().instantiate("Prefabs/Row", u.h.find("Canvas/List"));
    ASSERT_TRUE(placed && asMade);
    // Checking after a frame shows that the first update does not put the template's position
    // back.
    u.h.step();
    EXPECT_EQ(RectTransform::of(*placed)->anchoredPosition(), Vector2(0, -100));
    EXPECT_EQ(RectTransform::of(*asMade)->anchoredPosition(), Vector2(5, 5));
}

TEST(RectTransform, BadRectDataFailsTheLoad) {
    // An anchor with one number, an unknown key, and a list where an object belongs.
    const json bad[] = {
        {{"anchorMin", {0}}},
        {{"corner", {0, 0}}},
        json::array({1, 2}),
    };
    for (const json& rect : bad) {
        Ui u;
        EXPECT_FALSE(u.load(json::array({canvas(json::array({rectEntry("E", rect)}))}))) << rect.dump();
        // The error must name the element's path, so that the faulty entry can be found in a large
        // scene.
        EXPECT_TRUE(u.h.log().contains(platform::engine::LogLevel::Error, "Canvas/E")) << rect.dump();
    }
}

}  // namespace

namespace {

// Keeps the size as it was during start, so a later layout cannot hide a wrong first value.
class CanvasMeasurer : public platform::engine::Behaviour {
public:
    Vector2 measured;
    void start() override { measured = RectTransform::of(gameObject())->size(); }
};

TEST(Canvas, CodeThatMeasuresItAtStartSeesTheScreen) {
    // A taller phone than the reference: the canvas keeps the reference width and grows in height.
    Ui u;
    u.h.registry().add<CanvasMeasurer>("CanvasMeasurer");
    // Set before the load, so that the size is already known when start runs.
    platform::ui::UiSystem::of(u.h.engine())->setScreenSize({1080, 2400});
    json menu = canvas(json::array());
    // Added to the canvas object's own components, so gameObject() in the measurer is the canvas
    // itself.
    menu["components"].push_back({{"type", "CanvasMeasurer"}});
    ASSERT_TRUE(u.load(json::array({menu})));
    EXPECT_EQ(u.get<CanvasMeasurer>("Canvas").measured, Vector2(1080, 2400));
}

}  // namespace
