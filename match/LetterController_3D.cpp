#include "match/LetterController_3D.h"

#include "match/GameplayController.h"
#include "match/LetterController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void LetterController_3D::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LetterController_3D>("LetterController_3D")
        .field("Text3D", &LetterController_3D::Text3D)
        .field("animator", &LetterController_3D::animator)
        .field("tutorialAnimator", &LetterController_3D::tutorialAnimator)
        .method("letter_3D_placeAnimationDone", &LetterController_3D::letter_3D_placeAnimationDone);
}

void LetterController_3D::showLetter(char16_t letter) {
    if (Text3D) Text3D->text = std::u16string(1, letter);
}

void LetterController_3D::setup_3D_letter(char16_t letter) {
    _letter = letter;
    showLetter(platform::engine::toUpperChar(letter));
}

void LetterController_3D::setupOpponent_3D_letter(char16_t letter) {
    _letter = letter;
    showLetter(letter);
}

void LetterController_3D::setupSpinningInactiveLetter() {
    isDisabledToInteract = true;
    const std::u16string_view alphabet = GlobalVars::getLanguageArray();
    if (!alphabet.empty()) showLetter(platform::engine::toUpperChar(alphabet[0]));
}

void LetterController_3D::letter_3D_placeAnimationStart() {
    if (animator && animator->controller && animator->hasParameter("isPlaced")) {
        animator->setEnabled(true);
        animator->setBool("isPlaced", true);
        animator->setBool("isGoingUp", false);
        animator->setBool("isGoingDown", false);
        return;
    }
    startRoutine(finishPlacingNextFrame());
}

platform::engine::Routine LetterController_3D::finishPlacingNextFrame() {
    co_await nextFrame();
    letter_3D_placeAnimationDone();
}

void LetterController_3D::letter_3D_placeAnimationDone() {
    if (GameplayController::Instance) GameplayController::Instance->charPosLock();
    if (animator && animator->controller && animator->hasParameter("isPlaced")) animator->setBool("isPlaced", false);
}

void LetterController_3D::lock_3D() {
    if (LetterControllerInst) LetterControllerInst->reactivateLetter_2D(false);
    LetterControllerInst.reset();
}

void LetterController_3D::destroy_3D() {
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

void LetterController_3D::up() { ++jumpsUp; }

void LetterController_3D::down() { ++jumpsDown; }

}  // namespace tallowmir
