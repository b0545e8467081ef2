/*
 * Converts a board item between its JSON form and CustomizationUIDataClass, using the same eleven
 * member names in both directions. A member added to the struct has to be added to read and write
 * alike, or it is lost on a round trip.
 */
#include "customisation/CustomizationUIDataClass.h"

#include "customisation/CatalogueItemReader.h"

namespace platform::engine {

using tallowmir::MemberReader;

bool FieldCodec<tallowmir::CustomizationUIDataClass>::read(const nlohmann::json& value,
                                                           tallowmir::CustomizationUIDataClass& out,
                                                           FieldReadContext& context) {
    using Item = tallowmir::CustomizationUIDataClass;
    if (!value.is_object()) return context.fail("expected a board item");
    MemberReader<Item> r{value, out, context};
    // The && chain stops at the first member that fails, so out may then be partly filled;
    // allKnown runs only after every listed member was read.
    return r.member("itemName", &Item::itemName) && r.member("itemDisplayName", &Item::itemDisplayName) &&
           r.member("itemPrice", &Item::itemPrice) && r.member("itemSprite", &Item::itemSprite) &&
           r.member("isBuyed", &Item::isBuyed) && r.member("isAttached", &Item::isAttached) &&
           r.member("font", &Item::font) && r.member("fontMaterial", &Item::fontMaterial) &&
           r.member("backgroundTexture", &Item::backgroundTexture) && r.member("gridTexture", &Item::gridTexture) &&
           r.member("gridShopPreview", &Item::gridShopPreview) && r.allKnown();
}

nlohmann::json FieldCodec<tallowmir::CustomizationUIDataClass>::write(const tallowmir::CustomizationUIDataClass& value) {
    // Each inner pair begins with a string, so nlohmann::json builds an object, not an array. The
    // display name is UTF-16 in memory and is converted because JSON strings are held as UTF-8.
    return {{"itemName", value.itemName},
            {"itemDisplayName", toUtf8(value.itemDisplayName)},
            {"itemPrice", value.itemPrice},
            {"itemSprite", value.itemSprite},
            {"isBuyed", value.isBuyed},
            {"isAttached", value.isAttached},
            {"font", value.font},
            {"fontMaterial", value.fontMaterial},
            {"backgroundTexture", value.backgroundTexture},
            {"gridTexture", value.gridTexture},
            {"gridShopPreview", value.gridShopPreview}};
}

}  // namespace platform::engine
