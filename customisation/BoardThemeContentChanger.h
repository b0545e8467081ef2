#pragma once

#include <string>
#include <vector>

#include "customisation/CustomizationUIDataClass.h"
#include "frontend/ScrollRectSnapper.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace tallowmir {

class CustomizationButtonController;

// A vertical carousel over one list of the board theme catalogue: the previous, current and next items'
// pictures, the current one's name and its price or "OWNED" / "EQUIPED" (from the saved flags, not the
// choice), moved by the up and down arrows with wrap-around, or by dragging its scroll view: let go far
// enough up it moves to the next item, down to the previous one, and otherwise it snaps back. Every move
// reports the current item to the board page and centres the scroll view again. FontsContentChanger,
// GridContentChanger and TablesContentChanger pick the list.
//
// Scene-data fields: previous, current, next (Images), priceTxt, nameText (Texts), customizationButtonController,
// snapper (the scroll view's ScrollRectSnapper, on a DelayedScrollRect); the screen data binds
// onPointerDownEvent, onDragEvent and onPointerUpEvent to the scroll view's pointer events.
class BoardThemeContentChanger : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::ui::Image> previous;
    platform::engine::Ref<platform::ui::Image> current;
    platform::engine::Ref<platform::ui::Image> next;
    platform::engine::Ref<platform::ui::Text> priceTxt;
    platform::engine::Ref<platform::ui::Text> nameText;
    platform::engine::Ref<CustomizationButtonController> customizationButtonController;
    platform::engine::Ref<ScrollRectSnapper> snapper;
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
    // The scroll view is a vertical list on a page of the main menu: the menu hands it a clearly vertical
    // drag and takes a clearly horizontal one back for its own pages.
    void onPointerDownEvent(platform::ui::PointerEventData& data);
    void onDragEvent(platform::ui::PointerEventData& data);
    // The finger left the scroll view: the next or previous item by how far it was pulled.
    void onPointerUpEvent(platform::ui::PointerEventData& data);
    CustomizationUIDataClass* currentItem();

    // The scene-data fields and operations every carousel of the family registers; the builder, for more.
    template <class C>
    static auto registerAs(platform::engine::ComponentRegistry& registry, const char* name) {
        return registry.add<C>(name)
            .field("previous", &C::previous)
            .field("current", &C::current)
            .field("next", &C::next)
            .field("priceTxt", &C::priceTxt)
            .field("nameText", &C::nameText)
            .field("customizationButtonController", &C::customizationButtonController)
            .field("snapper", &C::snapper)
            .method("onUpArrowClicked", &C::onUpArrowClicked)
            .method("onDownArrowClicked", &C::onDownArrowClicked)
            .method("onPointerDownEvent", platform::ui::pointerMethod<C>(&C::onPointerDownEvent))
            .method("onDragEvent", platform::ui::pointerMethod<C>(&C::onDragEvent))
            .method("onPointerUpEvent", platform::ui::pointerMethod<C>(&C::onPointerUpEvent));
    }


protected:
    virtual std::vector<CustomizationUIDataClass>* list() const = 0;
    virtual int equippedIndex() const = 0;
    virtual void report(CustomizationUIDataClass* item) = 0;
    virtual const char* startLine() const = 0;
    // Fonts show their names in their own fonts.
    virtual void decorate(const std::vector<CustomizationUIDataClass>&) {}
};

}  // namespace tallowmir
