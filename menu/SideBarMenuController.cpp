/*
 * Animates the menu's tab bar: the selected tab widens, the others shrink to squares and a marker
 * slides under the selection. A click only asks the menu controller to change panel; the look
 * changes when makeBiggerButton() is called, which restarts the animation routines. The growing
 * and marker routines meet through biggerIsDone and scrollerTarget. Once the tab has grown,
 * update() keeps correcting the marker for a limited number of frames.
 */
#include "menu/SideBarMenuController.h"

#include <algorithm>

#include "menu/BottomBarIconPoper.h"
#include "menu/MenuCanvasController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Vector2;
using platform::ui::RectTransform;

namespace {
BottomBarIconPoper* poperOf(RectTransform* tab) {
    return tab ? tab->gameObject().getComponent<BottomBarIconPoper>() : nullptr;
}
}  // namespace

void SideBarMenuController::awake() {
    // A destroyed tab bar reads as none.
    if (!Instance) Instance = this;
}

// Only the registered bar clears the entry, so destroying a second one leaves the first in place.
void SideBarMenuController::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void SideBarMenuController::start() {
    startRoutine(setScrollerSize());
    // Without a controller the bar starts on tab 2.
    const int selected = controller ? controller->currentIndex() : 2;
    makeBiggerButton(selected);
}

// The delay gives the layout time to place the separators before they are measured.
// isScrollerSizeSet keeps the width from being set twice.
platform::engine::Routine SideBarMenuController::setScrollerSize() {
    co_await waitSeconds(kScrollerSizeDelay);
    if (isScrollerSizeSet || !scroller || !middleLeftSeparator || !middleRightSeparator) co_return;
    // Distance between the separators' centres plus two separator widths: centres at 300 and 420
    // with a width of 10 give 120 + 20 = 140.
    const float width = (middleRightSeparator->worldCenter().x - middleLeftSeparator->worldCenter().x) +
                        2 * middleLeftSeparator->size().x;
    scroller->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    isScrollerSizeSet = true;
}

void SideBarMenuController::menuButtonWasClicked(int index) {
    // While the hero is being customized, a click on tab 1 or higher is ignored and tab 0 still
    // works.
    if (GlobalVars::isCustomizeHeroOpened && index >= 1) return;
    if (controller) controller->goToMenu(index);
}

// Resets the shared state before stopping the old routines and starting new ones, so
// moveScroller() cannot take the previous tab's finish for its own. An index outside the list
// shrinks the tabs and leaves biggerIsDone false, which also keeps update() idle.
void SideBarMenuController::makeBiggerButton(int index) {
    biggerIsDone = false;
    waitForFrames = 5;
    scrollerIndexTarget = index;
    stopAllRoutines();
    for (int i = 0; i < static_cast<int>(tabButtons.size()); ++i)
        if (i != index) startRoutine(shrink(i));
    if (index >= 0 && index < static_cast<int>(tabButtons.size())) {
        startRoutine(grow(index));
        startRoutine(moveScroller(index));
    }
    // stopAllRoutines() has also stopped a pending setScrollerSize(), including the one from
    // start(), so it is started again until the width is set.
    if (!isScrollerSizeSet) startRoutine(setScrollerSize());
}

platform::engine::Routine SideBarMenuController::shrink(int tab) {
    platform::engine::Ref<RectTransform> rect = tabButtons[tab];
    if (!rect) co_return;
    const Vector2 from = rect->size();
    // A square tab is already at rest, so neither its width nor its icon has to move.
    if (from.x == from.y) co_return;
    if (BottomBarIconPoper* poper = poperOf(rect.get())) poper->moveDown();
    const Vector2 to{from.y, from.y};
    // The width goes in a straight line to the height: a tab of 200 by 100 is 150 wide at half
    // time. The loop ends before the full time is drawn, so the line after it sets the exact end
    // width.
    for (float t = 0; t < animationTime; t += time().deltaTime()) {
        rect->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, from.x + (to.x - from.x) * (t / animationTime));
        co_await nextFrame();
        if (!rect) co_return;
    }
    rect->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, to.x);
}

platform::engine::Routine SideBarMenuController::grow(int tab) {
    platform::engine::Ref<RectTransform> rect = tabButtons[tab];
    if (!rect) co_return;
    const Vector2 from = rect->size();
    // A selected tab is twice as wide as high: a height of 100 gives 200.
    const float to = 2 * from.y;
    if (BottomBarIconPoper* poper = poperOf(rect.get())) poper->moveUp();
    for (float t = 0; t < animationTime; t += time().deltaTime()) {
        rect->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, from.x + (to - from.x) * (t / animationTime));
        co_await nextFrame();
        if (!rect) co_return;
    }
    rect->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, to);
    // Measured after the final width is set, and stored before biggerIsDone is raised, because
    // moveScroller() reads it as soon as it sees the flag.
    scrollerTarget = tabCentreX(tab);
    biggerIsDone = true;
}

// Slides towards the centre the tab has at the start. That centre can shift while the tabs change
// width, so the routine then waits for grow() and settles on the final position.
platform::engine::Routine SideBarMenuController::moveScroller(int tab) {
    if (!scroller) co_return;
    const float from = scroller->worldCenter().x;
    const float target = tabCentreX(tab);
    for (float t = 0; t < kScrollerMoveTime && scrollerIndexTarget == tab; t += time().deltaTime()) {
        placeScrollerAt(from + (target - from) * (t / kScrollerMoveTime));
        co_await nextFrame();
        if (!scroller) co_return;
    }
    co_await waitUntil([this] { return biggerIsDone; });
    placeScrollerAt(scrollerTarget);
}

float SideBarMenuController::tabCentreX(int tab) const {
    if (tab < 0 || tab >= static_cast<int>(tabButtons.size()) || !tabButtons[tab]) return 0;
    return tabButtons[tab]->worldCenter().x;
}

// Moves by a difference because the marker's centre need not be its transform position: centre
// 300, position 250 and a goal of 340 give a shift of 40 and a new position of 290. Height and
// depth stay as they are.
void SideBarMenuController::placeScrollerAt(float worldX) {
    if (!scroller) return;
    const float shift = worldX - scroller->worldCenter().x;
    auto& transform = scroller->gameObject().transform();
    platform::engine::Vector3 position = transform.position();
    position.x += shift;
    transform.setPosition(position);
}

void SideBarMenuController::update() {
    // Follows the selected tab while the layout settles after a change.
    if (!biggerIsDone || waitForFrames >= kFollowFrames) return;
    ++waitForFrames;
    placeScrollerAt(tabCentreX(scrollerIndexTarget));
}

void SideBarMenuController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<SideBarMenuController>("SideBarMenuController")
        .field("tabButtons", &SideBarMenuController::tabButtons)
        .field("controller", &SideBarMenuController::controller)
        .field("scroller", &SideBarMenuController::scroller)
        .field("middleLeftSeparator", &SideBarMenuController::middleLeftSeparator)
        .field("middleRightSeparator", &SideBarMenuController::middleRightSeparator)
        .method("menuButtonWasClicked", &SideBarMenuController::menuButtonWasClicked)
        .method("makeBiggerButton", &SideBarMenuController::makeBiggerButton);
}

}  // namespace tallowmir
