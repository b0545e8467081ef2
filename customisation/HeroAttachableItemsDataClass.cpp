/*
 * Converts one hero outfit piece to and from JSON, with the same six keys in both directions.
 */
#include "customisation/HeroAttachableItemsDataClass.h"

#include "customisation/CatalogueItemReader.h"

namespace platform::engine {

using tallowmir::MemberReader;

bool FieldCodec<tallowmir::HeroAttachableItemsDataClass>::read(const nlohmann::json& value,
                                                               tallowmir::HeroAttachableItemsDataClass& out,
                                                               FieldReadContext& context) {
    using Item = tallowmir::HeroAttachableItemsDataClass;
    if (!value.is_object()) return context.fail("expected a hero item");
    MemberReader<Item> r{value, out, context};
    // The chain stops at the first member that fails, which leaves out holding the members read
    // before it. allKnown has to come last, after the six known keys have been asked for.
    return r.member("attachableName", &Item::attachableName) && r.member("attachablePrice", &Item::attachablePrice) &&
           r.member("attachableSprite", &Item::attachableSprite) &&
           r.member("attachableTexture", &Item::attachableTexture) && r.member("isBuyed", &Item::isBuyed) &&
           r.member("isAttached", &Item::isAttached) && r.allKnown();
}

nlohmann::json FieldCodec<tallowmir::HeroAttachableItemsDataClass>::write(
    const tallowmir::HeroAttachableItemsDataClass& value) {
    // The inner pairs start with a string, which makes nlohmann build an object here and not an
    // array.
    return {{"attachableName", value.attachableName},       {"attachablePrice", value.attachablePrice},
            {"attachableSprite", value.attachableSprite},   {"attachableTexture", value.attachableTexture},
            {"isBuyed", value.isBuyed},                     {"isAttached", value.isAttached}};
}

}  // namespace platform::engine
