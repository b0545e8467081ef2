#pragma once

#include <string>
#include <vector>

#include "customisation/CustomizationUIDataClass.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace tallowmir {

class CustomizationButtonController;

// A vertical carousel over one list of the board theme catalogue: the previous, current and next items'
// pictures, the current one's name and its price or "OWNED" / "EQUIPED" (from the saved flags, not the
// choice), moved by the up and down arrows with wrap-around; every move reports the current item to the
// board page. FontsContentChanger, GridContentChanger and TablesContentChanger pick the list.
//
// Scene-data fields: previous, current, next (Images), priceTxt, nameText (Texts), customizationButtonController.
class BoardThemeContentChanger : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Image> previous;
    platform::engine::Ref<platform::ui::Image> current;
    platform::engine::Ref<platform::ui::Image> next;
    platform::engine::Ref<platform::ui::Text> priceTxt;
    platform::engine::Ref<platform::ui::Text> nameText;
    platform::engine::Ref<CustomizationButtonController> customizationButtonController;
    std::vector<std::string> contentSprites;
    int contentCurrentIndex = 0;
    int contentPreviousIndex = 0;
    int contentNextIndex = 0;

    void awake() override;
    // Moves to a position (wrapping) and applies it.
    void goTo(int index);
    // With intial, first moves to the catalogue's equipped position.
    void apply(bool intial);
    void onUpArrowClicked() { goTo(contentCurrentIndex - 1); }
    void onDownArrowClicked() { goTo(contentCurrentIndex + 1); }
    CustomizationUIDataClass* currentItem();

    // The scene-data fields and arrow operations every carousel of the family registers.
    template <class C>
    static void registerAs(platform::engine::ComponentRegistry& registry, const char* name) {
        registry.add<C>(name)
            .field("previous", &C::previous)
            .field("current", &C::current)
            .field("next", &C::next)
            .field("priceTxt", &C::priceTxt)
            .field("nameText", &C::nameText)
            .field("customizationButtonController", &C::customizationButtonController)
            .method("onUpArrowClicked", &C::onUpArrowClicked)
            .method("onDownArrowClicked", &C::onDownArrowClicked);
    }


protected:
    virtual std::vector<CustomizationUIDataClass>* list() const = 0;
    virtual int equippedIndex() const = 0;
    virtual void report(CustomizationUIDataClass* item) = 0;
    virtual const char* startLine() const = 0;
    // Fonts show their name in their own font.
    virtual void decorateName(const CustomizationUIDataClass&) {}
};

}  // namespace tallowmir
