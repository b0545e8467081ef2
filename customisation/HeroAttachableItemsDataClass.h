#pragma once

#include <string>

#include "platform/engine/FieldCodec.h"

namespace tallowmir {

// One hero outfit piece of the catalogue data. Pictures are sprite names.
struct HeroAttachableItemsDataClass {
    // Matched against the model pieces' visualName and the names "DefaultFace" and "DefaultBody".
    std::string attachableName;
    int attachablePrice = 0;
    std::string attachableSprite;
    // What a face or upper item puts on the hero's face or body.
    std::string attachableTexture;
    bool isBuyed = false;
    bool isAttached = false;
};

}  // namespace tallowmir

// {"attachableName": ..., "attachablePrice": n, "attachableSprite": ..., "attachableTexture": ...,
//  "isBuyed": false, "isAttached": false}; every key but the name is optional.
template <>
struct platform::engine::FieldCodec<tallowmir::HeroAttachableItemsDataClass> {
    static bool read(const nlohmann::json& value, tallowmir::HeroAttachableItemsDataClass& out,
                     FieldReadContext& context);
    static nlohmann::json write(const tallowmir::HeroAttachableItemsDataClass& value);
};
