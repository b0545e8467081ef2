#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
class GameObject;
}

namespace tallowmir {

class FriendPlateController;

// The friends page of the main menu: one plate per friend, the online ones first, each with its picture
// downloaded from the address the friends list gives.
class FriendsController : public platform::engine::Behaviour {
public:
    static constexpr const char* kPlatePrefix = "Friends_Plate";

    platform::engine::Ref<platform::engine::GameObject> contentObject;
    platform::engine::Template friendPrefab;
    // Shown while the page has no friend to list.
    platform::engine::Ref<platform::engine::GameObject> emptyState;
    std::vector<std::u16string> friendsName;
    std::vector<std::u16string> friendsURLs;
    std::vector<int> friendStatus;
    std::vector<std::u16string> friendIds;
    platform::engine::Template friendInvitePopUpPrefab;
    platform::engine::Ref<platform::engine::GameObject> friendInviteInstance;

    void awake() override;
    void onDestroy() override;

    void populateFriends(const std::vector<std::u16string>& names, const std::vector<int>& statuses,
                         const std::vector<std::u16string>& urls, const std::vector<std::u16string>& ids);
    void updateContentObject();
    // The inviting click of an online friend's plate.
    void addListenerToButton(FriendPlateController& plate, const std::u16string& name);
    void setFriendImage(FriendPlateController& plate, const std::u16string& url);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void addPlate(size_t index, bool isOnline);
    void invite(const std::u16string& name);
    // Raised by every repopulation, so that downloads of an earlier list land nowhere.
    int downloadRound = 0;
};

}  // namespace tallowmir
