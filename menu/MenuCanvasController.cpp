/*
 * Turns touches into movement of the menu strip and keeps the panel index in step with it. On a
 * normal frame update runs the tutorial and coin steps, then trackTouch, which drags the strip and
 * on release may start a Move routine. Move writes the index only on arrival, so a touch that
 * stops a swipe's slide has to commit the index through commitCutOffSlide. A static count of
 * holders blocks touch tracking; a press on a vertical list raises it too, and gives it back when
 * the gesture turns out horizontal.
 */
#include "menu/MenuCanvasController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "backend/PlayFabManager.h"
#include "frontend/AudioManager.h"
#include "menu/AdMediationController.h"
#include "frontend/DelayedScrollRect.h"
#include "menu/SideBarMenuController.h"
#include "menu/SplashLoginController.h"
#include "online/InternetCheckController.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Vector2;
using platform::input::TouchPhase;

namespace {
// Seconds between the last holder letting go of the touch block and the strip taking touches
// again.
constexpr float kReenableDelay = 0.5f;
// Both list thresholds are in canvas units, compared after scaling the pixel distance: at scale 2,
// 11 pixels of vertical travel (22 units) start the list, while the strip needs 26 pixels sideways
// (52 units).
constexpr float kListVerticalStart = 20;
constexpr float kListHorizontalHandOver = 50;
constexpr float kListLockDelay = 0.2f;
constexpr int kCheckEveryFrames = 60;

Vector2 screenSizeOf(platform::engine::Engine& engine) {
    if (auto* ui = platform::ui::UiSystem::of(engine)) return ui->screenSize();
    // Matches the default currentWidth and currentHeight, so with no UiSystem and no measured size
    // both scales come out as 1.
    return {1080, 1920};
}
}  // namespace

void MenuCanvasController::awake() {
    Instance = this;
    // The block and its count are static and outlive a menu; a count left over from the previous
    // one would keep this menu frozen.
    disableTouchHandler = false;
    disableTouchHandlerCalledCounter = 0;
}

void MenuCanvasController::onDestroy() {
    onDisable();
    // A newer menu may already have put itself in Instance, so only the one still registered there
    // clears it.
    if (Instance.get() == this) Instance.reset();
}

void MenuCanvasController::start() {
    const bool internet = InternetCheckController::isInternetConnected;
    if (!internet) setButtons(false);
    if (!PlayFabManager::playFabIsLoggedIn() && internet && !SplashLoginController::instance) engine().instantiate(loginPopUp);
    platform::engine::Screen::of(engine()).setSleepTimeout(platform::engine::Screen::kSystemSetting);
    layOut();
    if (GlobalVars::playerName().empty() || GlobalVars::playerName() == u"PlayerName")
        GlobalVars::setPlayerName(GlobalVars::autoGeneratePlayerName());
}

// Gives null for an index outside 0 to 4 and for an unassigned panel alike, so callers must test
// the result.
platform::ui::RectTransform* MenuCanvasController::panel(int i) const {
    switch (i) {
        case 0: return farLeftMenu.get();
        case 1: return middleLeftMenu.get();
        case 2: return middleMenu.get();
        case 3: return middleRightMenu.get();
        case 4: return farRightMenu.get();
        default: return nullptr;
    }
}

void MenuCanvasController::layOut() {
    if (auto* own = platform::ui::RectTransform::of(gameObject())) {
        const Vector2 size = own->size();
        // A size of zero leaves the earlier value in place; otherwise the panels would all land on
        // x = 0.
        if (size.x > 0) currentWidth = size.x;
        if (size.y > 0) currentHeight = size.y;
    }
    for (int i = 0; i < kPanelCount; ++i) {
        platform::ui::RectTransform* p = panel(i);
        if (!p) continue;
        p->gameObject().setActive(true);
        // At width 1080 the panels stand at -2160, -1080, 0, 1080 and 2160. Showing panel 3 puts
        // the strip at (2 - 3) * 1080 = -1080, which brings that panel's 1080 back to 0.
        p->setAnchoredPosition({static_cast<float>(i - 2) * currentWidth, p->anchoredPosition().y});
    }
    if (menuHolder) menuHolder->setAnchoredPosition({stripXFor(index), 0});
    // Canvas units per screen pixel.
    const Vector2 screen = screenSizeOf(engine());
    UIScale_factor_width = screen.x > 0 ? currentWidth / screen.x : 1;
    UIScale_factor_height = screen.y > 0 ? currentHeight / screen.y : 1;
    GlobalVars::UIScale_factor_width = UIScale_factor_width;
    GlobalVars::UIScale_factor_height = UIScale_factor_height;
    laidOut = true;
}

// Raises pageChanged when the index changes or when the request had to be clamped: from 2, a
// request for 7 raises (2, 4), and from 4 a request for 5 raises (4, 4). Asking for the current
// panel raises nothing, but still refreshes the ad button.
void MenuCanvasController::setCurrentIndex(int value) {
    const int previous = index;
    index = std::clamp(value, 0, kPanelCount - 1);
    if (previous != index || value != index) pageChanged.raise(previous, index);
    if (AdMediationController::checkIfRewardedAdIsAvailable()) showRewardAdButton(index == 2);
}

void MenuCanvasController::showRewardAdButton(bool shown) {
    if (rewardAdButton) rewardAdButton->setActive(shown);
}

void MenuCanvasController::raiseFlagForDisableMenuTouchHandler() {
    // A re-enable still waiting from an earlier holder would otherwise lift the block under the
    // new one.
    if (Instance) Instance->cancelInvoke("reenableTouchHandler");
    ++disableTouchHandlerCalledCounter;
    disableTouchHandler = true;
}

// Must pair with a raise. With two holders the first call takes the count from 2 to 1 and the
// block stays; the second reaches 0 and starts the delayed re-enable.
void MenuCanvasController::lowerFlagForDisableMenuTouchHandler() {
    if (!Instance) return;
    --disableTouchHandlerCalledCounter;
    if (disableTouchHandlerCalledCounter <= 0) Instance->invoke("reenableTouchHandler", kReenableDelay);
}

void MenuCanvasController::reenableTouchHandler() {
    // Setting the count to zero also clears a negative value left by surplus lowers, which would
    // make the next raise count for too little.
    disableTouchHandlerCalledCounter = 0;
    disableTouchHandler = false;
}

bool MenuCanvasController::isMenuDragging() { return Instance && Instance->isDragging; }

bool MenuCanvasController::clickAllowed() {
    if (!isMenuDragging()) return true;
    platform::engine::Log::warning("was dragging no click");
    return false;
}

void MenuCanvasController::goToMenu(int target) {
    // The ad button follows the target at once, while the index changes only when the slide
    // arrives.
    if (AdMediationController::checkIfRewardedAdIsAvailable()) showRewardAdButton(target == 2);
    if (target == index) return;
    // Two Move routines at once would both pull the strip towards their own goal.
    stopAllRoutines();
    startSlide(target);
}

void MenuCanvasController::snapToMenu(int target) { startSlide(target); }

// Moves one panel at most. At either end the target stays the current index, so the slide just
// brings the strip back: from 4, going higher slides to 4 again.
void MenuCanvasController::snapToNextScreen(bool toHigher) {
    int target = index;
    if (toHigher && index + 1 <= kPanelCount - 1) target = index + 1;
    else if (!toHigher && index - 1 >= 0) target = index - 1;
    if (AdMediationController::checkIfRewardedAdIsAvailable())
        showRewardAdButton((index == 1 && target == 2) || (index == 3 && target == 2));
    startSlide(target);
}

// Sets swipeSpeedToChange, not deadZone. The whole string must parse: "1500" is taken, while
// "1500px" and an empty string keep the old speed and log a warning.
void MenuCanvasController::changeDeadZone(const std::string& value) {
    float parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (error == std::errc() && end == value.data() + value.size()) swipeSpeedToChange = parsed;
    else platform::engine::Log::warning("swipe speed '" + value + "' is not a number; it stays");
}

void MenuCanvasController::startSlide(int target) { startRoutine(Move(target)); }

// The index and pageChanged wait for the arrival. When the routine is stopped midway,
// moveCoroutineIsActive stays true and lastCoroutineMenuIndex keeps the goal, which is how
// releaseTouch knows a slide was cut off and can resume it.
platform::engine::Routine MenuCanvasController::Move(int target) {
    moveCoroutineIsActive = true;
    lastCoroutineMenuIndex = target;
    if (SideBarMenuController::Instance) SideBarMenuController::Instance->makeBiggerButton(target);
    AudioManager::playCue(AudioManager::SWOOSH);
    const Vector2 goal = target >= 0 && target < kPanelCount ? Vector2{stripXFor(target), 0} : Vector2{0, 0};
    while (menuHolder && std::fabs(menuHolder->anchoredPosition().x - goal.x) > 1) {
        co_await endOfFrame();
        // The strip can be destroyed while the routine is suspended, so it is tested again after
        // the wait.
        if (!menuHolder) break;
        // Covers a share of the remaining distance per frame: at 60 frames a second t is about
        // 0.17, so the slide slows as it nears. The cap at 1 keeps a long frame from overshooting.
        const float t = std::min(1.0f, time().deltaTime() * 10);
        const Vector2 at = menuHolder->anchoredPosition();
        menuHolder->setAnchoredPosition({at.x + (goal.x - at.x) * t, at.y + (goal.y - at.y) * t});
    }
    // The easing only comes within one unit of the goal, so the last step is set exactly.
    if (menuHolder) menuHolder->setAnchoredPosition(goal);
    setCurrentIndex(target);
    directionGoing = 0;
    moveCoroutineIsActive = false;
}

void MenuCanvasController::update() {
    if (!laidOut) layOut();
    // True on the 60th update, when frames goes from 59 to 60 and is reset. If a question is up
    // after the check, that frame skips the tutorial, coin and touch steps.
    if (frames++ == kCheckEveryFrames - 1) {
        frames = 0;
        checkOnline();
        if (questionAsked) return;
    }
    startTutorialReward();
    tutorialWaits();
    showWonCoins();
    trackTouch();
}

// Completes the index change of a swipe whose slide was stopped: going from 2 to 3 set
// directionGoing to -1, so the index becomes 3 here. A slide from goToMenu leaves directionGoing
// at 0 and is resumed on release instead.
void MenuCanvasController::commitCutOffSlide() {
    if (directionGoing == -1) setCurrentIndex(index + 1);
    else if (directionGoing == 1) setCurrentIndex(index - 1);
    directionGoing = 0;
}

void MenuCanvasController::beginTouch(Vector2 position) {
    stopAllRoutines();
    firstPosition = position;
    lastPosition = position;
    directionBuffer = {};
    directionBufferFlag = false;
    fastSwipeWasMade = false;
    commitCutOffSlide();
}

void MenuCanvasController::trackTouch() {
    // No phase is read while the block is up, so a touch begun under it gets no beginTouch here.
    if (disableTouchHandler) return;
    auto& input = platform::input::InputSystem::of(engine());
    if (input.touchCount() < 1) return;
    const platform::input::Touch& touch = input.getTouch();
    switch (touch.phase) {
        case TouchPhase::Began:
            beginTouch(touch.position);
            break;
        case TouchPhase::Moved: {
            // The speed is in screen pixels per second: 30 pixels in 0.016 s is 1875, above the
            // default 1500. The flag lasts until release, so slowing down afterwards still changes
            // the panel.
            if (touch.deltaTime > 0 && touch.deltaPosition.length() / touch.deltaTime > swipeSpeedToChange) {
                fastSwipeWasMade = true;
                isDragging = true;
            }
            const Vector2 d = touch.position - lastPosition;
            direction = d;
            // Holds the strip still until the travel leaves the dead zone. With steps of 10 units
            // and a zone of 25 the buffer grows to 10, 20, 30; the fourth step sets the flag and
            // moves the strip by its own 10, dropping the buffered 30. From then on the flag lets
            // the touch drag directly.
            if (deadZone > std::fabs(d.x) * UIScale_factor_width &&
                deadZone > std::fabs(directionBuffer.x) * UIScale_factor_width && !directionBufferFlag) {
                directionBuffer = directionBuffer + d;
            } else {
                directionBufferFlag = true;
                if (menuHolder) {
                    const Vector2 at = menuHolder->anchoredPosition();
                    menuHolder->setAnchoredPosition({at.x + d.x * UIScale_factor_width, at.y});
                }
                directionBuffer = {};
                isDragging = true;
            }
            lastPosition = touch.position;
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            releaseTouch(touch.position);
            break;
        case TouchPhase::Stationary:
            break;
    }
}

// Picks the outcome in order: a fast swipe changes panel however short it was, then a slow drag
// past snapDistance (0.3 * 1080 = 324 units) does. A finger moving left leads to the higher index.
void MenuCanvasController::releaseTouch(Vector2 position) {
    lastPosition = position;
    directionBuffer = {};
    isDragging = false;
    const float moved = lastPosition.x - firstPosition.x;
    const bool toHigher = moved <= 0;
    if (fastSwipeWasMade) {
        directionGoing = toHigher ? -1 : 1;
        snapToNextScreen(toHigher);
        fastSwipeWasMade = false;
    } else if (std::fabs(moved) * UIScale_factor_width > snapDistance * currentWidth) {
        directionGoing = toHigher ? -1 : 1;
        snapToNextScreen(toHigher);
    } else if (directionBufferFlag) {
        directionGoing = 0;
        // The strip was dragged, but not far enough, so it returns to the current panel.
        startSlide(index);
    } else if (moveCoroutineIsActive) {
        // A tap without a drag stopped a slide midway; the strip would stay between two panels if
        // it were not sent on.
        startSlide(lastCoroutineMenuIndex);
    }
    lastPosition = {};
}

void MenuCanvasController::onVerticalScrollerPointerDown(platform::ui::PointerEventData& data) {
    DelayedScrollRect* list = nullptr;
    // Takes the first of the three objects that has a list above it. When none has, scrRect keeps
    // its previous value.
    for (auto* from : {data.rawPointerPress.get(), data.pointerPress.get(), data.pointerCurrent.get()})
        if (!list && from) list = from->getComponentInParent<DelayedScrollRect>(true);
    if (list) scrRect = list;
    // The strip stays still until the drag shows which way the gesture goes.
    raiseFlagForDisableMenuTouchHandler();
    isVerticalScrollingStarted = false;
    isScrollingVetically = false;
    isTouchReActivated = false;
    touchOnScrollerStartPosition = data.position;
}

void MenuCanvasController::onVerticalScrollerDrag(platform::ui::PointerEventData& data) {
    const Vector2 start = touchOnScrollerStartPosition;
    const Vector2 p = data.position;
    if (isScrollingVetically) {
        // Tested before the horizontal case, so a diagonal step of 60 by 30 units goes to the
        // list. After a hand-over the block is down, which keeps the list from starting in the
        // same press.
        isVerticalScrollingStarted = true;
    } else if (std::fabs(start.y - p.y) * UIScale_factor_height > kListVerticalStart && disableTouchHandler) {
        isScrollingVetically = true;
        if (scrRect) {
            platform::engine::Log::warning("vertical scroll starts on " + scrRect->gameObject().name());
            scrRect->unlockScrollRect();
            scrRect->onBeginDrag(data);
        }
    }
    if (std::fabs(start.x - p.x) * UIScale_factor_width > kListHorizontalHandOver && !isScrollingVetically &&
        !isTouchReActivated) {
        --disableTouchHandlerCalledCounter;
        if (disableTouchHandlerCalledCounter >= 1) return;
        if (scrRect) scrRect->lockScrollRect();
        stopAllRoutines();
        // Restarts the strip's touch from the current point; measured from the old one, the strip
        // would jump by the distance already travelled. The resets mirror beginTouch, which the
        // block may have kept from running.
        firstPosition = p;
        lastPosition = p;
        directionBuffer = {};
        directionBufferFlag = false;
        fastSwipeWasMade = false;
        commitCutOffSlide();
        disableTouchHandlerCalledCounter = 0;
        isTouchReActivated = true;
        disableTouchHandler = false;
        isVerticalScrollingStarted = false;
    }
}

void MenuCanvasController::sendOnDragToScroller(platform::ui::PointerEventData& data) {
    // Passes the drag on whichever way the gesture has gone; the test covers the time when no list
    // is held.
    if (scrRect) scrRect->onDrag(data);
}

void MenuCanvasController::onVerticalScrollerPointerUp(platform::ui::PointerEventData& data) {
    isScrollingVetically = false;
    isVerticalScrollingStarted = false;
    isTouchReActivated = false;
    if (scrRect) {
        scrRect->onEndDrag(data);
        startRoutine(lockListLater(scrRect));
    }
    // A press still holding its count gives it back with the usual delay. After a hand-over the
    // count is already 0, and lowering it again would make it negative.
    if (disableTouchHandlerCalledCounter > 0) lowerFlagForDisableMenuTouchHandler();
    else disableTouchHandler = false;
}

// Takes its own Ref because scrRect may point to another list by the time the wait ends; the
// comparison below then leaves that newer list in place.
platform::engine::Routine MenuCanvasController::lockListLater(platform::engine::Ref<DelayedScrollRect> list) {
    co_await waitSeconds(kListLockDelay);
    if (list) list->lockScrollRect();
    if (scrRect.get() == list.get()) scrRect.reset();
}

void MenuCanvasController::registerType(platform::engine::ComponentRegistry& registry) {
    using platform::ui::pointerMethod;
    // The string "reenableTouchHandler" below is also the one passed to invoke and cancelInvoke,
    // so a rename must change all of them together.
    registry.add<MenuCanvasController>("MenuCanvasController")
        .field("farLeftMenu", &MenuCanvasController::farLeftMenu)
        .field("middleLeftMenu", &MenuCanvasController::middleLeftMenu)
        .field("middleMenu", &MenuCanvasController::middleMenu)
        .field("middleRightMenu", &MenuCanvasController::middleRightMenu)
        .field("farRightMenu", &MenuCanvasController::farRightMenu)
        .field("menuHolder", &MenuCanvasController::menuHolder)
        .field("rewardAdButton", &MenuCanvasController::rewardAdButton)
        .field("loginPopUp", &MenuCanvasController::loginPopUp)
        .field("allButtons", &MenuCanvasController::allButtons)
        .field("buttonsActiveForOffline", &MenuCanvasController::buttonsActiveForOffline)
        .field("questionPopUp", &MenuCanvasController::questionPopUp)
        .field("getCoinsPopUp", &MenuCanvasController::getCoinsPopUp)
        .field("internetProblemText", &MenuCanvasController::internetProblemText)
        .field("menuTutorialPrefab", &MenuCanvasController::menuTutorialPrefab)
        .field("tutorialHandPointer", &MenuCanvasController::tutorialHandPointer)
        .field("multiplayerButtonTransform", &MenuCanvasController::multiplayerButtonTransform)
        .field("varnekButtonTutorialCanvas", &MenuCanvasController::varnekButtonTutorialCanvas)
        .field("buttonsActiveForCustomizeTutorial", &MenuCanvasController::buttonsActiveForCustomizeTutorial)
        .field("buttonsActiveForMultiplayerTutorial", &MenuCanvasController::buttonsActiveForMultiplayerTutorial)
        .field("customizeTutorialBubbleText", &MenuCanvasController::customizeTutorialBubbleText)
        .field("multiplayerTutorialBubbleText", &MenuCanvasController::multiplayerTutorialBubbleText)
        .field("deadZone", &MenuCanvasController::deadZone)
        .field("snapDistance", &MenuCanvasController::snapDistance)
        .field("swipeSpeedToChange", &MenuCanvasController::swipeSpeedToChange)
        .method("goToMenu", &MenuCanvasController::goToMenu)
        .method("onRewardedAdButtonClicked", &MenuCanvasController::onRewardedAdButtonClicked)
        .method("onCustomizeButtonClicked", &MenuCanvasController::onCustomizeButtonClicked)
        .method("onCustomizeExitButtonClicked", &MenuCanvasController::onCustomizeExitButtonClicked)
        .method("snapToMenu", &MenuCanvasController::snapToMenu)
        .method("changeDeadZone", &MenuCanvasController::changeDeadZone)
        .method("reenableTouchHandler", &MenuCanvasController::reenableTouchHandler)
        .method("onVerticalScrollerPointerDown", pointerMethod<MenuCanvasController>(&MenuCanvasController::onVerticalScrollerPointerDown))
        .method("onVerticalScrollerDrag", pointerMethod<MenuCanvasController>(&MenuCanvasController::onVerticalScrollerDrag))
        .method("onVerticalScrollerPointerUp", pointerMethod<MenuCanvasController>(&MenuCanvasController::onVerticalScrollerPointerUp))
        .method("sendOnDragToScroller", pointerMethod<MenuCanvasController>(&MenuCanvasController::sendOnDragToScroller));
}

}  // namespace tallowmir
