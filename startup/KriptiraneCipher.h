#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Random.h"
#include "startup/KriptiraneTables.h"

namespace tallowmir {

// The scrambled text, stripped of its filler: one shift marker and one shifted symbol per character.
struct KriptiraneGroups {
    std::u16string markers;
    std::u16string symbols;
};

// The reversible, randomised scrambling that Kriptirane, KriptiraneShort and KriptiraneEasy share;
// they differ only in their tables.
class KriptiraneCipher {
public:
    explicit KriptiraneCipher(const KriptiraneTables& tables) : tables(tables) {}

    // Characters outside the alphabet are dropped.
    std::u16string kriptirai(std::u16string_view text, platform::engine::Random& random) const;
    // "" for anything that is not a whole scrambled text; never reads past the end.
    std::u16string dekriptirai(std::u16string_view text) const;

    std::u16string dobavqneProizvolni(std::u16string_view text, platform::engine::Random& random) const;
    std::u16string dobavqneProizvolniNakraq(std::u16string_view text, platform::engine::Random& random) const;
    std::optional<KriptiraneGroups> premahvaneProizvolni(std::u16string_view text) const;

    // The source the scramblers draw from: the app's when it has set one, else one seeded per run.
    static void setRandomSource(platform::engine::Random* random);
    static platform::engine::Random& randomSource();

private:
    int draw(platform::engine::Random& random) const { return random.range(0, KriptiraneTables::kLength); }
    std::u16string::size_type positionIn(std::u16string_view table, char16_t c) const;

    const KriptiraneTables& tables;
};

}  // namespace tallowmir
