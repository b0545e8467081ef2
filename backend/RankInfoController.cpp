/*
 * Writes one sentence ending in the rank's name, such as "Hurray! You ranked up to ROOKIE", and
 * does nothing without a text to write to; destroyMe is registered by name, setupPopUp is not.
 */
#include "backend/RankInfoController.h"

#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

void RankInfoController::setupPopUp(bool isRankUp, const RankData& rank) {
    if (!infoText) return;
    infoText->text = (isRankUp ? u"Hurray! You ranked up to " : u"Boo! You ranked down to ") + rank.rankName;
}

void RankInfoController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<RankInfoController>("RankInfoController")
        .field("infoText", &RankInfoController::infoText)
        .method("destroyMe", &RankInfoController::destroyMe);
}

}  // namespace tallowmir
