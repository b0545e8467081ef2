#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// One item of the news screen: its picture, and the address a tap opens.
class NewsObjectController : public platform::engine::Behaviour {
public:
    std::string urlToOpen;

    // Shows the picture's sprite in the item's image; the item releases it when it goes.
    void showPicture(const std::string& spriteName);
    // Opens urlToOpen in the browser; an empty address does nothing, and only web addresses are opened.
    void imageClicked();

    void onDestroy() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    std::string ownedSprite;
};

}  // namespace tallowmir
