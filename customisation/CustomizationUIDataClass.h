#pragma once

#include <string>

#include "platform/engine/FieldCodec.h"

namespace tallowmir {

// One board theme item of the catalogue data: a letter font, a grid or a table. Pictures and textures are
// sprite names, the font a font name the renderer knows.
struct CustomizationUIDataClass {
    std::string itemName;
    std::u16string itemDisplayName;
    int itemPrice = 0;
    std::string itemSprite;
    bool isBuyed = false;
    bool isAttached = false;
    std::string font;
    std::string fontMaterial;
    std::string backgroundTexture;
    std::string gridTexture;
    std::string gridShopPreview;
};

}  // namespace tallowmir

template <>
struct platform::engine::FieldCodec<tallowmir::CustomizationUIDataClass> {
    static bool read(const nlohmann::json& value, tallowmir::CustomizationUIDataClass& out, FieldReadContext& context);
    static nlohmann::json write(const tallowmir::CustomizationUIDataClass& value);
};
