#include "match/LetterController.h"

#include "match/GameplayController.h"

namespace tallowmir {

void LetterController::reactivateLetter_2D(bool isPunish) {
    if (letterObject) letterObject->setActive(true);
    is_3D = false;
    if (GameplayController::Instance) GameplayController::Instance->instantiated3dLetterFromDrag.reset();
    isPunished = isPunish;
}

}  // namespace tallowmir
