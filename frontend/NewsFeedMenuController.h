#pragma once

#include <string>

#include "frontend/NewsStructuredList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

class NewsGroupGiftTargetController;

// The news screen: downloads the list for the game and its language, then the items' pictures one after
// another in list order, and shows each as an item under the holder. A list or picture that cannot be read
// ends the loading there with a log line; what is already shown stays.
class NewsFeedMenuController : public platform::engine::Behaviour {
public:
    static constexpr const char* kNoInternetText = "No Internet Connection!";
    static constexpr const char* kAlertTemplate = "Prefabs/AlertMessagePopUp";

    platform::engine::Ref<platform::engine::GameObject> NewsHolderInst;
    platform::engine::Template newsLayoutPrefab;
    platform::engine::Ref<platform::engine::GameObject> loadingCircleInst;
    platform::engine::Ref<platform::ui::Button> closeButton;
    platform::engine::Ref<platform::engine::GameObject> popUpInstance;
    // A group-gift item's template; the list shows none (the picture chain stops at such an item).
    platform::engine::Template NewsGroupTargetPrefab;

    int loadNewsNum = 0;
    NewsStructuredList newsDataList;
    std::string newsData;
    std::string newsActionURL;

    void awake() override;
    void onEnable() override;

    // Fills a group-gift item from the address of the item at loadNewsNum, once per screen.
    void LoadActionData(NewsGroupGiftTargetController& target);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void loadNews();
    void listArrived(const std::string& text);
    void loadPicture();
    void pictureArrived(const std::string& bytes);
    void showLoading(bool shown);

    bool listRequested = false;
    bool actionDataRequested = false;
};

}  // namespace tallowmir
