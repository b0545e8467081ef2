#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Text;
struct PointerEventData;
}  // namespace platform::ui

namespace tallowmir {

class InGameBottomBarController;
class LetterController_3D;

// One letter of the letter bar. Dragged sideways it scrolls the bar; pulled upward by half its height it
// turns into a 3D tile that the same finger goes on dragging over the board. The letter stays in the bar and
// can be chosen again once its tile is gone or locked.
class LetterController : public platform::engine::Behaviour {
public:
    // --- scene data
    // The visible letter; hidden while its tile is out. The touches are taken by this letter's own object,
    // so the finger keeps its tile after the letter is hidden.
    platform::engine::Ref<platform::engine::GameObject> letterObject;
    platform::engine::Ref<platform::ui::Text> letterText;
    platform::engine::Ref<platform::engine::GameObject> tutorialHand;

    // --- state
    platform::engine::Ref<InGameBottomBarController> bottomController;
    int letterIndex = 0;
    platform::engine::Vector2 startPosition;
    bool is_3D = false;
    float dragLetterToCreate3D_Y = 90;
    platform::engine::Ref<platform::engine::GameObject> _3D_letter;
    platform::engine::Ref<LetterController_3D> letterController_3D_Inst;
    // The finger's dragging is ignored until it is lifted.
    bool isPunished = false;
    bool showArrows = false;

    static void registerType(platform::engine::ComponentRegistry& registry);

    void awake() override;

    void onLetterDown(const platform::ui::PointerEventData& data);
    void onLetterDrag(const platform::ui::PointerEventData& data);
    void onLetterUp(const platform::ui::PointerEventData& data);

    void setLetterInstance(InGameBottomBarController* bc, int index);
    void setText();
    void spawn_3D_letterAndSetItUp(platform::engine::Vector2 startPos, platform::engine::Vector2 currentPos);
    // Brings the bar letter back after its tile is gone.
    void reactivateLetter_2D(bool isPunish);

    void activateTutorial();
    void disableTutorial();

private:
    void measurePullThreshold();
    void placeOnBoard(platform::engine::GameObject& tile, platform::engine::GameObject& board);
    platform::engine::Routine pointArrows();
};

}  // namespace tallowmir
