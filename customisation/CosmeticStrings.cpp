/*
 * Writes and reads the delimited text of the owned and equipped flags. Writers scramble each value
 * on its own and leave keys and delimiters plain, so readers can split the text first and
 * unscramble piece by piece. Bad pieces are dropped or read as not owned; none of them fails the
 * whole text.
 */
#include "customisation/CosmeticStrings.h"

#include "startup/GlobalVars.h"
#include "startup/KriptiraneShort.h"

namespace tallowmir {

namespace {

// A position written by intToString: decimal digits, no sign, no leading zeros.
std::optional<int> readPosition(std::u16string_view text) {
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    // "0" passes but "07" does not, so a position has a single spelling.
    if (text.size() > 1 && text.front() == u'0') return std::nullopt;
    int value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

std::u16string CosmeticStrings::ownedString(const std::vector<bool>& owned) {
    std::u16string out;
    for (bool isOwned : owned) {
        out += KriptiraneShort::kriptirai(isOwned ? OWNED : NOT_OWNED);
        out += DELIMITER;
    }
    return out;
}

std::u16string CosmeticStrings::equippedString(std::span<const std::u16string_view> keys,
                                               std::span<const int> positions) {
    std::u16string out;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out += DELIMITER;
        out += keys[i];
        // A list without a given position is written as "NOT".
        const int position = i < positions.size() ? positions[i] : -1;
        out += KriptiraneShort::kriptirai(position < 0 ? std::u16string(NOT_EQUIPED) : GlobalVars::intToString(position));
    }
    return out;
}

// The pieces are views into the text, which must outlive them.
std::vector<std::u16string_view> CosmeticStrings::pieces(std::u16string_view text) {
    std::vector<std::u16string_view> out;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t at = text.find(DELIMITER, from);
        const size_t end = at == std::u16string_view::npos ? text.size() : at;
        if (end > from) out.push_back(text.substr(from, end - from));
        if (at == std::u16string_view::npos) break;
        // After a trailing delimiter this equals the text's size; the next round finds no piece
        // and ends the loop.
        from = at + DELIMITER.size();
    }
    return out;
}

std::vector<bool> CosmeticStrings::readOwned(std::u16string_view text) {
    std::vector<bool> out;
    // Anything but "true" still takes a slot as false, so later items keep their positions.
    for (std::u16string_view piece : pieces(text)) out.push_back(KriptiraneShort::dekriptirai(piece) == OWNED);
    return out;
}

std::vector<CosmeticStrings::EquippedPiece> CosmeticStrings::readEquipped(std::u16string_view text,
                                                                           std::span<const std::u16string_view> keys,
                                                                           std::span<const size_t> listSizes) {
    std::vector<EquippedPiece> out;
    for (std::u16string_view piece : pieces(text)) {
        size_t key = 0;
        while (key < keys.size() && !piece.starts_with(keys[key])) ++key;
        if (key == keys.size()) continue;
        // The board keys end in '=', so the first one found closes the key and the rest is the
        // value.
        const size_t equals = piece.find(u'=');
        const std::u16string value = KriptiraneShort::dekriptirai(piece.substr(equals + 1));
        if (value == NOT_EQUIPED) {
            out.push_back({key, std::nullopt});
            continue;
        }
        const std::optional<int> position = readPosition(value);
        // For a list of 3 items, position 2 is kept and 3 is skipped, so callers can index their
        // lists without another check.
        if (!position || key >= listSizes.size() || static_cast<size_t>(*position) >= listSizes[key]) continue;
        out.push_back({key, position});
    }
    return out;
}

}  // namespace tallowmir
