/*
 * Dresses a hero model from the catalogue's worn flags, from a given outfit or at random. Menu and
 * role-less models wait in awake until the catalogue has loaded and then dress themselves, while
 * the two match heroes just register their instance and are dressed through a call to equip. Every
 * route ends in the same steps: showing the matching head and bottom pieces, and swapping the face
 * and body pictures, with the default pictures for an empty slot.
 */
#include "customisation/HeroVisualsController.h"

#include "customisation/HeroModelPiece.h"
#include "customisation/HeroVisualData.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"

namespace tallowmir {

using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::Routine;

namespace {

void setTexture(const Ref<platform::ui::Image>& image, const std::string& texture) {
    if (image) image->sprite = texture;
}

// Looks at the piece's own active flag and returns the first match, or an empty string when
// nothing is shown.
std::string shownPiece(const std::vector<Ref<HeroModelPiece>>& pieces) {
    for (const auto& piece : pieces)
        if (piece && piece->gameObject().activeSelf()) return piece->visualName;
    return {};
}

HeroAttachableItemsDataClass* randomItem(std::vector<HeroAttachableItemsDataClass>& list,
                                         platform::engine::Random& random) {
    if (list.empty()) return nullptr;
    // The upper bound has to be exclusive here: for three items the index must be 0, 1 or 2.
    return &list[static_cast<size_t>(random.range(0, static_cast<int>(list.size())))];
}

}  // namespace

void HeroVisualsController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<HeroVisualsController>("HeroVisualsController")
        .field("goHats", &HeroVisualsController::goHats)
        .field("goLowers", &HeroVisualsController::goLowers)
        .field("face", &HeroVisualsController::face)
        .field("isMainMenu", &HeroVisualsController::isMainMenu)
        .field("isIngamePlayer", &HeroVisualsController::isIngamePlayer)
        .field("isIngameOpponent", &HeroVisualsController::isIngameOpponent);
}

void HeroVisualsController::awake() {
    bodyMesh = getComponent<platform::ui::Image>();
    // Awake carries on without a body picture: setTexture skips a missing image, so the pieces and
    // the face still work.
    if (!bodyMesh) Log::error("hero model '" + gameObject().name() + "' has no body picture");
    // The roles are tested in this order, so a model flagged as main menu ignores the other two
    // flags.
    if (isMainMenu) {
        mainMenuInstance = this;
        stopAllRoutines();
        startRoutine(waitForCatalogue());
    } else if (isIngamePlayer) {
        ingamePlayerInstance = this;
    } else if (isIngameOpponent) {
        ingameOpponentInstance = this;
    } else {
        stopAllRoutines();
        startRoutine(waitForCatalogue());
    }
}

Routine HeroVisualsController::waitForCatalogue() {
    // Both conditions are needed, because the catalogue sets Instance in its awake, before
    // loadVisualData has filled in the flags.
    co_await waitUntil([] { return HeroVisualData::Instance != nullptr && HeroVisualData::Instance->hasLoaded; });
    equip(true);
}

void HeroVisualsController::equip(bool isRefresh) {
    // The delayed pass is started in addition to the immediate one, so the model is already
    // dressed during the half second.
    if (isRefresh) startRoutine(refreshLater());
    dressFromCatalogue();
}

Routine HeroVisualsController::refreshLater() {
    co_await waitSeconds(0.5f);
    // The flags are read again at this point, so a change made during the wait shows up.
    dressFromCatalogue();
}

void HeroVisualsController::dressFromCatalogue() {
    HeroVisualData* catalogue = HeroVisualData::Instance;
    // Without a catalogue the model keeps what it shows; going on would hide its head and bottom
    // pieces.
    if (!catalogue) return;
    equipItemFromType(catalogue->getEquipedHead(), goHats);
    equipItemFromType(catalogue->getEquipedBottom(), goLowers);
    equipFace();
    equipUpper();
}

void HeroVisualsController::equip(HeroAttachableItemsDataClass* head, HeroAttachableItemsDataClass* faceItem,
                                  HeroAttachableItemsDataClass* upper, HeroAttachableItemsDataClass* bottom) {
    // Stored even when null, so an outfit without a face also replaces the face remembered from
    // the one before.
    if (!isIngamePlayer) opponentDefaultface = faceItem;
    equipItemFromType(head, goHats);
    equipItemFromType(bottom, goLowers);
    equipFace(faceItem);
    equipUpper(upper);
}

// Draws from the whole catalogue, owned or not, and an empty list gives an empty slot. The draws
// run face, head, upper, bottom; another order would give a different outfit for the same random
// sequence.
void HeroVisualsController::equipRandom() {
    HeroVisualData* catalogue = HeroVisualData::Instance;
    if (!catalogue) return;
    platform::engine::Random& dice = random();
    HeroAttachableItemsDataClass* faceItem = randomItem(catalogue->faces, dice);
    HeroAttachableItemsDataClass* head = randomItem(catalogue->headAttachables, dice);
    HeroAttachableItemsDataClass* upper = randomItem(catalogue->upperClothes, dice);
    HeroAttachableItemsDataClass* bottom = randomItem(catalogue->bottomClothes, dice);
    equip(head, faceItem, upper, bottom);
}

void HeroVisualsController::equipItemFromType(const HeroAttachableItemsDataClass* item,
                                              const std::vector<Ref<HeroModelPiece>>& pieces) {
    // The loop visits every piece, so the one worn before is hidden in the same pass. A name that
    // matches no piece hides them all, just as a null item does.
    for (const auto& piece : pieces)
        if (piece) piece->gameObject().setActive(item != nullptr && piece->visualName == item->attachableName);
}

void HeroVisualsController::equipFace(const HeroAttachableItemsDataClass* item) {
    if (item) {
        setTexture(face, item->attachableTexture);
        return;
    }
    // An empty slot gets the face named DefaultFace, found by name and not by position. With no
    // catalogue or no such entry, the current picture stays.
    if (HeroVisualData* catalogue = HeroVisualData::Instance)
        for (const auto& candidate : catalogue->faces)
            if (candidate.attachableName == HeroVisualData::DEFAULT_FACE) setTexture(face, candidate.attachableTexture);
}

void HeroVisualsController::equipUpper(const HeroAttachableItemsDataClass* item) {
    if (item) {
        setTexture(bodyMesh, item->attachableTexture);
        return;
    }
    // The body follows the same rule as the face: it falls back to the DefaultBody entry, or keeps
    // its picture if there is none.
    if (HeroVisualData* catalogue = HeroVisualData::Instance)
        for (const auto& candidate : catalogue->upperClothes)
            if (candidate.attachableName == HeroVisualData::DEFAULT_BODY)
                setTexture(bodyMesh, candidate.attachableTexture);
}

void HeroVisualsController::equipFace() {
    // The null passed without a catalogue changes nothing, as the default face is looked up in
    // that same catalogue.
    equipFace(HeroVisualData::Instance ? HeroVisualData::Instance->getEquipedFace() : nullptr);
}

void HeroVisualsController::equipUpper() {
    equipUpper(HeroVisualData::Instance ? HeroVisualData::Instance->getEquipedUpper() : nullptr);
}

std::string HeroVisualsController::shownHat() const { return shownPiece(goHats); }
std::string HeroVisualsController::shownLower() const { return shownPiece(goLowers); }
std::string HeroVisualsController::faceSprite() const { return face ? face->sprite : std::string(); }
std::string HeroVisualsController::bodySprite() const { return bodyMesh ? bodyMesh->sprite : std::string(); }

}  // namespace tallowmir
