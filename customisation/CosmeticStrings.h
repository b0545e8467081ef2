#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmir {

// The text form of the cosmetic flags that the cloud save and the opponent carry. Every value is a
// scrambled token, so two writes of the same flags differ while reading back alike; items are named by
// their position in their list, so both clients must hold the same catalogue data.
class CosmeticStrings {
public:
    CosmeticStrings() = delete;

    static constexpr std::u16string_view DELIMITER = u"|*|";
    static constexpr std::u16string_view OWNED = u"true";
    static constexpr std::u16string_view NOT_OWNED = u"false";
    static constexpr std::u16string_view NOT_EQUIPED = u"NOT";

    // One piece of an equipped string: the key it begins with (its index in the keys given) and the
    // position it names, none for "NOT".
    struct EquippedPiece {
        size_t key = 0;
        std::optional<int> position;
    };

    // T(flag) followed by the delimiter for every item, in list order; "" for an empty list.
    static std::u16string ownedString(const std::vector<bool>& owned);
    // key0 T(v0) |*| key1 T(v1) ...: the position of each list's worn item, or "NOT" for -1.
    static std::u16string equippedString(std::span<const std::u16string_view> keys, std::span<const int> positions);

    // The non-empty pieces between delimiters.
    static std::vector<std::u16string_view> pieces(std::u16string_view text);
    // Per piece, whether it reads exactly "true".
    static std::vector<bool> readOwned(std::u16string_view text);
    // The pieces that begin with a known key and hold "NOT" or a position below that key's list size, in
    // their order (a repeated key comes again); any other piece is skipped.
    static std::vector<EquippedPiece> readEquipped(std::u16string_view text, std::span<const std::u16string_view> keys,
                                                   std::span<const size_t> listSizes);
};

}  // namespace tallowmir
