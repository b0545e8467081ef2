#pragma once

#include <string>
#include <vector>

#include "customisation/UIVisualState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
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

class FontsContentChanger;
class GridContentChanger;
class TablesContentChanger;

// The main menu's board page: a letter font, a grid and a table chosen on three carousels and previewed on
// a sample board, and one button that shows "NO CHANGES", "EQUIP" or the price of the items not owned, and
// "NOT ENOUGH COINS" when the balance read at the tap is short (the choice stays).
// Buying goes through the back end's "buy" script, which charges its own prices; the choice is equipped
// only once the script confirms the debit. Leaving the page drops an unsaved choice.
//
// Scene-data fields: buyButton (Button), buyText, priceIcon, noChangesText (objects), customizationText
// (Text), fontsChanger, gridsChanger, tablesChanger, boardLetters (Texts), gridPreview, backgroundPreview
// (Images), loadingPopUp (template), page (the main menu's page index of this panel, 1), sampleWord.
class CustomizationButtonController : public platform::engine::Behaviour {
public:
    static constexpr const char16_t* NO_CHANGE_TEXT = u"NO CHANGES";
    static constexpr const char16_t* EQUIP_TEXT = u"EQUIP";
    static constexpr const char16_t* NOT_ENOUGH_COINS_TEXT = u"NOT ENOUGH COINS";
    static inline platform::engine::Ref<CustomizationButtonController> isntance;

    int price = 0;
    platform::engine::Ref<platform::ui::Button> buyButton;
    platform::engine::Ref<platform::engine::GameObject> buyText;
    platform::engine::Ref<platform::ui::Text> customizationText;
    platform::engine::Ref<platform::engine::GameObject> priceIcon;
    platform::engine::Ref<platform::engine::GameObject> noChangesText;
    UIVisualState currentState;
    UIVisualState originalState;
    platform::engine::Ref<FontsContentChanger> fontsChanger;
    platform::engine::Ref<GridContentChanger> gridsChanger;
    platform::engine::Ref<TablesContentChanger> tablesChanger;
    platform::engine::Template loadingPopUp;
    platform::engine::Ref<platform::engine::GameObject> loadingInst;
    std::vector<platform::engine::Ref<platform::ui::Text>> boardLetters;
    platform::engine::Ref<platform::ui::Image> gridPreview;
    platform::engine::Ref<platform::ui::Image> backgroundPreview;
    bool isLoginEventRegistered = false;
    int page = 1;
    // The sample board's letters, as a key of the text table.
    std::u16string sampleWord = u"CAT";

    void start() override;
    void onDestroy() override;

    void goingToCustomization() { startUp(); }
    void menuSwitching();
    void fontSelected(CustomizationUIDataClass* item);
    void gridSelected(CustomizationUIDataClass* item);
    void tableSelected(CustomizationUIDataClass* item);
    void refreshButton();
    void generateState();
    void buy();
    void equipCurrent();
    void onButtonClicked();

    enum class ButtonAction { None, Equip, Buy };
    ButtonAction buttonAction = ButtonAction::None;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void startUp();
    void purchaseFailed();
    void coinsShort();
    void showNoChangesText(const char16_t* text);
    std::vector<std::string> itemsToBuy() const;
    platform::engine::Routine waitForCatalogue();
    bool pageListened = false;
};

}  // namespace tallowmir
