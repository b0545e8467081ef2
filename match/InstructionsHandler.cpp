/*
 * Checks the instructions setting once a second and shows or hides a hint object through its
 * alpha. The value read in awake decides once whether the object stays active; later changes touch
 * only the alpha, because the routine needs an active object to keep running.
 */
#include "match/InstructionsHandler.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void InstructionsHandler::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<InstructionsHandler>("InstructionsHandler");
}

void InstructionsHandler::awake() {
    cg = getComponent<platform::ui::CanvasGroup>();
    // Without the alpha group no routine starts, and the hint stays as the scene has it.
    if (!cg) {
        platform::engine::Log::error("InstructionsHandler on " + gameObject().path() + " has no alpha group");
        return;
    }
    lastState = GlobalVars::areInstructionsActived;
    startRoutine(follow());
}

platform::engine::Routine InstructionsHandler::follow() {
    co_await endOfFrame();
    // Deactivating ends this routine, so a hint hidden at the start stays hidden.
    gameObject().setActive(lastState);
    for (;;) {
        co_await waitSeconds(1);
        if (GlobalVars::areInstructionsActived == lastState || !cg) continue;
        lastState = GlobalVars::areInstructionsActived;
        cg->alpha = lastState ? 1.0f : 0.0f;
    }
}

}  // namespace tallowmir
