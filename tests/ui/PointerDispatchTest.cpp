/*
 * Checks which object receives a press, drag, release or click when elements overlap, nest or
 * vanish during a gesture. Recorder components on the elements write lines such as "Cover:down" to
 * a shared journal, and each test compares the whole journal with the expected sequence, so extra
 * events and a wrong order fail too. A test that makes several gestures clears the journal when it
 * wants to judge the next one alone. Most tests press the screen centre, where Back, Panel, Icon
 * and Cover lie on top of each other.
 */
#include <functional>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;
using nlohmann::json;
using platform::engine::Vector2;
using platform::ui::CanvasGroup;
using platform::ui::Image;

// Joins the lines with single spaces, so that a whole gesture compares as one string. An empty
// journal gives an empty string, which is how a case expects no events.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
}

// Back covers the screen; Panel (600 x 600, centred) holds Icon, which has no handler of its own; Cover
// (300 x 300, centred, drawn last) sits on top inside an alpha group. The screen centre is (540, 960).
json layeredScene() {
    return json::array({canvas(json::array({
        {{"name", "Back"},
         {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
         {"components", {image(), recorder("FullRecorder", "Back")}}},
        box("Panel", 0, 0, 600, 600, {image(), recorder("FullRecorder", "Panel")}, {box("Icon", 0, 0, 200, 200, {image()})}),
        box("Cover", 0, 0, 300, 300, {image(), {{"type", "CanvasGroup"}}, recorder("FullRecorder", "Cover")}),
    }))});
}

TEST(PointerDispatch, TapGoesToTheTopmostElementThatHandlesIt) {
    const Vector2 centre(540, 960);
    // Outside both Panel, which starts at x = 240, and Cover, which starts at 390, so only Back is
    // hit.
    const Vector2 corner(20, 20);
    struct Case {
        // Changes the freshly loaded scene just before the tap.
        std::function<void(Ui&)> change;
        Vector2 point;
        std::string events;
        const char* about;
    };
    // Finding the hit and finding the handler are separate steps. The topmost image that catches
    // the pointer takes the hit, and the event then goes to that object or up through its parents.
    // With Cover's recorder disabled, Cover still takes the hit, and Panel hears nothing because
    // it is a sibling below, not a parent.
    const Case cases[] = {
        {[](Ui&) {}, centre, "Cover:down Cover:up Cover:click", "topmost"},
        {[](Ui&) {}, corner, "Back:down Back:up Back:click", "only the background there"},
        {[](Ui& u) { u.get<CanvasGroup>("Canvas/Cover").blocksPointer = false; }, centre,
         "Panel:down Panel:up Panel:click", "a group that does not block lets it through; Icon bubbles to Panel"},
        {[](Ui& u) { u.h.find("Canvas/Cover")->setActive(false); }, centre, "Panel:down Panel:up Panel:click",
         "inactive objects are skipped"},
        {[](Ui& u) { u.get<Image>("Canvas/Cover").catchesPointer = false; }, centre,
         "Panel:down Panel:up Panel:click", "an image that does not catch the pointer"},
        {[](Ui& u) { u.get<Image>("Canvas/Cover").setEnabled(false); }, centre, "Panel:down Panel:up Panel:click",
         "a disabled image is not drawn and not hit"},
        {[](Ui& u) { u.get<FullRecorder>("Canvas/Cover").setEnabled(false); }, centre, "",
         "the hit element blocks even when its handler is disabled; nothing above it handles"},
        {[](Ui& u) { u.get<CanvasGroup>("Canvas/Cover").alpha = 0; }, centre, "Cover:down Cover:up Cover:click",
         "an invisible group still blocks, as the toolkit does"},
        {[](Ui& u) { u.h.find("Canvas/Back")->setAsLastSibling(); }, centre, "Back:down Back:up Back:click",
         "drawing order follows the sibling order"},
        {[](Ui& u) { u.get<FullRecorder>("Canvas/Panel").setEnabled(false); u.get<CanvasGroup>("Canvas/Cover").blocksPointer = false; },
         centre, "", "bubbling stops at the canvas when no parent handles it"},
    };
    for (const Case& c : cases) {
        Ui u;
        ASSERT_TRUE(u.load(layeredScene()));
        c.change(u);
        journal().clear();
        u.pointer.tapAt(c.point);
        EXPECT_EQ(joined(journal()), c.events) << c.about;
    }
}

TEST(PointerDispatch, HigherSortingOrderCanvasIsOnTop) {
    Ui u;
    json objects = layeredScene();
    // Popup lies over the same centre as Cover; its canvas gets sorting order 5.
    objects.push_back(canvas(json::array({box("Popup", 0, 0, 100, 100, {image(), recorder("FullRecorder", "Popup")})}), 5, "PopupCanvas"));
    // Listed first but sorted above: order in the file does not decide.
    std::swap(objects[0], objects[1]);
    ASSERT_TRUE(u.load(objects));
    u.pointer.tapAt({540, 960});
    EXPECT_EQ(joined(journal()), "Popup:down Popup:up Popup:click");
}

TEST(PointerDispatch, DragStaysWithTheElementWhereItBegan) {
    Ui u;
    ASSERT_TRUE(u.load(layeredScene()));
    // The last argument is the number of moves for each leg, so two legs of 2 give four drags. The
    // begin comes just before the first of them.
    u.pointer.dragAlong({{540, 960}, {540, 1200}, {20, 20}}, 2);
    // The drag leaves Cover and ends over Back: Cover gets every event, no click, and Back nothing.
    EXPECT_EQ(joined(journal()), "Cover:down Cover:begin Cover:drag Cover:drag Cover:drag Cover:drag Cover:up Cover:end");
}

TEST(PointerDispatch, ReleaseBackOnThePressedElementAfterADragStillClicks) {
    // The pressed element took the drag itself, so the release over it is a click (a tile's own logic tells
    // a drag from a tap).
    Ui u;
    ASSERT_TRUE(u.load(layeredScene()));
    u.pointer.dragAlong({{540, 960}, {600, 960}, {540, 960}}, 1);
    // The click falls between up and end, so a handler is still inside its drag when the click
    // arrives.
    EXPECT_EQ(joined(journal()), "Cover:down Cover:begin Cover:drag Cover:drag Cover:up Cover:click Cover:end");
}

TEST(PointerDispatch, ACancelledTouchReleasesWithoutAClick) {
    Ui u;
    ASSERT_TRUE(u.load(layeredScene()));
    u.pointer.press({540, 960});
    // A move of 20 is enough to begin a drag, so the cancel has to close both the press and the
    // drag. The pointer is still over Cover, yet no click may follow.
    u.pointer.moveTo({540, 980});
    platform::input::InputSystem::of(u.h.engine()).pointer().cancel();
    u.h.step();
    EXPECT_EQ(joined(journal()), "Cover:down Cover:begin Cover:drag Cover:up Cover:end");
}

TEST(PointerDispatch, ADragHandlerAboveTakesTheGestureFromAPressedButton) {
    // Row is clickable; its list handles drags. Dragging the row scrolls the list and cancels the click.
    Ui u;
    ASSERT_TRUE(u.load(json::array({canvas(json::array({box(
        "List", 0, 0, 800, 800, {image(), recorder("DragRecorder", "List")},
        {box("Row", 0, 0, 800, 100, {image(), recorder("ClickRecorder", "Row")})})}))})));
    // Row records only clicks and List only drags. The first move stays under the threshold and
    // the second is 40 from the press, so a single drag is reported. The release at y = 1000 is
    // still over Row, which reaches 1010: it is the drag that takes the click away, not the
    // position.
    u.pointer.dragAlong({{540, 960}, {540, 968}, {540, 1000}}, 1);
    EXPECT_EQ(joined(journal()), "List:begin List:drag List:end") << "8 px are below the drag threshold";

    journal().clear();
    u.pointer.dragAlong({{540, 960}, {545, 960}, {540, 960}}, 1);
    EXPECT_EQ(joined(journal()), "Row:click") << "a wobble under the threshold is still a tap";
}

TEST(PointerDispatch, AnElementGoneDuringTheDragGetsNothingMore) {
    Ui u;
    ASSERT_TRUE(u.load(layeredScene()));
    u.pointer.press({540, 960});
    u.pointer.moveTo({540, 1000});
    // Cover disappears in the middle of its own drag. The later move and the release must not
    // reach it, nor pass to Panel, which now lies open under the pointer.
    u.h.find("Canvas/Cover")->setActive(false);
    u.pointer.moveTo({540, 1100});
    u.pointer.release();
    EXPECT_EQ(joined(journal()), "Cover:down Cover:begin Cover:drag");

    journal().clear();
    u.h.find("Canvas/Cover")->setActive(true);
    u.pointer.press({540, 960});
    // Here the object is destroyed while pressed, before any drag has begun. Neither the move nor
    // the release may call into it afterwards.
    u.h.find("Canvas/Cover")->destroy();
    u.h.step();
    u.pointer.moveTo({540, 1100});
    u.pointer.release();
    EXPECT_EQ(joined(journal()), "Cover:down");
}

TEST(PointerDispatch, PressAndHoldIsOneTapAtTheEnd) {
    Ui u;
    ASSERT_TRUE(u.load(layeredScene()));
    u.pointer.press({540, 960});
    // Holding still for a second and a half must neither repeat the down nor start a drag.
    u.h.stepSeconds(1.5f);
    EXPECT_EQ(joined(journal()), "Cover:down");
    u.pointer.release();
    EXPECT_EQ(joined(journal()), "Cover:down Cover:up Cover:click");

    journal().clear();
    u.pointer.pressAndHold("Canvas/Back", 0.5f);
    EXPECT_EQ(joined(journal()), "Cover:down Cover:up Cover:click") << "Back's centre lies under Cover";
}

TEST(PointerDispatch, SecondQuickPressOnTheSameObjectCountsUp) {
    Ui u;
    ASSERT_TRUE(u.load(layeredScene()));
    // A reference to the dispatcher's own data, so each check below reads the current count. It
    // must not outlive u.
    const auto& data = platform::ui::UiSystem::of(u.h.engine())->dispatcher().data();
    u.pointer.tapAt({540, 960});
    EXPECT_EQ(data.clickCount, 1);
    u.pointer.press({540, 960});
    // The count goes up on the press itself, before the release.
    EXPECT_EQ(data.clickCount, 2);
    u.pointer.release();
    // Half a second is too long for a further quick press, so the count starts again at 1 instead
    // of reaching 3.
    u.h.stepSeconds(0.5f);
    u.pointer.press({540, 960});
    EXPECT_EQ(data.clickCount, 1) << "too slow";
    u.pointer.release();
}

}  // namespace
