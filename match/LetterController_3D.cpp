/*
 * Carries a letter tile from set-up to removal: a set-up call gives it a letter, pointer events
 * drag it and set it on a cell, and a double tap asks GameplayController to place it.
 * LetterControllerInst decides what a missed release does: a tile with a bar letter is destroyed
 * and hands the letter back, one without it returns to its start. sphereCastAllFlag is true while
 * the tile may push cells and false while it is set on one. The pointer handlers expect press,
 * drag, lift, then tap, since each leaves flags that the next one reads. The remaining routines
 * play the placing, the word jump and the spins.
 */
#include "match/LetterController_3D.h"

#include <algorithm>
#include <cmath>

#include "customisation/BoardUIVisualData.h"
#include "match/GameplayController.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController.h"
#include "match/TimerController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/TextEncoding.h"
#include "platform/physics/OrthographicCamera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Log;
using platform::engine::Quaternion;
using platform::engine::Routine;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::ui::PointerEventData;

// The strings are the names by which scene data and events find these members, so renaming a
// member must leave its string alone. Handlers that take pointer data go through pointerMethod;
// letter_3D_placeAnimationDone takes none and is registered directly.
void LetterController_3D::registerType(platform::engine::ComponentRegistry& registry) {
    using platform::ui::pointerMethod;
    registry.add<LetterController_3D>("LetterController_3D")
        .field("Text3D", &LetterController_3D::Text3D)
        .field("dragableSurface", &LetterController_3D::dragableSurface)
        .field("animator", &LetterController_3D::animator)
        .field("tutorialAnimator", &LetterController_3D::tutorialAnimator)
        .field("spinningLetters", &LetterController_3D::spinningLetters)
        .field("doubleClickTimeGap", &LetterController_3D::doubleClickTimeGap)
        .field("radiusOfRaycast", &LetterController_3D::radiusOfRaycast)
        .field("forceOfPushingCell", &LetterController_3D::forceOfPushingCell)
        .method("onLetter_3D_pointerDown", pointerMethod<LetterController_3D>(&LetterController_3D::onLetter_3D_pointerDown))
        .method("onLetter_3D_drag", pointerMethod<LetterController_3D>(&LetterController_3D::onLetter_3D_drag))
        .method("onLetter_3D_pointerUp", pointerMethod<LetterController_3D>(&LetterController_3D::onLetter_3D_pointerUp))
        .method("onLetter_3D_click", pointerMethod<LetterController_3D>(&LetterController_3D::onLetter_3D_click))
        .method("letter_3D_placeAnimationDone", &LetterController_3D::letter_3D_placeAnimationDone);
}

// --- set-up

void LetterController_3D::setupCommon(char16_t letter) {
    _letter = letter;
    // An empty font name keeps the fonts set in the scene.
    if (const std::string font = BoardUIVisualData::equipedFontName(); !font.empty()) {
        if (Text3D) Text3D->font = font;
        for (const auto& text : spinningLetters)
            if (text) text->font = font;
    }
    auto& transform = gameObject().transform();
    // The depth at set-up is kept because a later drag step compares against it to tell whether
    // the tile has since been moved nearer the board.
    zLocalPos = transform.localPosition().z;
    // The touch area follows the tile's size whatever scale the tile was made at.
    if (dragableSurface) {
        // At scale 180 the rect becomes 180 by 180 and its own scale 1/180, so it spans one unit
        // of the tile and grows or shrinks with it. A zero scale is skipped, as it has no inverse.
        // The tile must have its scale before set-up is called.
        const Vector3 scale = transform.localScale();
        if (scale.x != 0 && scale.y != 0) {
            if (auto* rect = platform::ui::RectTransform::of(dragableSurface->gameObject()))
                rect->setSizeDelta({scale.x, scale.y});
            dragableSurface->gameObject().transform().setLocalScale({1 / scale.x, 1 / scale.y, 0});
        }
    }
}

void LetterController_3D::setup_3D_letter(char16_t letter, LetterController* LetterContr, Vector2 /*startPos*/,
                                          Vector2 currentPos) {
    setupCommon(letter);
    LetterControllerInst = LetterContr;
    showLetter(letter);
    // Out of the bar the tile is already being dragged, from under the finger.
    lastPos = currentPos;
    // Needs the depth read by setupCommon to be taken first, though it changes x and y alone. With
    // lastPos already filled, a lift that comes before any drag step still moves the tile to the
    // finger.
    moveUnder(currentPos);
}

// Shows the letter in upper case but keeps the given case in _letter, which is what the controller
// receives. LetterControllerInst is not set here.
void LetterController_3D::setup_3D_letter(char16_t letter) {
    setupCommon(letter);
    showLetter(platform::engine::toUpperChar(letter));
}

// No bar letter is attached, so a release off the free cells sends the tile back to the position
// recorded here. The spin ends by itself and leaves the real letter showing.
void LetterController_3D::setupOpponent_3D_letter(char16_t letter) {
    setupCommon(letter);
    showLetter(letter);
    startPosOfOpponent_3D_Letter = gameObject().transform().localPosition();
    randomiseSpinningLetters();
    startRoutine(spin());
}

// The drawn letter is just a face for the placeholder. Interaction is switched off before the
// endless spin starts, so the pointer handlers and the cell pushing all return at once.
void LetterController_3D::setupSpinningInactiveLetter() {
    const char16_t shown = randomLetter();
    setupCommon(shown);
    showLetter(platform::engine::toUpperChar(shown));
    startPosOfOpponent_3D_Letter = gameObject().transform().localPosition();
    isDisabledToInteract = true;
    randomiseSpinningLetters();
    startRoutine(spinUntilDestroy());
}

void LetterController_3D::showLetter(char16_t letter) {
    if (Text3D) Text3D->text = std::u16string(1, letter);
}

void LetterController_3D::setUniformScale(float scale) { gameObject().transform().setLocalScale({scale, scale, scale}); }

// --- dragging

void LetterController_3D::onLetter_3D_drag(const PointerEventData& data) {
    if (isDisabledToInteract) return;
    // The first drag step after a press turns the possible tap into a drag; the tap that may
    // follow the lift is then swallowed in onLetter_3D_click.
    if (isUnwantedClick) {
        isDragging = true;
        isUnwantedClick = false;
    }
    // A false flag means the tile was set on a cell. Its place is given up before it moves, so the
    // controller no longer holds a cell the tile has left, and the pushing starts again.
    if (!sphereCastAllFlag) {
        if (GameplayController::Instance) GameplayController::Instance->resetCurrentLockedCharPos();
        sphereCastAllFlag = true;
    }
    disableTutorialAnimation();

    auto& transform = gameObject().transform();
    Vector3 local = transform.localPosition();
    // Must read the depth before it is overwritten below. A tile lying nearer the board than at
    // set-up, such as one set at kSetScale, drops back to the dragging size, unless the shrink is
    // already driving the scale.
    if (local.z > zLocalPos && !shrinking) setUniformScale(InGameBottomBarController::DEFAULT_SCALE);
    // The tile is put under the finger at every step rather than moved by the step's distance: summed steps
    // lose whatever the finger travelled before the tile appeared or was picked up, and it would land off the
    // cell the finger lifts over.
    transform.setLocalPosition({local.x, local.y, InGameBottomBarController::zDragHeight});
    // Comes after the depth change: moveUnder keeps the current world z and replaces x and y. In
    // the other order the old local x and y would put the tile back where it was.
    moveUnder(data.position);
    // A tile without a bar letter that still has its spawn size shrinks smoothly on its first drag
    // step. Other tiles take the dragging size at once, and while the shrink runs neither branch
    // touches the scale.
    if (!LetterControllerInst && transform.localScale().x == InGameBottomBarController::SPAWN_SCALE) {
        if (!shrinking) shrink = startRoutine(animateDrag());
    } else if (!shrinking) {
        setUniformScale(InGameBottomBarController::DEFAULT_SCALE);
    }
    // Read back at the lift as a sign that a drag took place; the tile's position is not computed
    // from it.
    lastPos = data.position;
}

Vector2 LetterController_3D::boardPointUnder(Vector2 screen) {
    const auto* canvas = platform::ui::Canvas::rootOf(gameObject());
    const auto* camera = platform::physics::OrthographicCamera::main(engine());
    // On a canvas that is not in world space, screen points serve as positions directly. The same
    // fallback covers a missing canvas or camera.
    if (!canvas || !canvas->worldSpace || !camera) return screen;
    const Vector3 world = camera->screenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y};
}

void LetterController_3D::moveUnder(Vector2 screen) {
    const Vector2 point = boardPointUnder(screen);
    auto& transform = gameObject().transform();
    transform.setPosition({point.x, point.y, transform.position().z});
}

Routine LetterController_3D::animateDrag() {
    shrinking = true;
    const float from = InGameBottomBarController::SPAWN_SCALE;
    const float to = InGameBottomBarController::DEFAULT_SCALE;
    // t grows by 1 in 0.4 seconds, so after 0.2 seconds the scale is halfway. The loop runs on to
    // 1.1 and the clamp holds the end size meanwhile, so a long frame cannot overshoot it.
    for (float t = 0; t < 1.1f; t += time().deltaTime() / 0.4f) {
        setUniformScale(from + (to - from) * std::min(t, 1.0f));
        co_await nextFrame();
    }
    setUniformScale(to);
    shrinking = false;
}

void LetterController_3D::fixedUpdate() {
    // Applied at each physics step while the tile is not set down. The sphere cast returns all
    // bodies in its path, so neighbouring cells are pushed along +z too, not just the one in the
    // centre.
    if (isDisabledToInteract || !sphereCastAllFlag) return;
    const auto& transform = gameObject().transform();
    const auto hits = platform::physics::PhysicsWorld::of(engine()).sphereCastAll(transform.position(), radiusOfRaycast,
                                                                                  transform.forward(), kCastDistance);
    for (const auto& hit : hits)
        if (hit.rigidbody) hit.rigidbody->addForce({0, 0, forceOfPushingCell}, platform::physics::ForceMode::Force);
}

// --- releasing

void LetterController_3D::onLetter_3D_pointerUp(const PointerEventData& data) {
    if (isDisabledToInteract) return;
    isUnwantedClick = false;
    // A finger that moved between the last drag step and the lift lands where it lifts.
    if (lastPos != Vector2{}) moveUnder(data.position);
    auto& transform = gameObject().transform();
    // The cell is the one straight behind the tile's centre, so the tile has to be under the
    // finger before this cast.
    const auto hit =
        platform::physics::PhysicsWorld::of(engine()).raycast(transform.position(), transform.forward(), kCastDistance);
    GameplayController* controller = GameplayController::Instance.get();
    if (hit && hit->gameObject) {
        lastPos = {};
        // The collider is a child of the cell, so the name and the centre come from its parent. No
        // parent or an unreadable name gives a negative x, which is why cellObject can be used
        // without another check inside the branch.
        const auto* cellObject = hit->gameObject->parent();
        const GridPosition cell = cellObject ? parseCellNameToV2(cellObject->name()) : GridPosition{};
        if (cell.x >= 0 && controller && controller->checkIfPositionIsFree(true, cell)) {
            // World x and y are set first and the local depth last, because setting the world
            // position also rewrites the local one.
            const Vector3 cellWorld = cellObject->transform().position();
            transform.setPosition({cellWorld.x, cellWorld.y, transform.position().z});
            Vector3 local = transform.localPosition();
            local.z = InGameBottomBarController::zLockHeight;
            transform.setLocalPosition(local);
            // A shrink still running would overwrite kSetScale on its next frame.
            stopShrinking();
            setUniformScale(kSetScale);
            controller->setCurrentLockedCharPosAndLetter3DController(cell, _letter, this);
            sphereCastAllFlag = false;
            return;
        }
    }
    returnOrDestroy();
}

// A stopped routine does not reach the line that clears its flag, so the flag is cleared here.
// Left set, it would block later size changes and the next shrink.
void LetterController_3D::stopShrinking() {
    if (!shrinking) return;
    stopRoutine(shrink);
    shrinking = false;
}

void LetterController_3D::returnOrDestroy() {
    if (!LetterControllerInst) {
        // Back at its resting size, not wherever the shrink of its first drag step had got to.
        stopShrinking();
        gameObject().transform().setLocalPosition(startPosOfOpponent_3D_Letter);
        setUniformScale(InGameBottomBarController::SPAWN_SCALE);
        lastPos = {};
        return;
    }
    destroy_3D();
}

// "Grid_Cell_3_7" has 13 characters: the third from the end is '3' and the last is '7', giving (3,
// 7). Row and column must be one digit each. A bare "Grid_Cell_" is turned down by the digit test.
GridPosition LetterController_3D::parseCellNameToV2(std::string_view cellName) {
    if (cellName.find("Grid_Cell_") == std::string_view::npos || cellName.size() < 3) return {};
    const char row = cellName[cellName.size() - 3];
    const char column = cellName[cellName.size() - 1];
    if (row < '0' || row > '9' || column < '0' || column > '9') return {};
    return {static_cast<float>(row - '0'), static_cast<float>(column - '0')};
}

// --- confirming by double tap

void LetterController_3D::onLetter_3D_pointerDown(const PointerEventData&) {
    if (isDisabledToInteract) return;
    isUnwantedClick = true;
    // A drag lifted off the tile gets no tap to end it; left set, it would swallow this press's tap.
    isDragging = false;
}

void LetterController_3D::onLetter_3D_click(const PointerEventData&) {
    if (isDisabledToInteract) return;
    if (isDragging) {
        isDragging = false;
        return;
    }
    // With a gap of 0.8, taps at 10.0, 11.0 and 11.5 go as follows: the first is remembered, the
    // second is too late and becomes the new first, the third comes 0.5 later and confirms.
    const double now = time().realtimeAsDouble();
    if (!isDoubleClickReset) {
        if (now - lastClick <= doubleClickTimeGap) {
            GameplayController* controller = GameplayController::Instance.get();
            // The tutorial runs no countdown, so a timer left over from an earlier match must not hold it.
            const bool outOfTime = GlobalVars::timerChosen != 0 && controller && !controller->isTutorial &&
                                   controller->timerController && controller->timerController->getTimeLeft() < -1;
            // Returns without touching lastClick or the reset flag, so another tap within the same
            // gap can still confirm once placing is allowed.
            if (outOfTime || isPuttingDownDisabled) return;
            if (controller) controller->placeLetterWithAnimation();
            disableTutorialAnimation();
            isDoubleClickReset = true;
            return;
        }
        isDoubleClickReset = true;
    }
    lastClick = now;
    isDoubleClickReset = false;
}

// --- placing and locking

bool LetterController_3D::hasAnimatorParameter(std::string_view name) const {
    // True also guarantees that animator is not null, so callers may use it without a check of
    // their own.
    return animator && animator->controller && animator->hasParameter(name);
}

void LetterController_3D::letter_3D_placeAnimationStart() {
    if (!hasAnimatorParameter("isPlaced")) {
        // Without its clip the placing ends on the next frame, so the confirmation still completes.
        startRoutine(finishPlacingNextFrame());
        return;
    }
    animator->setEnabled(true);
    animator->setBool("isPlaced", true);
    animator->setBool("isGoingUp", false);
    animator->setBool("isGoingDown", false);
}

Routine LetterController_3D::finishPlacingNextFrame() {
    // The wait lets the caller that started the placing return before charPosLock runs.
    co_await nextFrame();
    letter_3D_placeAnimationDone();
}

void LetterController_3D::letter_3D_placeAnimationDone() {
    if (GameplayController::Instance) GameplayController::Instance->charPosLock();
    if (hasAnimatorParameter("isPlaced")) animator->setBool("isPlaced", false);
}

// Dropping the reference hands the bar letter back once: a later destroy_3D finds none and does
// not reactivate it again.
void LetterController_3D::lock_3D() {
    if (LetterControllerInst) LetterControllerInst->reactivateLetter_2D(false);
    LetterControllerInst.reset();
}

void LetterController_3D::destroy_3D() {
    // A tile set on a cell takes its set letter with it, so nothing can confirm or force-place it later.
    GameplayController* controller = GameplayController::Instance.get();
    if (controller && controller->currentLockedLetterController_3D.get() == this) controller->resetCurrentLockedCharPos();
    if (LetterControllerInst) LetterControllerInst->reactivateLetter_2D(false);
    LetterControllerInst.reset();
    gameObject().destroy();
}

void LetterController_3D::enableTutorialAnimation() {
    if (tutorialAnimator && GlobalVars::areInstructionsActived) tutorialAnimator->setActive(true);
}

void LetterController_3D::disableTutorialAnimation() {
    if (tutorialAnimator) tutorialAnimator->setActive(false);
}

// --- the jump of a found word

void LetterController_3D::up() {
    if (!hasAnimatorParameter("isGoingUp")) return;
    // Still going up means a second word jumps with this tile before the first jump has come down.
    // The animator is forced to the lowered state, then enabled again below for a fresh rise.
    if (animator->getBool("isGoingUp")) {
        Log::info("letter jump restarted before it came down");
        animator->setEnabled(false);
        animator->setBool("isGoingUp", false);
        animator->setBool("isGoingDown", false);
        animator->play("Letter3D_Down");
        isAnimationReset = true;
    }
    animator->setEnabled(true);
    animator->setBool("isGoingUp", true);
    animator->setBool("isGoingDown", false);
}

void LetterController_3D::down() {
    // Skips the call that belongs to the interrupted jump. For up, up, down, down, the first down
    // is used up here and the second one lowers the tile.
    if (isAnimationReset) {
        isAnimationReset = false;
        return;
    }
    if (!hasAnimatorParameter("isGoingDown")) return;
    animator->setBool("isGoingUp", false);
    animator->setBool("isGoingDown", true);
}

// --- spins

char16_t LetterController_3D::randomLetter() {
    const std::u16string_view alphabet = GlobalVars::getLanguageArray();
    if (alphabet.empty()) return u'?';
    return alphabet[static_cast<size_t>(showRandom.range(0, static_cast<int>(alphabet.size())))];
}

void LetterController_3D::randomiseSpinningLetters() {
    for (const auto& text : spinningLetters) {
        if (!text) continue;
        text->text = std::u16string(1, platform::engine::toUpperChar(randomLetter()));
        text->gameObject().setActive(true);
    }
}

Routine LetterController_3D::turnTo(Vector3 euler, float seconds) {
    auto& transform = gameObject().transform();
    const Quaternion from = transform.localRotation();
    const Quaternion to = Quaternion::fromEuler(euler);
    // Progress is elapsed time over seconds, clamped to 1, so a frame ending at 0.12 of a 0.1
    // second turn stops at the target. With zero seconds the loop and its division are skipped and
    // the rotation is set directly.
    for (float elapsed = 0; elapsed < seconds;) {
        co_await nextFrame();
        elapsed += time().deltaTime();
        transform.setLocalRotation(Quaternion::slerp(from, to, std::min(elapsed / seconds, 1.0f)));
    }
    transform.setLocalRotation(to);
}

// Five turns and the return to zero take 0.1 seconds each, about 0.6 in all. The targets add up,
// (100, 185, 62) then (200, 370, 124) and so on; the spinning letters are hidden once the tile
// faces front.
Routine LetterController_3D::spin() {
    Vector3 target;
    for (int step = 0; step < 5; ++step) {
        target += kSpinStep;
        co_await turnTo(target, 0.1f);
    }
    co_await turnTo(Vector3{}, 0.1f);
    for (const auto& text : spinningLetters)
        if (text) text->gameObject().setActive(false);
}

Routine LetterController_3D::spinUntilDestroy() {
    Vector3 target;
    for (;;) {
        for (int k = 1; k <= 5; ++k) {
            // Turns grow within a round: after (100, 185, 62), the second adds twice the step,
            // giving (300, 555, 186), kept as (300, 195, 186). Five turns of 0.06 seconds pass
            // before new letters are drawn, and the loop has no exit of its own.
            target += kSpinStep * static_cast<float>(k);
            // Kept small: the same turn, without the angles growing for as long as the opponent thinks.
            target = {std::fmod(target.x, 360.0f), std::fmod(target.y, 360.0f), std::fmod(target.z, 360.0f)};
            co_await turnTo(target, 0.06f);
        }
        randomiseSpinningLetters();
    }
}

}  // namespace tallowmir
