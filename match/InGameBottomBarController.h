#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Rect.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class ScrollRect;
struct PointerEventData;
}  // namespace platform::ui

namespace tallowmir {

class LetterController;

// The letter bar at the bottom of the match screen: every letter of the game alphabet in a sideways scroll
// view, sliding in when the player chooses a letter and out otherwise, and lockable against touches while a
// letter is confirmed. Holds, as scene settings, the depths and scales every tile uses on the board.
class InGameBottomBarController : public platform::engine::Behaviour {
public:
    // Local depths and uniform scales of every tile on the board, copied from the scene settings at creation.
    static inline float zSpawnHeight = -1500;
    static inline float zDragHeight = -500;
    static inline float zLockHeight = -180;
    static inline float SPAWN_SCALE = 270;
    static inline float DEFAULT_SCALE = 180;

    // --- scene data
    platform::engine::Ref<platform::engine::GameObject> LettersHolderInst;
    platform::engine::Template letterPrefab;
    platform::engine::Ref<platform::engine::GameObject> board;
    // Over the bar; swallows touches while shown.
    platform::engine::Ref<platform::engine::GameObject> noTouchZone;
    // The bar's horizontal scroll view (this object's when not set).
    platform::engine::Ref<platform::ui::ScrollRect> scrollView;
    platform::engine::Ref<platform::engine::GameObject> leftArrow;
    platform::engine::Ref<platform::engine::GameObject> rightArrow;
    platform::engine::Vector3 showPosition;
    platform::engine::Vector3 hidePosition{0, -400, 0};
    float spawnHeight = -1500;
    float dragHeight = -500;
    float lockHeight = -180;
    float spawnScale = 270;
    float defaultScale = 180;

    // --- state
    std::vector<platform::engine::Ref<LetterController>> letters;
    platform::engine::Ref<LetterController> activeLetterController;

    static void registerType(platform::engine::ComponentRegistry& registry);

    void awake() override;

    void showLetterBar();
    void hideLetterBar();
    void lockLetters();
    bool isShown() const { return shown; }
    bool isLocked() const;

    // Touches of the bar letters, handed to the scroll view so that the bar scrolls under a sideways drag.
    void onPointerDownOnLetterObject(const platform::ui::PointerEventData& data);
    void onLetterObjectDrag(const platform::ui::PointerEventData& data);
    void onPointerUpOnLetterObject(const platform::ui::PointerEventData& data);

    // The tutorial's arrows at the bar's edges.
    void showArrows(bool left, bool right);
    // The part of the bar the letters show through, in world space.
    std::optional<platform::ui::Rect> visibleArea() const;

private:
    void createLetters();
    platform::ui::ScrollRect* scroll() const;
    void slide(platform::engine::Vector3 target, bool in);
    platform::engine::Routine slideRoutine(platform::engine::Vector3 target, bool in);

    bool shown = true;
};

}  // namespace tallowmir
