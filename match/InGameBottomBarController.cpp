/*
 * Fills the letter bar from a template, slides it in and out, and passes letter touches on to the
 * scroll view. At creation it makes one bar letter for each character of the language's alphabet
 * and copies the scene's depths and scales into statics, which tile code reads without a reference
 * to a bar. Showing and hiding share one slide, and a new slide cancels the running one. The lock
 * is separate: it is just the active state of the blocker object.
 */
#include "match/InGameBottomBarController.h"

#include <algorithm>

#include "match/LetterController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Routine;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::ui::PointerEventData;
using platform::ui::RectTransform;

void InGameBottomBarController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<InGameBottomBarController>("InGameBottomBarController")
        .field("LettersHolderInst", &InGameBottomBarController::LettersHolderInst)
        .field("letterPrefab", &InGameBottomBarController::letterPrefab)
        .field("board", &InGameBottomBarController::board)
        .field("noTouchZone", &InGameBottomBarController::noTouchZone)
        .field("scrollView", &InGameBottomBarController::scrollView)
        .field("leftArrow", &InGameBottomBarController::leftArrow)
        .field("rightArrow", &InGameBottomBarController::rightArrow)
        .field("showPosition", &InGameBottomBarController::showPosition)
        .field("hidePosition", &InGameBottomBarController::hidePosition)
        .field("spawnHeight", &InGameBottomBarController::spawnHeight)
        .field("dragHeight", &InGameBottomBarController::dragHeight)
        .field("lockHeight", &InGameBottomBarController::lockHeight)
        .field("spawnScale", &InGameBottomBarController::spawnScale)
        .field("defaultScale", &InGameBottomBarController::defaultScale)
        .method("showLetterBar", &InGameBottomBarController::showLetterBar)
        .method("hideLetterBar", &InGameBottomBarController::hideLetterBar)
        .method("lockLetters", &InGameBottomBarController::lockLetters);
}

void InGameBottomBarController::awake() {
    createLetters();
    // The statics are shared by all bars, so the last one to awake decides them. Until then the
    // header's defaults apply.
    zSpawnHeight = spawnHeight;
    zDragHeight = dragHeight;
    zLockHeight = lockHeight;
    SPAWN_SCALE = spawnScale;
    DEFAULT_SCALE = defaultScale;
}

void InGameBottomBarController::createLetters() {
    // Without a template the bar stays empty, but awake still goes on to copy the depths and
    // scales.
    if (letterPrefab.empty()) return;
    GameObject* holder = LettersHolderInst ? LettersHolderInst.get() : &gameObject();
    const std::u16string_view alphabet = GlobalVars::getLanguageArray();
    for (int i = 0; i < static_cast<int>(alphabet.size()); ++i) {
        GameObject* created = engine().instantiate(letterPrefab, holder, Vector3::zero(), Vector3::one());
        auto* letter = created ? created->getComponent<LetterController>() : nullptr;
        // The template would fail in the same way for every letter, so the loop stops at the first
        // failure and removes the object it has just made.
        if (!letter) {
            Log::error("the letter bar's template " + letterPrefab.path + " has no LetterController on its root");
            if (created) created->destroy();
            return;
        }
        // Named by their letter, so each one can be found by its path.
        created->setName(created->name() + "_" + platform::engine::toUtf8(std::u16string(
                                                      1, platform::engine::toUpperChar(alphabet[static_cast<size_t>(i)]))));
        // The letter keeps the index and looks its text up in the same alphabet: for "abc", index
        // 1 shows "B" and the object's name ends in "_B".
        letter->setLetterInstance(this, i);
        letters.emplace_back(letter);
    }
}

// --- sliding

void InGameBottomBarController::showLetterBar() {
    // Showing the bar also unlocks it, before the slide starts; hiding leaves the lock as it is.
    if (noTouchZone) noTouchZone->setActive(false);
    slide(showPosition, true);
}

void InGameBottomBarController::hideLetterBar() { slide(hidePosition, false); }

void InGameBottomBarController::lockLetters() {
    if (noTouchZone) noTouchZone->setActive(true);
}

// A bar without a blocker object reports itself as unlocked, even after lockLetters.
bool InGameBottomBarController::isLocked() const { return noTouchZone && noTouchZone->activeSelf(); }

void InGameBottomBarController::slide(Vector3 target, bool in) {
    // Changes at once, so isShown tells where the bar is heading and not whether it has arrived.
    shown = in;
    // This ends every routine of this component, not just a slide, so another routine started here
    // would be cut off too.
    stopAllRoutines();
    // An inactive object cannot play the slide, so the bar is put straight at its target.
    if (!gameObject().activeInHierarchy()) {
        if (auto* rect = RectTransform::of(gameObject())) rect->setAnchoredPosition({target.x, target.y});
        return;
    }
    startRoutine(slideRoutine(target, in));
}

// A new slide replaces a running one and starts from wherever the bar stands.
Routine InGameBottomBarController::slideRoutine(Vector3 target, bool in) {
    RectTransform* rect = RectTransform::of(gameObject());
    if (!rect) co_return;
    const Vector2 from = rect->anchoredPosition();
    const Vector2 to{target.x, target.y};
    const float height = rect->rect().height();
    float t = 0;
    // Ends at the target also when the scene puts it short of the edge the bar slides past.
    auto moving = [&] {
        const float y = rect->anchoredPosition().y;
        // Sliding in stops within one unit of y = 0, sliding out within one unit of the bar's own
        // height below it. With a height of 300 and a target of -400, the loop ends once y is -299
        // or lower, and the last line then jumps to -400.
        return t < 1 && (in ? y + 1 < 0 : y - 1 > -height);
    };
    while (moving()) {
        // A full slide takes a quarter of a second: frames of 0.05 s add 0.2 each, so t reaches 1
        // after five. The cap keeps a long frame from overshooting the target.
        t = std::min(t + 4 * time().deltaTime(), 1.0f);
        rect->setAnchoredPosition(Vector2::lerp(from, to, t));
        co_await nextFrame();
    }
    rect->setAnchoredPosition(to);
}

// --- touches handed to the scroll view

platform::ui::ScrollRect* InGameBottomBarController::scroll() const {
    // The reference set in the scene wins; otherwise the children are searched on each call, since
    // the result is not stored.
    if (scrollView) return scrollView.get();
    return gameObject().getComponentInChildren<platform::ui::ScrollRect>();
}

void InGameBottomBarController::onPointerDownOnLetterObject(const PointerEventData& data) {
    // The scroll drag begins at the press itself, so the drag events that follow have a start to
    // measure from.
    if (auto* view = scroll()) {
        // The scroll view gets a copy, so nothing it does to the event reaches the caller's data.
        PointerEventData copy = data;
        view->onBeginDrag(copy);
    }
}

void InGameBottomBarController::onLetterObjectDrag(const PointerEventData& data) {
    if (auto* view = scroll()) {
        PointerEventData copy = data;
        view->onDrag(copy);
    }
}

void InGameBottomBarController::onPointerUpOnLetterObject(const PointerEventData& data) {
    if (auto* view = scroll()) {
        PointerEventData copy = data;
        view->onEndDrag(copy);
    }
}

// --- the tutorial's arrows

void InGameBottomBarController::showArrows(bool left, bool right) {
    if (leftArrow) leftArrow->setActive(left);
    if (rightArrow) rightArrow->setActive(right);
}

std::optional<platform::ui::Rect> InGameBottomBarController::visibleArea() const {
    const platform::ui::ScrollRect* view = scroll();
    // The viewport is preferred because it is what clips the letters; without one the scroll
    // view's own area serves, and without a scroll view the bar's.
    const GameObject* area = view ? (view->viewport ? &view->viewport->gameObject() : &view->gameObject()) : &gameObject();
    if (const auto* rect = RectTransform::of(*area)) return rect->worldRect();
    return std::nullopt;
}

}  // namespace tallowmir
