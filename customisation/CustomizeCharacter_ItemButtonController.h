#pragma once

#include <functional>
#include <string>

#include "customisation/HeroAttachableItemsDataClass.h"
#include "customisation/HeroVisualCategoryType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
class GameObject;
}  // namespace platform::engine
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace tallowmir {

// One tile of the hero screen: the item's icon, its price or "Equip" / "Selected", and a marker while the
// preview wears it. Its Button calls onClicked.
//
// Scene-data fields: iconImage (Image), priceText (Text), itemSelected (the marker object).
class CustomizeCharacter_ItemButtonController : public platform::engine::Behaviour {
public:
    static constexpr const char16_t* EQUIP = u"Equip";
    static constexpr const char16_t* SELECTED = u"Selected";

    platform::engine::Ref<platform::ui::Image> iconImage;
    platform::engine::Ref<platform::ui::Text> priceText;
    platform::engine::Ref<platform::engine::GameObject> itemSelected;
    HeroVisualCategoryType categoryType = HeroVisualCategoryType::NONE;
    HeroAttachableItemsDataClass* itemObject = nullptr;
    int itemNumInCategory = 0;

    // Shows the item at the position of the category's list; `worn` is whether the preview wears it.
    void createMe(HeroVisualCategoryType category, int position, bool worn);
    void activateOnClick(std::function<void(HeroAttachableItemsDataClass*, HeroVisualCategoryType)> callback);
    void onClicked();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    std::function<void(HeroAttachableItemsDataClass*, HeroVisualCategoryType)> clicked;
};

}  // namespace tallowmir
