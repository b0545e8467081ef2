#pragma once

#include <string_view>
#include <vector>

#include "match/GridPosition.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SeededRandom.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::anim {
class Animator;
}
namespace platform::ui {
class Image;
class TextMesh;
struct PointerEventData;
}  // namespace platform::ui

namespace tallowmir {

class LetterController;

// A letter tile over the 3D board: a letter dragged out of the letter bar, the opponent's letter, the
// placeholder that spins while the opponent thinks, or the tile of a forced placement. Dragged, it pushes the
// spring-mounted cells under it; released over a free cell it is set there, and a double tap confirms it.
// Depths are local to the board, greater is nearer the board (the camera looks along +z).
class LetterController_3D : public platform::engine::Behaviour {
public:
    // --- scene data
    platform::engine::Ref<platform::ui::TextMesh> Text3D;
    platform::engine::Ref<platform::ui::Image> dragableSurface;
    platform::engine::Ref<platform::anim::Animator> animator;
    platform::engine::Ref<platform::engine::GameObject> tutorialAnimator;
    std::vector<platform::engine::Ref<platform::ui::TextMesh>> spinningLetters;
    float doubleClickTimeGap = 0.8f;
    float radiusOfRaycast = 2;
    float forceOfPushingCell = 100;

    // --- state
    platform::engine::Ref<LetterController> LetterControllerInst;
    char16_t _letter = 0;
    // The pointer position of the previous drag step; (0, 0) means none: the tile is not being dragged.
    platform::engine::Vector2 lastPos;
    platform::engine::Vector3 startPosOfOpponent_3D_Letter;
    float zLocalPos = 0;
    // Cleared while the tile is set on a cell, so it stops pushing cells.
    bool sphereCastAllFlag = true;
    bool isAnimationReset = false;
    double lastClick = 0;  // real seconds
    bool isDoubleClickReset = true;
    bool isDragging = false;
    // A press that turns into a drag produces no tap.
    bool isUnwantedClick = false;
    bool isDisabledToInteract = false;
    bool isPuttingDownDisabled = false;

    static void registerType(platform::engine::ComponentRegistry& registry);

    void fixedUpdate() override;

    // --- pointer events of the touch image
    void onLetter_3D_pointerDown(const platform::ui::PointerEventData& data);
    void onLetter_3D_drag(const platform::ui::PointerEventData& data);
    void onLetter_3D_pointerUp(const platform::ui::PointerEventData& data);
    void onLetter_3D_click(const platform::ui::PointerEventData& data);

    // --- set-up
    // A letter dragged out of the bar: startPos is where the press began, currentPos where the finger is.
    void setup_3D_letter(char16_t letter, LetterController* LetterContr, platform::engine::Vector2 startPos,
                         platform::engine::Vector2 currentPos);
    // A forced placement.
    void setup_3D_letter(char16_t letter);
    void setupOpponent_3D_letter(char16_t letter);
    void setupSpinningInactiveLetter();

    // --- called by the match controller, the word jump and the tutorial
    void disableInteraction() { isDisabledToInteract = true; }
    void letter_3D_placeAnimationStart();
    void letter_3D_placeAnimationDone();
    void lock_3D();
    void destroy_3D();
    void enableTutorialAnimation();
    void disableTutorialAnimation();
    void up();
    void down();
    void enablePuttingDown() { isPuttingDownDisabled = false; }
    void disablePuttingDown() { isPuttingDownDisabled = true; }

    // (row, column) of a cell object's name "Grid_Cell_<row>_<column>", else (-1, -1).
    static GridPosition parseCellNameToV2(std::string_view cellName);

    static constexpr float kCastDistance = 100;
    static constexpr float kSetScale = 180;
    static constexpr platform::engine::Vector3 kSpinStep{100, 185, 62};

private:
    void setupCommon(char16_t letter);
    void showLetter(char16_t letter);
    void setUniformScale(float scale);
    bool hasAnimatorParameter(std::string_view name) const;
    void randomiseSpinningLetters();
    void returnOrDestroy();
    // The point of the tile's board under a screen point: the board may stand in the world seen through the
    // camera, while the pointer reports screen points.
    platform::engine::Vector2 boardPointUnder(platform::engine::Vector2 screen);
    void moveUnder(platform::engine::Vector2 screen);
    void stopShrinking();

    platform::engine::Routine finishPlacingNextFrame();
    platform::engine::Routine animateDrag();
    platform::engine::Routine spin();
    platform::engine::Routine spinUntilDestroy();
    platform::engine::Routine turnTo(platform::engine::Vector3 euler, float seconds);

    char16_t randomLetter();

    bool shrinking = false;
    platform::engine::RoutineHandle shrink;
    // The spinning letters are only for show: drawing them from the match's source would shift its draws.
    platform::engine::SeededRandom showRandom;
};

}  // namespace tallowmir
