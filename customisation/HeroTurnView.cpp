/*
 * Swaps the hero's front and back objects by the way the model faces, worked out afresh from the
 * rotation on every lateUpdate.
 */
#include "customisation/HeroTurnView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace tallowmir {

using platform::engine::Vector3;

void HeroTurnView::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<HeroTurnView>("HeroTurnView").field("front", &HeroTurnView::front).field("back", &HeroTurnView::back);
}

// Unturned, the front vector has z = -1 and the answer is false; half a turn about y makes it +1,
// so true. Exactly edge-on gives 0, which still counts as facing the viewer.
bool HeroTurnView::isTurnedAway() const {
    // Upright, the model faces the viewer, who looks along +z.
    return (transform().rotation() * Vector3(0, 0, -1)).z > 0;
}

void HeroTurnView::lateUpdate() {
    const bool away = isTurnedAway();
    // setActive is called just when the state must change: a front whose activeSelf equals away is
    // in the wrong state.
    if (front && front->activeSelf() == away) front->setActive(!away);
    if (back && back->activeSelf() != away) back->setActive(away);
}

}  // namespace tallowmir
