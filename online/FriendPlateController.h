#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
}
namespace platform::ui {
class Button;
class Image;
class Text;
}

namespace tallowmir {

class PublicCloudDataJsonFormat;

// One friend on the friends page: name, presence, picture and the invite button. A tap on the name or the
// picture opens the friend's statistics.
class FriendPlateController : public platform::engine::Behaviour {
public:
    std::string inactiveButtonSide;
    std::string inactiveButtonFiller;
    std::string activeButtonSide;
    std::string activeButtonFiller;
    platform::engine::Ref<platform::ui::Image> statusIcon;
    std::string statusIconOffline;
    std::string statusIconOnline;
    platform::engine::Ref<platform::ui::Text> playerName;
    platform::engine::Ref<platform::ui::Image> playerImage;
    platform::engine::Ref<platform::ui::Button> inviteButton;
    platform::engine::Ref<platform::ui::Text> inviteButtonText;
    platform::engine::Ref<platform::ui::Image> inviteButtonLeftSide;
    platform::engine::Ref<platform::ui::Image> inviteButtonRightSide;
    platform::engine::Ref<platform::ui::Image> inviteButtonFiller;
    std::u16string _id;
    platform::engine::Template playerStatsPopUpPrefab;
    platform::engine::Template loadingPopUp;

    void setupFriendPlate(bool isOnline, const std::u16string& name, const std::u16string& id);
    void showUserData();
    void showPlayerStats(const PublicCloudDataJsonFormat& data);
    // Shows a downloaded picture; the plate releases it when it goes.
    void showPicture(const std::string& spriteName);

    void onDestroy() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    std::string ownPicture;
};

}  // namespace tallowmir
