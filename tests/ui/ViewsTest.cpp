/*
 * Checks the UI components from the outside: each test loads a small JSON scene, moves a simulated
 * pointer or changes a component, and compares geometry, text, events or log entries with values
 * worked out by hand. Apart from the last test, which installs the UI itself, they start from the
 * Ui fixture. Expected positions assume a screen 1080 wide and 1920 high with y growing upwards,
 * so an element at anchored position (0, 0) in a screen canvas has its centre at (540, 960).
 * Several numbers depend on the sizes in listScene, so changing that scene means recomputing them.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiSystem.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;
using nlohmann::json;
using platform::engine::Vector2;
using platform::ui::RectTransform;

// Both scene bindings lead to the same method, so the three "pressed" entries are one pointer down
// at 960 and two drag steps at 1010 and 1060, the path of 100 units being split in two.
TEST(EventTrigger, SceneBoundOperationsGetThePointerPositions) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({{{"name", "Game"}, {"components", {{{"type", "Listener"}}}}},
        canvas(json::array({box("Letter", 0, 0, 200, 200, {image(), {{"type", "EventTrigger"}, {"fields", {
            {"pointerDown", {{{"target", "Game"}, {"method", "pressedAt"}}}},
            {"drag", {{{"target", "Game"}, {"method", "pressedAt"}}}}}}}})}))})));
    std::vector<std::string> inCode;
    auto& trigger = u.get<platform::ui::EventTrigger>("Canvas/Letter");
    // A listener added in code to an event that the scene leaves unbound; it shows the end of the
    // drag carrying the final position.
    trigger.endDrag.addListener([&](const PointerEventData& d) { inCode.push_back("end at " + std::to_string(int(d.position.y))); });
    u.pointer.dragAlong({{540, 960}, {540, 1060}}, 2);
    const Listener& game = u.get<Listener>("Game");
    EXPECT_EQ(game.calls, (std::vector<std::string>{"pressed", "pressed", "pressed"}));
    EXPECT_EQ(game.positions, (std::vector<Vector2>{{540, 960}, {540, 1010}, {540, 1060}}));
    EXPECT_EQ(inCode, (std::vector<std::string>{"end at 1060"}));
    // Called by name outside an event, the operation gets empty data rather than stale data.
    u.h.find("Game")->sendMessage("pressedAt");
    EXPECT_EQ(u.get<Listener>("Game").positions.back(), Vector2(0, 0));
}

// A list 400 units tall showing content 1000 units tall, inside a mask; it stops when let go.
json listScene(bool clamped) {
    // Content hangs from the view's top edge and takes its width from it, leaving 1000 - 400 = 600
    // units to scroll. Far is centred 450 below the content's middle, so it fills the last 100
    // units and starts out of view. Without inertia the content stays where the drag leaves it,
    // which makes exact expectations possible.
    return json::array({canvas(json::array({
        {{"name", "View"},
         {"rect", {{"sizeDelta", {400, 400}}}},
         {"components", {image(), {{"type", "RectMask"}},
                         {{"type", "ScrollRect"}, {"fields", {{"content", "Canvas/View/Content"}, {"horizontal", false},
                                                             {"movementType", clamped ? 1 : 0}, {"inertia", false}}}}}},
         {"children", {{{"name", "Content"},
                        {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {0, 1000}}}},
                        {"components", {image()}},
                        {"children", {box("Far", 0, -450, 400, 100, {image(), recorder("ClickRecorder", "Far")})}}}}}},
    }))});
}

TEST(ScrollRect, DragMovesTheContentWithinItsRange) {
    struct Case {
        bool clamped;
        float dragUp;
        float normalized;
        const char* about;
    };
    // The normalized position is 1 at the top and falls by drag / 600: 300 units up give 0.5, and
    // 900 give -0.5, which the clamped list holds at 0.
    const Case cases[] = {
        {true, 300, 1 - 300.0f / 600, "part of the way"},
        {true, 900, 0, "clamped at the bottom end"},
        {false, 900, -0.5f, "unrestricted goes past the end"},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case puts the content back at the top.
        Ui u;
        ASSERT_TRUE(u.load(listScene(c.clamped)));
        auto& view = u.get<platform::ui::ScrollRect>("Canvas/View");
        EXPECT_NEAR(view.verticalNormalizedPosition(), 1, 1e-4) << "starts at the top: " << c.about;
        std::vector<float> reported;
        view.onValueChanged.addListener([&](Vector2 p) { reported.push_back(p.y); });
        // The start at y = 900 lies inside the view, which spans 760 to 1160. The 900-unit drags
        // end at 1800, well outside it, and must still count in full.
        u.pointer.dragAlong({{540, 900}, {540, 900 + c.dragUp}}, 3);
        EXPECT_NEAR(view.verticalNormalizedPosition(), c.normalized, 1e-3) << c.about;
        // Must be an ASSERT, since back() on an empty vector is undefined; it also ends the test,
        // skipping the remaining cases.
        ASSERT_FALSE(reported.empty()) << c.about;
        EXPECT_NEAR(reported.back(), c.normalized, 1e-3) << c.about;
    }
}

TEST(ScrollRect, RowsScrolledOutOfTheMaskTakeNoTaps) {
    Ui u;
    ASSERT_TRUE(u.load(listScene(true)));
    auto& view = u.get<platform::ui::ScrollRect>("Canvas/View");
    // The view's top is at 1160 and Far's centre 950 below it, so this point is (540, 210): on the
    // screen, but under the mask's lower edge at 760. The tap there can only be refused because of
    // the mask.
    const Vector2 farAtTop = u.pointer.pointOf("Canvas/View/Content/Far");
    u.pointer.tapAt(farAtTop);
    EXPECT_TRUE(journal().empty()) << "the row lies below the viewport";
    // Scrolling to the end raises the content by 600, which brings Far's centre from 210 to 810,
    // inside the view.
    view.setVerticalNormalizedPosition(0);
    u.pointer.tap("Canvas/View/Content/Far");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Far:click"}));
}

// The list begins 10 units tall, and ContentSizeFitter replaces that height with what the rows
// need. The rows' own width of 300 is likewise replaced by 500 - 20 = 480.
TEST(LayoutGroup, VerticalListStacksRowsAndTheContentGrows) {
    Ui u;
    json rows = json::array();
    // Heights of 100, 120 and 140 differ so that a wrong row in the sum would show.
    for (int i = 0; i < 3; ++i) rows.push_back(box("Row" + std::to_string(i), 0, 0, 300, 100 + 20 * i));
    ASSERT_TRUE(u.load(json::array({canvas(json::array({
        {{"name", "List"},
         {"rect", {{"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {500, 10}}}},
         {"components", {{{"type", "VerticalLayoutGroup"}, {"fields", {{"paddingTop", 10}, {"paddingLeft", 20}, {"spacing", 5},
                                                                       {"childControlWidth", true}, {"childForceExpandWidth", true}}}},
                         {{"type", "ContentSizeFitter"}, {"fields", {{"fitHeight", true}}}}}},
         {"children", rows}}}))})));
    u.h.find("Canvas/List/Row1")->setActive(false);
    u.h.engine().instantiate("Prefabs/Missing");  // logged, nothing else
    // Loading laid the list out with three rows, 10 + 100 + 5 + 120 + 5 + 140 = 380 tall. This
    // frame lets the layout take in the deactivated row before sizes are read.
    u.h.step();
    const RectTransform& list = u.get<RectTransform>("Canvas/List");
    // 255 in all: Row1 takes away both its 120 units and one spacing.
    EXPECT_FLOAT_EQ(list.size().y, 10 + 100 + 5 + 140);
    const auto first = u.get<RectTransform>("Canvas/List/Row0").worldRect();
    const auto third = u.get<RectTransform>("Canvas/List/Row2").worldRect();
    // The list's top is the screen's top (1920); rows fill its width less the left padding.
    EXPECT_FLOAT_EQ(first.max().y, 1920 - 10);
    EXPECT_FLOAT_EQ(first.min.x, 540 - 250 + 20);
    EXPECT_FLOAT_EQ(first.width(), 480);
    EXPECT_FLOAT_EQ(third.max().y, 1920 - 10 - 100 - 5) << "the inactive row takes no place";
    EXPECT_FLOAT_EQ(third.height(), 140);
}

// The children and the gap need 100 + 10 + 200 = 310 of the bar's 1000 units. Centred, they start
// 155 left of the middle, at 385, and B follows at 385 + 100 + 10 = 495.
TEST(LayoutGroup, HorizontalRowCentresWhatItDoesNotFill) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({box(
        "Bar", 0, 0, 1000, 100, {{{"type", "HorizontalLayoutGroup"}, {"fields", {{"spacing", 10}, {"childAlignment", "MiddleCenter"}}}}},
        {box("A", 0, 0, 100, 50), box("B", 0, 0, 200, 50)})}))})));
    const auto a = u.get<RectTransform>("Canvas/Bar/A").worldRect();
    const auto b = u.get<RectTransform>("Canvas/Bar/B").worldRect();
    EXPECT_FLOAT_EQ(a.min.x, 540 - 155);
    EXPECT_FLOAT_EQ(b.min.x, 540 - 155 + 110);
    EXPECT_FLOAT_EQ(a.center().y, 960) << "middle alignment";
}

// The timer's alpha is its colour's 0x80, or 128 / 255, times 0.5 for each of the two groups above
// it, about 0.125. Apart's own group ignores its parents, so 0.8 comes through without those
// halvings.
TEST(Graphic, AlphaMultipliesDownTheGroupsAndFillsShowPart) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({box(
        "Popup", 0, 0, 800, 800, {{{"type", "CanvasGroup"}, {"fields", {{"alpha", 0.5}}}}},
        {box("Inner", 0, 0, 400, 400, {{{"type", "CanvasGroup"}, {"fields", {{"alpha", 0.5}}}}},
             {box("Timer", 0, 0, 100, 100,
                  {{{"type", "Image"}, {"fields", {{"color", "#ff000080"}, {"type", "Filled"}, {"fillMethod", "Radial360"}, {"fillOrigin", 3},
                                                   {"fillAmount", 0.25}, {"sprite", "timer"}}}}}),
              box("Apart", 0, 0, 100, 100,
                  {{{"type", "CanvasGroup"}, {"fields", {{"alpha", 0.8}, {"ignoreParentGroups", true}}}}, image()})})})}))})));
    const auto& timer = u.get<platform::ui::Image>("Canvas/Popup/Inner/Timer");
    EXPECT_NEAR(timer.effectiveAlpha(), (128 / 255.0f) * 0.25f, 1e-5);
    EXPECT_NEAR(u.get<platform::ui::Image>("Canvas/Popup/Inner/Apart").effectiveAlpha(), 0.8f, 1e-6)
        << "a group that ignores its parents";
    EXPECT_EQ(timer.sprite, "timer");
    EXPECT_EQ(timer.fillOutline().size(), 4u) << "a quarter turn from the top: centre, top, corner, right";

    // The same component as timer, taken by a non-const reference so that it can be changed; later
    // checks through timer see these changes.
    auto& fill = u.get<platform::ui::Image>("Canvas/Popup/Inner/Timer");
    // Amounts outside 0 to 1 are clamped: 1.7 reads back as 1, and -1 leaves no outline at all.
    fill.setFillAmount(1.7f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
    fill.setFillAmount(-1);
    EXPECT_TRUE(fill.fillOutline().empty());

    // Fading the outer group to 0 leaves everything laid out but invisible.
    u.get<platform::ui::CanvasGroup>("Canvas/Popup").alpha = 0;
    EXPECT_FLOAT_EQ(timer.effectiveAlpha(), 0);
    // Being drawn does not depend on alpha, nor on the fill, which is still empty from the step
    // before.
    EXPECT_TRUE(timer.isDrawn());
}

// A name that the enumeration lacks must fail the whole load instead of falling back to a default,
// and the log must quote the name so that the faulty scene entry can be found.
TEST(Graphic, UnknownMemberNameFailsTheLoad) {
    Ui u;
    EXPECT_FALSE(u.load(json::array({canvas(json::array({box("Timer", 0, 0, 100, 100,
        {{{"type", "Image"}, {"fields", {{"fillMethod", "Radial90"}}}}})}))})));
    EXPECT_TRUE(u.h.log().contains(platform::engine::LogLevel::Error, "Radial90"));
}

// In Off, "enabled" stands beside "fields" because it belongs to the component entry and is no
// field of Text. Tile shows that text outside a canvas is read the same way, with a letter that
// takes two bytes in UTF-8.
TEST(Text, ShowsRunsAndWhatAReaderSees) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({
        box("Score", 0, 0, 400, 100, {{{"type", "Text"}, {"fields", {{"text", "<color=green>+10</color> pts"}, {"fontSize", 60}}}}}),
        box("Plain", 0, 200, 400, 100, {{{"type", "Text"}, {"fields", {{"text", "<b>raw</b>"}, {"richText", false}}}}}),
        box("Off", 0, 400, 400, 100, {{{"type", "Text"}, {"enabled", false}, {"fields", {{"text", "hidden"}}}}})})),
        {{"name", "Tile"}, {"components", {{{"type", "TextMesh"}, {"fields", {{"text", "Ж"}, {"color", "yellow"}}}}}}}})));
    const auto& score = u.get<platform::ui::Text>("Canvas/Score");
    // The tag splits the text into "+10" and " pts"; the count is asserted because both runs are
    // indexed below.
    ASSERT_EQ(score.runs().size(), 2u);
    // The colour name follows the HTML palette, where green is half intensity, 128, and not 255.
    EXPECT_EQ(score.runs()[0].style.color, platform::ui::Color(0, 128 / 255.0f, 0, 1));
    EXPECT_FLOAT_EQ(score.runs()[1].style.size, 60);
    EXPECT_EQ(u.pointer.textShownUtf8("Canvas/Score"), "+10 pts");
    EXPECT_EQ(u.pointer.textShownUtf8("Canvas/Plain"), "<b>raw</b>");
    EXPECT_EQ(u.pointer.textShownUtf8("Canvas/Off"), "") << "a disabled text shows nothing";
    EXPECT_EQ(u.pointer.textShownUtf8("Tile"), "Ж");
    // Deactivating the object hides its text just as disabling the component does.
    u.h.find("Canvas/Score")->setActive(false);
    EXPECT_EQ(u.pointer.textShownUtf8("Canvas/Score"), "");
}

// Reads the raw touch in update, as the main menu's swipe does.
class TouchReader : public platform::engine::Behaviour {
public:
    std::string phases;
    // Adds one letter for each frame that has a touch and nothing for the others, so the string
    // also counts frames.
    void update() override {
        auto& input = platform::input::InputSystem::of(engine());
        if (input.touchCount() == 0) return;
        const auto& t = input.getTouch();
        // Indexed by the phase's numeric value, so the letters must keep the order of TouchPhase's
        // enumerators.
        const char* names = "BMSEC";
        phases += names[static_cast<int>(t.phase)];
        // Speed in pixels per second, from the movement and the time that the touch itself
        // reports.
        if (t.phase == platform::input::TouchPhase::Moved) speeds.push_back(t.deltaPosition.x / t.deltaTime);
    }
    std::vector<float> speeds;
};

TEST(RawTouch, BehavioursReadTheSameTouchThePointerEventsComeFrom) {
    Ui u;
    // Must come before the load, because the scene refers to the component by this name.
    u.h.registry().add<TouchReader>("TouchReader");
    ASSERT_TRUE(u.load(json::array({{{"name", "Menu"}, {"components", {{{"type", "TouchReader"}}}}}})));
    u.pointer.press({100, 100});
    u.h.step();
    u.pointer.moveTo({130, 100});
    u.pointer.release();
    u.h.step();
    const auto& reader = u.get<TouchReader>("Menu");
    // Four letters from two explicit steps: the driver's press, move and release advance frames
    // themselves. The step after the press gives the S, and the last one adds nothing because the
    // touch is over.
    EXPECT_EQ(reader.phases, "BSME");
    ASSERT_EQ(reader.speeds.size(), 1u);
    // 30 px over the two frames since the touch began (it rested one frame).
    EXPECT_NEAR(reader.speeds[0], 30 / (2 * u.h.frameDeltaSeconds()), 1);
}

// At 108 pixels per world unit the 2 x 2 cell covers 216 pixels, 432 to 648 across. A tap 50
// pixels off centre is inside; one 200 pixels off is 1.85 units away, past the cell's edge at 1
// but still on the board, whose edge is at 5.
TEST(WorldCanvas, IsHitThroughTheScreenToWorldMapping) {
    Ui u;
    ASSERT_TRUE(u.load(json::array({{{"name", "Board"}, {"components", {{{"type", "Canvas"}, {"fields", {{"worldSpace", true}}}}}},
                                     {"rect", {{"sizeDelta", {10, 10}}}},
                                     {"children", {box("Cell", 0, 0, 2, 2, {image(), recorder("ClickRecorder", "Cell")})}}}})));
    auto* ui = platform::ui::UiSystem::of(u.h.engine());
    // The camera shows 10 world units across 1080 pixels, centred on the origin.
    ui->setScreenToWorld([](Vector2 s) { return Vector2((s.x - 540) / 108, (s.y - 960) / 108); });
    // Must be the exact inverse of the mapping given to the UI: the driver uses it to find where
    // an object appears, and the UI maps that point back to the world.
    u.pointer.setWorldToScreen([](Vector2 w) { return Vector2(w.x * 108 + 540, w.y * 108 + 960); });
    EXPECT_EQ(u.pointer.pointOf("Board/Cell"), Vector2(540, 960));
    u.pointer.tapAt({540 + 50, 960 + 50});
    EXPECT_EQ(journal(), (std::vector<std::string>{"Cell:click"}));
    // Emptied so that the first tap's entry cannot hide whether the second one hit.
    journal().clear();
    u.pointer.tapAt({540 + 200, 960});
    EXPECT_TRUE(journal().empty());
}

}  // namespace

namespace {

// A scroll view that ignores drags while locked, and a row that hands its drags to the list above it.
class LockedScroll : public platform::ui::ScrollRect {
public:
    bool locked = true;
    // Begin and drag are dropped while locked; the end of a drag is not overridden and goes to
    // ScrollRect either way.
    void onBeginDrag(PointerEventData& d) override {
        if (!locked) ScrollRect::onBeginDrag(d);
    }
    void onDrag(PointerEventData& d) override {
        if (!locked) ScrollRect::onDrag(d);
    }
};

class ForwardingRow : public platform::engine::Behaviour,
                      public platform::ui::BeginDragHandler,
                      public platform::ui::DragHandler,
                      public platform::ui::EndDragHandler {
public:
    // Set from an object path in the scene. The handlers use it without a check, so it must be
    // bound before the first drag. Since the handlers are virtual, forwarded events reach
    // LockedScroll's overrides.
    platform::engine::Ref<platform::ui::ScrollRect> list;
    void onBeginDrag(PointerEventData& d) override { list->onBeginDrag(d); }
    void onDrag(PointerEventData& d) override { list->onDrag(d); }
    void onEndDrag(PointerEventData& d) override { list->onEndDrag(d); }
};

TEST(ScrollRect, ASubclassTakesDragsOverAndAnElementForwardsThem) {
    Ui u;
    // LockedScroll registers no fields of its own, yet the scene still sets content, movementType
    // and others on it; naming ScrollRect as its base is what makes them known.
    u.h.registry().add<LockedScroll>("LockedScroll").extends<platform::ui::ScrollRect>();
    u.h.registry().add<ForwardingRow>("ForwardingRow").field("list", &ForwardingRow::list);
    json scene = listScene(true);
    // Index 2 is the ScrollRect entry, after the image and the mask; reordering the components in
    // listScene would change the wrong one.
    scene[0]["children"][0]["components"][2]["type"] = "LockedScroll";
    scene[0]["children"][0]["children"][0]["children"] = json::array(
        {box("Row", 0, 400, 400, 100, {image(), {{"type", "ForwardingRow"}, {"fields", {{"list", "Canvas/View"}}}}})});
    ASSERT_TRUE(u.load(scene));
    auto& view = u.get<LockedScroll>("Canvas/View");
    // The row's centre is 100 below the content's top, at (540, 1060), inside the view. The locked
    // drag moves nothing, so the same point still hits the row the second time.
    const Vector2 row = u.pointer.pointOf("Canvas/View/Content/Row");
    u.pointer.dragAlong({row, row + Vector2(0, 300)}, 3);
    EXPECT_NEAR(view.verticalNormalizedPosition(), 1, 1e-4) << "locked";
    view.locked = false;
    u.pointer.dragAlong({row, row + Vector2(0, 300)}, 3);
    EXPECT_NEAR(view.verticalNormalizedPosition(), 0.5f, 1e-3) << "the row's drag moved the list";
    // Shows that the row passed on the end of the drag as well.
    EXPECT_FALSE(view.isDragging());
}

// The components are registered and the scene loaded before install, the reverse of the usual
// order, so the system has to pick up elements that already exist.
TEST(UiInstall, ElementsMadeBeforeTheSystemAreLaidOutToo) {
    tests::SceneHarness h;
    platform::ui::registerComponents(h.registry());
    h.putScene("Early", {{"objects", json::array({canvas(json::array({box("E", 0, 0, 100, 100)}))})}});
    ASSERT_TRUE(h.loadScene("Early"));
    platform::ui::install(h.engine());
    // Half the usual screen in both directions, so the canvas scales by 0.5 and the 100-unit box
    // measures 50 pixels.
    platform::ui::UiSystem::of(h.engine())->setScreenSize({540, 960});
    h.step();
    EXPECT_FLOAT_EQ(RectTransform::of(*h.find("Canvas/E"))->worldRect().width(), 50);
}

}  // namespace
