/*
 * Passes loading and saving on to GlobalVars and keeps no state itself; start and the bound
 * loadGameData run the same load.
 */
#include "startup/LoadAndSaveGameData.h"

#include "platform/engine/ComponentRegistry.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

void LoadAndSaveGameData::start() { GlobalVars::LoadGameData(); }

void LoadAndSaveGameData::loadGameData() { GlobalVars::LoadGameData(); }

void LoadAndSaveGameData::saveGameData() { GlobalVars::SaveGameData(); }

// Scene data binds by these strings, so they must stay as they are, including the one for the
// empty deleteGameData.
void LoadAndSaveGameData::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LoadAndSaveGameData>("LoadAndSaveGameData")
        .method("loadGameData", &LoadAndSaveGameData::loadGameData)
        .method("saveGameData", &LoadAndSaveGameData::saveGameData)
        .method("deleteGameData", &LoadAndSaveGameData::deleteGameData);
}

}  // namespace tallowmir
