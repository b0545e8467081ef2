#pragma once

#include <string>

#include "frontend/NewsGroupGiftTargetActionsList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// A group-gift item, as a layout that places one gets it: its targets' pictures load one after another
// under the holder, and a tap opens the group-gift pop-up. Nothing in the game fills one with data yet.
class NewsGroupGiftTargetController : public platform::engine::Behaviour {
public:
    static constexpr const char* kPopUpTemplate = "Prefabs/NewsGroupTargetPopUp";

    platform::engine::Ref<platform::ui::Image> infoImage;
    NewsGroupGiftTargetActionsList groupGiftTargetsList;
    platform::engine::Template NewsGiftTargetRepresenterPrefab;
    platform::engine::Ref<platform::engine::GameObject> targetsHolder;
    int loadActionNum = 0;
    bool isPlayfabConnected = false;
    bool isPlayfabReady = false;
    bool isEverythingLoaded = false;

    void start() override;
    void update() override;

    void convertData();
    void reloadLeaderboard();
    void onNewsTargetClicked();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void loadTarget();
    void targetArrived(const std::string& bytes);
    platform::engine::Routine waitForBoard();
};

}  // namespace tallowmir
