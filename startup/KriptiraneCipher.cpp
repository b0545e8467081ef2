/*
 * Scrambling writes one group per kept character: a filler marker, its fillers, a shift marker and
 * the shifted symbol. One last filler run closes the text, with its marker at the very end.
 * Unscrambling therefore starts from the last character to cut that run off, then walks the groups
 * from the front, and finally undoes each shift.
 */
#include "startup/KriptiraneCipher.h"

#include "platform/engine/SeededRandom.h"

namespace tallowmir {

namespace {
constexpr int kLength = KriptiraneTables::kLength;

// Not owned: a source set here must outlive its use, and null brings back the fallback.
platform::engine::Random* chosenRandom = nullptr;

// Out-of-range draws from a faulty source must not index past a table.
int wrap(int value) { return ((value % kLength) + kLength) % kLength; }
}  // namespace

void KriptiraneCipher::setRandomSource(platform::engine::Random* random) { chosenRandom = random; }

platform::engine::Random& KriptiraneCipher::randomSource() {
    if (chosenRandom != nullptr)
        return *chosenRandom;
    static platform::engine::SeededRandom fallback(platform::engine::SeededRandom::seedFromDevice());
    return fallback;
}

std::u16string::size_type KriptiraneCipher::positionIn(std::u16string_view table, char16_t c) const {
    return table.find(c);
}

// The marker goes before its fillers, so a reader moving forward knows how many to skip.
std::u16string KriptiraneCipher::dobavqneProizvolni(std::u16string_view text, platform::engine::Random& random) const {
    std::u16string result(text);
    const int filler = wrap(draw(random));
    result.push_back(tables.dobavqneSim[filler]);
    for (int i = 0; i < tables.dobavqne[filler]; ++i)
        result.push_back(tables.simvoli[wrap(draw(random))]);
    return result;
}

// Here the marker follows its fillers, because it is found from the end of the text.
std::u16string KriptiraneCipher::dobavqneProizvolniNakraq(std::u16string_view text,
                                                          platform::engine::Random& random) const {
    std::u16string result(text);
    const int filler = wrap(draw(random));
    for (int i = 0; i < tables.dobavqne[filler]; ++i)
        result.push_back(tables.simvoli[wrap(draw(random))]);
    result.push_back(tables.dobavqneSim[filler]);
    return result;
}

std::u16string KriptiraneCipher::kriptirai(std::u16string_view text, platform::engine::Random& random) const {
    std::u16string result;
    for (const char16_t c : text) {
        const auto position = positionIn(tables.simvoli, c);
        if (position == std::u16string_view::npos)
            continue;
        // Filler is added only for characters that are kept, so a dropped one leaves no trace in
        // the output.
        result = dobavqneProizvolni(result, random);
        const int shift = wrap(draw(random));
        result.push_back(tables.razmestvaneSim[shift]);
        // With position 60 and shift 10 the symbol comes from entry 70 % 67 = 3.
        result.push_back(tables.simvoli[(static_cast<int>(position) + tables.razmestvane[shift]) % kLength]);
    }
    // Empty input still gets this run, so its scrambled form is never empty.
    return dobavqneProizvolniNakraq(result, random);
}

std::optional<KriptiraneGroups> KriptiraneCipher::premahvaneProizvolni(std::u16string_view text) const {
    if (text.empty())
        return std::nullopt;
    // Checking the whole text first guarantees that the symbol lookup in dekriptirai finds a
    // position.
    for (const char16_t c : text)
        if (positionIn(tables.simvoli, c) == std::u16string_view::npos)
            return std::nullopt;

    const auto endMarker = positionIn(tables.dobavqneSim, text.back());
    if (endMarker == std::u16string_view::npos)
        return std::nullopt;
    // The fillers plus their marker: a table entry of 2 cuts 3 characters.
    const size_t endLength = static_cast<size_t>(tables.dobavqne[endMarker]) + 1;
    if (text.size() < endLength)
        return std::nullopt;
    std::u16string_view rest = text.substr(0, text.size() - endLength);

    KriptiraneGroups groups;
    while (!rest.empty()) {
        const auto fillerMarker = positionIn(tables.dobavqneSim, rest.front());
        if (fillerMarker == std::u16string_view::npos)
            return std::nullopt;
        // Filler marker, fillers, shift marker, symbol: an entry of 2 makes a group of 5, with the
        // last two at offsets 3 and 4. The size check must come before those reads.
        const size_t groupLength = 1 + static_cast<size_t>(tables.dobavqne[fillerMarker]) + 2;
        if (rest.size() < groupLength)
            return std::nullopt;
        groups.markers.push_back(rest[groupLength - 2]);
        groups.symbols.push_back(rest[groupLength - 1]);
        rest.remove_prefix(groupLength);
    }
    return groups;
}

// Bad input and a scrambled empty text both give ""; premahvaneProizvolni tells them apart,
// returning nullopt for the first and empty groups for the second.
std::u16string KriptiraneCipher::dekriptirai(std::u16string_view text) const {
    const std::optional<KriptiraneGroups> groups = premahvaneProizvolni(text);
    if (!groups)
        return u"";
    std::u16string result;
    for (size_t n = 0; n < groups->symbols.size(); ++n) {
        const int symbol = static_cast<int>(positionIn(tables.simvoli, groups->symbols[n]));
        const auto markerPosition = positionIn(tables.razmestvaneSim, groups->markers[n]);
        if (markerPosition == std::u16string_view::npos)
            return u"";
        const int marker = static_cast<int>(markerPosition);
        // The difference can be negative, which wrap brings back into range: symbol 3 with shift
        // 10 gives -7, then 60.
        result.push_back(tables.simvoli[wrap(symbol - tables.razmestvane[marker])]);
    }
    return result;
}

}  // namespace tallowmir
