#pragma once

#include <string>
#include <vector>

#include "customisation/HeroVisualCategoryType.h"
#include "customisation/HeroVisualState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace platform::engine {
class ComponentRegistry;
class GameObject;
}  // namespace platform::engine
namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace tallowmir {

class HeroVisualsController;

// The hero customisation screen: category buttons, the chosen category's tiles, a preview hero and one
// button that reads "NO CHANGES", "EQUIP" or "BUY FOR n COINS". The preview lives only in the screen
// (currentState) and on the preview hero: the catalogue's flags change only when an equip, after a
// confirmed purchase where one is needed, makes the outfit the saved one, so no cloud save can carry a
// previewed item. Hiding the screen drops the preview.
//
// Scene-data fields: customizeItemsHolder (object), itemTemplate, closingItemTemplate, loadingPopUp
// (templates), purchaceButton (Button), purchaceButtonText (Text), varnekController (the preview hero),
// hatsObject, facesObject, bodyObject, shoesObject (the category buttons' Images), activeCategortyImage,
// inactiveCategoryImage (colours of those buttons, "#rrggbb"), buyForText, numberText, coinImage,
// noChanges (objects), tileColumns, tileSize (layout of the tiles).
class CustomizeCharacterMenuController : public platform::engine::Behaviour {
public:
    static constexpr const char16_t* NO_CHANGES = u"NO CHANGES";
    static constexpr const char16_t* EQUIP = u"EQUIP";
    static constexpr const char16_t* BUY_FOR_X_COINS[2] = {u"BUY FOR", u"COINS"};
    static constexpr const char16_t* NOT_ENOUGH_COINS = u"NOT ENOUGH COINS";

    platform::engine::Ref<platform::engine::GameObject> customizeItemsHolder;
    platform::engine::Template itemTemplate;
    platform::engine::Template closingItemTemplate;
    platform::engine::Template loadingPopUp;
    platform::engine::Ref<platform::engine::GameObject> loadingInst;
    HeroVisualCategoryType choosedCategoryType = HeroVisualCategoryType::HEAD;
    HeroVisualState originalState;
    HeroVisualState currentState;
    platform::engine::Ref<platform::ui::Button> purchaceButton;
    platform::engine::Ref<platform::ui::Text> purchaceButtonText;
    platform::engine::Ref<HeroVisualsController> varnekController;
    bool isClosingAvailale = true;
    std::string activeCategortyImage = "#ffe27a";
    std::string inactiveCategoryImage = "#3d6b8c";
    platform::engine::Ref<platform::ui::Image> hatsObject;
    platform::engine::Ref<platform::ui::Image> facesObject;
    platform::engine::Ref<platform::ui::Image> bodyObject;
    platform::engine::Ref<platform::ui::Image> shoesObject;
    platform::engine::Ref<platform::engine::GameObject> buyForText;
    platform::engine::Ref<platform::ui::Text> numberText;
    platform::engine::Ref<platform::engine::GameObject> coinImage;
    platform::engine::Ref<platform::engine::GameObject> noChanges;
    int tileColumns = 4;
    float tileSize = 220;

    void onEnable() override;
    void onDisable() override;

    void chooseHeadCategoryOfItems() { choose(HeroVisualCategoryType::HEAD); }
    void chooseFaceCategoryOfItems() { choose(HeroVisualCategoryType::FACE); }
    void chooseUpperClothesCategoryOfItems() { choose(HeroVisualCategoryType::UPPER); }
    void chooseBottomClothesCategoryOfItems() { choose(HeroVisualCategoryType::BOTTOM); }
    void itemClicked(HeroAttachableItemsDataClass* item, HeroVisualCategoryType category);
    void showItemsFromCategory();
    void refreshTheButton();
    // Coins for the slots whose item differs from the saved outfit and is not owned.
    int getStatePrice() const;
    bool isCurrentStateOriginal() const { return currentState == originalState; }
    void getCurrentlyEquiped(HeroVisualState& state) const;
    // Makes the current outfit the saved one (worn, owned) and saves it to the cloud.
    void equipCurrent();
    // What the button does now: nothing, equip, buy or tell that coins are short.
    enum class ButtonAction { None, Equip, Buy, CoinsShort };
    ButtonAction buttonAction = ButtonAction::None;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void startUp();
    void choose(HeroVisualCategoryType category);
    void onPurchaseClicked();
    void buy();
    void purchaseFailed();
    void setButton(const std::u16string& label, bool priceShown, const std::u16string& number, bool noChange);
    HeroAttachableItemsDataClass*& slot(HeroVisualCategoryType category);
    std::vector<std::string> itemsToBuy() const;
    bool startedUp = false;
};

}  // namespace tallowmir
