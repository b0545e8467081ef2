#include "match/LoseScreenPopUpController.h"

#include "match/GameplayController.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void LoseScreenPopUpController::setLoseAmount(int amount, bool fullFiller) {
    loseAmount = amount;
    isFullFiller = fullFiller;
    if (amountText) amountText->text = u"-" + GlobalVars::intToString(amount);
}

void LoseScreenPopUpController::backToMenu() {
    if (GameplayController::Instance) GameplayController::Instance->loadMainMenu();
    gameObject().destroy();
}

}  // namespace tallowmir
