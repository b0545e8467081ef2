#pragma once

// MINIMAL: only what the match controller calls, until the letter bar itself is built (the letters, the
// sliding and the scroll hand-over belong there). Shows and hides at once.

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace tallowmir {

class LetterController;

class InGameBottomBarController : public platform::engine::Behaviour {
public:
    // Local depths and uniform scales of every tile on the board, copied from the scene settings.
    static inline float zSpawnHeight = -1500;
    static inline float zDragHeight = -500;
    static inline float zLockHeight = -180;
    static inline float SPAWN_SCALE = 270;
    static inline float DEFAULT_SCALE = 180;

    platform::engine::Ref<platform::engine::GameObject> board;
    platform::engine::Ref<platform::engine::GameObject> noTouchZone;
    platform::engine::Ref<LetterController> activeLetterController;
    platform::engine::Vector3 showPosition;
    platform::engine::Vector3 hidePosition{0, -400, 0};
    float spawnHeight = -1500;
    float dragHeight = -500;
    float lockHeight = -180;
    float spawnScale = 270;
    float defaultScale = 180;

    void awake() override {
        zSpawnHeight = spawnHeight;
        zDragHeight = dragHeight;
        zLockHeight = lockHeight;
        SPAWN_SCALE = spawnScale;
        DEFAULT_SCALE = defaultScale;
    }

    void showLetterBar() {
        if (noTouchZone) noTouchZone->setActive(false);
        moveTo(showPosition);
        shown = true;
    }
    void hideLetterBar() {
        moveTo(hidePosition);
        shown = false;
    }
    void lockLetters() {
        if (noTouchZone) noTouchZone->setActive(true);
    }
    bool isShown() const { return shown; }
    bool isLocked() const { return noTouchZone && noTouchZone->activeSelf(); }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<InGameBottomBarController>("InGameBottomBarController")
            .field("board", &InGameBottomBarController::board)
            .field("noTouchZone", &InGameBottomBarController::noTouchZone)
            .field("showPosition", &InGameBottomBarController::showPosition)
            .field("hidePosition", &InGameBottomBarController::hidePosition)
            .field("spawnHeight", &InGameBottomBarController::spawnHeight)
            .field("dragHeight", &InGameBottomBarController::dragHeight)
            .field("lockHeight", &InGameBottomBarController::lockHeight)
            .field("spawnScale", &InGameBottomBarController::spawnScale)
            .field("defaultScale", &InGameBottomBarController::defaultScale);
    }

private:
    void moveTo(platform::engine::Vector3 position) {
        if (auto* rect = platform::ui::RectTransform::of(gameObject())) rect->setAnchoredPosition({position.x, position.y});
    }

    bool shown = true;
};

}  // namespace tallowmir
