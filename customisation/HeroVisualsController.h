#pragma once

#include <vector>

#include "customisation/HeroAttachableItemsDataClass.h"
#include "customisation/HeroVisualState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
class GameObject;
}  // namespace platform::engine
namespace platform::ui {
class Image;
}

namespace tallowmir {

class HeroModelPiece;

// Dresses one hero model: head and bottom pieces are child images shown or hidden by their visualName,
// the face and the body are pictures swapped for the worn item's texture. A model has one role (main
// menu, the player's or the opponent's match hero) or none (the customisation screen's preview).
//
// Scene-data fields: goHats, goLowers (the HeroModelPiece objects), face (Image), isMainMenu,
// isIngamePlayer, isIngameOpponent. The body picture is the model's own Image.
class HeroVisualsController : public platform::engine::Behaviour {
public:
    static inline platform::engine::Ref<HeroVisualsController> mainMenuInstance;
    static inline platform::engine::Ref<HeroVisualsController> ingamePlayerInstance;
    static inline platform::engine::Ref<HeroVisualsController> ingameOpponentInstance;

    std::vector<platform::engine::Ref<HeroModelPiece>> goHats;
    std::vector<platform::engine::Ref<HeroModelPiece>> goLowers;
    platform::engine::Ref<platform::ui::Image> face;
    platform::engine::Ref<platform::ui::Image> bodyMesh;
    bool isMainMenu = false;
    bool isIngamePlayer = false;
    bool isIngameOpponent = false;
    // The face of the last outfit given to a model other than the player's match hero; the face-swap
    // events put it back.
    HeroAttachableItemsDataClass* opponentDefaultface = nullptr;

    void awake() override;

    // The catalogue's worn items; with isRefresh, once more 0.5 s later.
    void equip(bool isRefresh);
    // A given outfit; the catalogue flags are not touched.
    void equip(HeroAttachableItemsDataClass* head, HeroAttachableItemsDataClass* faceItem,
               HeroAttachableItemsDataClass* upper, HeroAttachableItemsDataClass* bottom);
    void equip(const HeroVisualState& state) { equip(state.head, state.face, state.upper, state.bottom); }
    void equipRandom();
    // Shows the piece named as the item and hides the others; with no item, hides all.
    void equipItemFromType(const HeroAttachableItemsDataClass* item,
                           const std::vector<platform::engine::Ref<HeroModelPiece>>& pieces);
    void equipFace(const HeroAttachableItemsDataClass* item);
    void equipUpper(const HeroAttachableItemsDataClass* item);
    void equipFace();
    void equipUpper();

    // What the model shows now, for tests and the screens: the shown piece names and the two pictures.
    std::string shownHat() const;
    std::string shownLower() const;
    std::string faceSprite() const;
    std::string bodySprite() const;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    platform::engine::Routine refreshLater();
    platform::engine::Routine waitForCatalogue();
    void dressFromCatalogue();
};

}  // namespace tallowmir
