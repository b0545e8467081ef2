/*
 * Shows a granted coin amount and then closes itself. awake() keeps the object across scene loads
 * and gives the helper its way back to this controller, so the end of the animation reaches
 * destroy(). destroy() fades the canvas group to zero and removes the object when the fade is
 * over.
 */
#include "menu/GetCoinsPopUpController.h"

#include "menu/GetCoinsAnimationHelper.h"

#include <string>

#include "frontend/FadeAlphaCanvasGroup.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace tallowmir {

void GetCoinsPopUpController::awake() {
    engine().dontDestroyOnLoad(gameObject());
    if (helper) helper->registerController(this);
}

void GetCoinsPopUpController::setupAmount(int amount) {
    if (rewardAmount) rewardAmount->text = u"+" + platform::engine::fromUtf8(std::to_string(amount));
}

void GetCoinsPopUpController::destroy() {
    // A second request during the fade is ignored; without the flag it would start another fade
    // with its own removal at the end.
    if (closing) return;
    closing = true;
    platform::engine::Ref<GetCoinsPopUpController> self = this;
    auto* group = gameObject().getComponent<platform::ui::CanvasGroup>();
    // With no group there is nothing to fade, so the object goes at once.
    if (!group) {
        gameObject().destroy();
        return;
    }
    startRoutine(FadeAlphaCanvasGroup::alphaFadeToWithCallBack(group, 0, kFadeTime, [self] {
        if (self) self->gameObject().destroy();
    }));
}

void GetCoinsPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<GetCoinsPopUpController>("GetCoinsPopUpController")
        .field("rewardAmount", &GetCoinsPopUpController::rewardAmount)
        .field("helper", &GetCoinsPopUpController::helper)
        .method("destroy", &GetCoinsPopUpController::destroy);
}

}  // namespace tallowmir
