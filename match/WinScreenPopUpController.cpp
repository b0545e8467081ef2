#include "match/WinScreenPopUpController.h"

#include "match/GameplayController.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void WinScreenPopUpController::setWinAmount(int amount) {
    winAmount = amount;
    if (amountText) amountText->text = u"+" + GlobalVars::intToString(amount);
}

void WinScreenPopUpController::backToMenu() {
    if (GameplayController::Instance) GameplayController::Instance->loadMainMenu();
    gameObject().destroy();
}

}  // namespace tallowmir
