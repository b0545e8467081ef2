/*
 * Chooses a face sprite and writes it to the face image. changeFace either looks a name up in the
 * catalogue or, for "default", works out whose outfit face to restore and hands it to show.
 * setupYourVarnek goes to show directly with the equipped face. Both check the face image first,
 * because show uses it unchecked.
 */
#include "customisation/VarnekAnimationHelper.h"

#include "customisation/HeroVisualData.h"
#include "customisation/HeroVisualsController.h"
#include "match/GameplayController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"

namespace tallowmir {

using platform::engine::Log;

void VarnekAnimationHelper::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<VarnekAnimationHelper>("VarnekAnimationHelper")
        .field("isPlayer", &VarnekAnimationHelper::isPlayer)
        .field("face", &VarnekAnimationHelper::face)
        .method("changeFace", &VarnekAnimationHelper::changeFace)
        .method("setupYourVarnek", &VarnekAnimationHelper::setupYourVarnek)
        .method("onLaughStarted", &VarnekAnimationHelper::onLaughStarted);
}

// A null item means the catalogue's DEFAULT_FACE; with no catalogue, or no face of that name, the
// current sprite stays.
void VarnekAnimationHelper::show(const HeroAttachableItemsDataClass* item) {
    if (item) {
        face->sprite = item->attachableTexture;
        return;
    }
    if (HeroVisualData* catalogue = HeroVisualData::Instance)
        for (const auto& candidate : catalogue->faces)
            if (candidate.attachableName == HeroVisualData::DEFAULT_FACE) face->sprite = candidate.attachableTexture;
}

void VarnekAnimationHelper::changeFace(const std::string& faceName) {
    if (!face) {
        Log::error("no face attached!!!");
        return;
    }
    HeroVisualData* catalogue = HeroVisualData::Instance;
    // This word is taken before the catalogue search, so a catalogue face with the same name
    // cannot be reached through here.
    if (faceName == "default") {
        const HeroAttachableItemsDataClass* restore = nullptr;
        if (isPlayer) {
            restore = catalogue ? catalogue->getEquipedFace() : nullptr;
        } else if (GameplayController* match = GameplayController::Instance.get()) {
            // If the match, the opponent or its stored face is absent, restore stays null and show
            // falls back to DEFAULT_FACE.
            if (HeroVisualsController* opponent = match->opponentVarnek.get()) restore = opponent->opponentDefaultface;
        }
        show(restore);
        return;
    }
    bool found = false;
    if (catalogue)
        for (const auto& candidate : catalogue->faces)
            if (candidate.attachableName == faceName) {
                face->sprite = candidate.attachableTexture;
                found = true;
            }
    if (!found) Log::error("could not find a face with that name");
}

// Uses the local player's equipped face whatever isPlayer says.
void VarnekAnimationHelper::setupYourVarnek() {
    if (!face) return;
    show(HeroVisualData::Instance ? HeroVisualData::Instance->getEquipedFace() : nullptr);
}

}  // namespace tallowmir
