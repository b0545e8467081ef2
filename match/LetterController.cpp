/*
 * Runs one letter of the bar: a press starts a scroll, and a drag far enough upwards turns the
 * letter into a tile on the board. From then on is_3D sends the same finger's drags and release to
 * the tile, until reactivateLetter_2D gives the bar letter back. The bar remembers which letter is
 * out, so pulling another one first returns the former. For the tutorial, a routine also keeps the
 * bar's arrows pointing towards this letter.
 */
#include "match/LetterController.h"

#include "customisation/BoardUIVisualData.h"
#include "match/GameplayController.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController_3D.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/physics/OrthographicCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Routine;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::ui::PointerEventData;

void LetterController::registerType(platform::engine::ComponentRegistry& registry) {
    using platform::ui::pointerMethod;
    registry.add<LetterController>("LetterController")
        .field("letterObject", &LetterController::letterObject)
        .field("letterText", &LetterController::letterText)
        .field("tutorialHand", &LetterController::tutorialHand)
        .method("onLetterDown", pointerMethod<LetterController>(&LetterController::onLetterDown))
        .method("onLetterDrag", pointerMethod<LetterController>(&LetterController::onLetterDrag))
        .method("onLetterUp", pointerMethod<LetterController>(&LetterController::onLetterUp));
}

void LetterController::awake() { measurePullThreshold(); }

// Half the letter's height, in the screen pixels the pointer reports. The scale factor counts reference
// units per screen pixel (the tile's drag multiplies by it), so pixels are units divided by it; measured again
// at each press, as the window may have changed size since.
void LetterController::measurePullThreshold() {
    const auto* rect = platform::ui::RectTransform::of(gameObject());
    const float unitsPerPixel = GlobalVars::UIScale_factor_height;
    // A letter 200 units high at a factor of 2 gives 200 * 0.5 / 2 = 50 pixels. Without a rect, or
    // with a factor of 0 or less, the earlier threshold stays, which also avoids dividing by zero.
    if (rect && unitsPerPixel > 0) dragLetterToCreate3D_Y = rect->rect().height() * 0.5f / unitsPerPixel;
}

void LetterController::setLetterInstance(InGameBottomBarController* bc, int index) {
    bottomController = bc;
    letterIndex = index;
    setText();
}

void LetterController::setText() {
    const std::u16string_view alphabet = GlobalVars::getLanguageArray();
    // An index outside the alphabet leaves the text alone, as it may not fit a shorter alphabet.
    if (!letterText || letterIndex < 0 || letterIndex >= static_cast<int>(alphabet.size())) return;
    letterText->text = std::u16string(1, platform::engine::toUpperChar(alphabet[static_cast<size_t>(letterIndex)]));
    if (const std::string font = BoardUIVisualData::equipedFontName(); !font.empty()) letterText->font = font;
}

// --- touches

void LetterController::onLetterDown(const PointerEventData& data) {
    if (bottomController) bottomController->onPointerDownOnLetterObject(data);
    measurePullThreshold();
    // Serves twice: the pull is measured from here, and the new tile receives it as the start of
    // its drag.
    startPosition = data.position;
}

void LetterController::onLetterDrag(const PointerEventData& data) {
    // After a time-out the rest of this touch does nothing, not even scroll, until onLetterUp
    // clears the flag.
    if (isPunished) return;
    if (is_3D) {
        if (letterController_3D_Inst) letterController_3D_Inst->onLetter_3D_drag(data);
        return;
    }
    if (bottomController) bottomController->onLetterObjectDrag(data);
    // Only upward movement counts. Pressed at y = 100 with a threshold of 50, the letter still
    // scrolls the bar at 150 and comes out just above that.
    if (data.position.y <= startPosition.y + dragLetterToCreate3D_Y) return;

    // The former letter has to go back before the new tile is made: reactivateLetter_2D clears the
    // bar's active letter and the game's dragged tile, and would wipe the new links if it ran
    // later.
    if (bottomController && bottomController->activeLetterController &&
        bottomController->activeLetterController.get() != this) {
        LetterController* other = bottomController->activeLetterController.get();
        if (other->letterController_3D_Inst)
            other->letterController_3D_Inst->destroy_3D();
        else
            other->reactivateLetter_2D(false);
    }
    is_3D = true;
    spawn_3D_letterAndSetItUp(startPosition, data.position);
    if (letterText) letterText->setEnabled(false);
    if (letterObject) letterObject->setActive(false);
}

void LetterController::onLetterUp(const PointerEventData& data) {
    if (is_3D) {
        if (letterController_3D_Inst) letterController_3D_Inst->onLetter_3D_pointerUp(data);
    } else if (bottomController) {
        bottomController->onPointerUpOnLetterObject(data);
    }
    // Cleared at each release, so the penalty lasts for one touch.
    isPunished = false;
}

// --- the tile

void LetterController::spawn_3D_letterAndSetItUp(Vector2 startPos, Vector2 currentPos) {
    const float scale = InGameBottomBarController::SPAWN_SCALE;
    // Created under this letter so that it starts at the letter's place on the screen, which
    // placeOnBoard reads before moving it to the board.
    GameObject* created = engine().instantiate("Prefabs/InGame/Letter_3D", &gameObject(),
                                               {0, 0, InGameBottomBarController::zSpawnHeight}, {scale, scale, scale});
    auto* tile = created ? created->getComponent<LetterController_3D>() : nullptr;
    if (!tile) {
        Log::error("Prefabs/InGame/Letter_3D has no LetterController_3D on its root");
        if (created) created->destroy();
        reactivateLetter_2D(false);
        return;
    }
    _3D_letter = created;
    letterController_3D_Inst = tile;
    // These two links let timeIsUp find a tile that is still being dragged and give its bar letter
    // back.
    if (GameplayController::Instance) {
        GameplayController::Instance->instantiated3dLetterFromDrag = tile;
        GameplayController::Instance->letterControllerForDragged3d = this;
    }
    if (bottomController && bottomController->board) placeOnBoard(*created, *bottomController->board);
    // Taken from the shown text, so it is upper case when setText wrote it; a letter without text
    // gives a question mark.
    const char16_t letter = letterText && !letterText->text.empty() ? letterText->text[0] : u'?';
    tile->setup_3D_letter(letter, this, startPos, currentPos);
    if (bottomController) bottomController->activeLetterController = this;
}

// Moves the new tile from this letter to the board, over the same point of the screen. The bar is a screen
// canvas (its world is screen pixels) while the board may stand in the world seen through the camera.
void LetterController::placeOnBoard(GameObject& tile, GameObject& board) {
    // Read before the tile changes parent, since its position no longer tells the screen point
    // afterwards.
    const Vector3 onScreen = tile.transform().position();
    Vector3 world = onScreen;
    const auto* canvas = platform::ui::Canvas::rootOf(board);
    const auto* camera = platform::physics::OrthographicCamera::main(engine());
    if (canvas && canvas->worldSpace && camera) world = camera->screenToWorldPoint({onScreen.x, onScreen.y, 0});
    tile.setParent(&board, false);
    // Read again under the new parent so that just x and y are replaced and the tile keeps its
    // depth there.
    Vector3 placed = tile.transform().position();
    placed.x = world.x;
    placed.y = world.y;
    tile.transform().setPosition(placed);
}

// Drops the links to the tile but does not destroy it, so whoever calls this has to remove the
// tile. Pass true while the finger is still down, to stop the same touch from pulling the letter
// out again.
void LetterController::reactivateLetter_2D(bool isPunish) {
    if (letterObject) letterObject->setActive(true);
    if (letterText) letterText->setEnabled(true);
    is_3D = false;
    if (bottomController) bottomController->activeLetterController.reset();
    _3D_letter.reset();
    letterController_3D_Inst.reset();
    if (GameplayController::Instance) GameplayController::Instance->instantiated3dLetterFromDrag.reset();
    isPunished = isPunish;
}

// --- the tutorial's pointer

void LetterController::activateTutorial() {
    if (tutorialHand) tutorialHand->setActive(true);
    // Set before the routine starts, because its loop ends as soon as the flag is false.
    showArrows = true;
    startRoutine(pointArrows());
}

void LetterController::disableTutorial() {
    if (tutorialHand) tutorialHand->setActive(false);
    showArrows = false;
    if (bottomController) bottomController->showArrows(false, false);
}

// The arrows point at this letter while the bar has scrolled it out of view.
Routine LetterController::pointArrows() {
    while (showArrows) {
        co_await endOfFrame();
        // Tested again after the wait: disableTutorial may have run in the meantime, and the
        // arrows it hid would otherwise come back.
        if (!showArrows || !bottomController) break;
        const auto* rect = platform::ui::RectTransform::of(gameObject());
        const auto view = bottomController->visibleArea();
        // With no area to compare against, the arrows stay as they are and the next frame tries
        // again.
        if (!rect || !view) continue;
        const float x = rect->worldCenter().x;
        // For a view from x = 100 to 700, a letter centred at 60 lights the left arrow, one at 750
        // the right, and one at 400 neither.
        bottomController->showArrows(x < view->min.x, x > view->max().x);
    }
}

}  // namespace tallowmir
