/*
 * Finds a random word of three to five letters that fits a pattern by intersecting bit sets. The
 * constructor gives word w the bit w % 64 of block w / 64 in the set of each of its letters.
 * findWord counts the matches of all passes, draws one number below the total and walks the blocks
 * again to the word it falls on. The word lists are pointed to and not copied, so they must
 * outlive this object and keep their order.
 */
#include "match/IndexedBotWordSearch.h"

#include <bit>

namespace tallowmir {

namespace {
constexpr std::size_t kMaxLength = 5;

// Position of the n-th (0-based) set bit of value, which has more than n bits set.
int nthSetBit(std::uint64_t value, int n) {
    // Each step clears the lowest set bit: 0b10110 with n = 1 becomes 0b10100, whose lowest set
    // bit is at position 2.
    for (int i = 0; i < n; ++i) value &= value - 1;
    return std::countr_zero(value);
}
}  // namespace

// Null means that no word of this length has the letter at that position.
const std::uint64_t* IndexedBotWordSearch::Table::letterAt(std::size_t position, char16_t letter) const {
    const auto found = byPositionAndLetter[position].find(letter);
    return found == byPositionAndLetter[position].end() ? nullptr : found->second.data();
}

IndexedBotWordSearch::IndexedBotWordSearch(const BotWordTables& source) {
    for (int t = 0; t < 3; ++t) {
        Table& table = tables[t];
        const int length = t + 3;
        table.words = &source.words(length);
        const std::size_t count = table.words->size();
        table.blocks = (count + 63) / 64;
        // Masks off bits past the last word: 70 words take two blocks, and the last keeps its low
        // 6 bits. A multiple of 64 needs its own case, as the formula would give 0 and lose a full
        // block.
        table.lastBlockMask = count % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (count % 64)) - 1;
        for (std::size_t w = 0; w < count; ++w) {
            const std::u16string& word = (*table.words)[w];
            for (int k = 0; k < length; ++k) {
                Bits& bits = table.byPositionAndLetter[k][word[k]];
                if (bits.empty()) bits.assign(table.blocks, 0);
                bits[w / 64] |= std::uint64_t{1} << (w % 64);
            }
        }
    }
}

std::optional<std::u16string> IndexedBotWordSearch::findWord(std::u16string_view pattern, char16_t forced,
                                                             platform::engine::Random& random) const {
    const std::size_t length = pattern.size();
    if (length < 3 || length > kMaxLength) return std::nullopt;
    const Table& table = tables[length - 3];

    // The pattern's letters narrow the words down; with a forced letter, each empty position is one pass
    // that also requires the forced letter there. Without one, a single pass over the pattern as it stands.
    std::array<const std::uint64_t*, kMaxLength> fixed{};
    std::size_t fixedCount = 0;
    std::array<const std::uint64_t*, kMaxLength> forcedAt{};
    std::size_t passes = 0;
    for (std::size_t k = 0; k < length; ++k) {
        if (pattern[k] != 0) {
            fixed[fixedCount] = table.letterAt(k, pattern[k]);
            // One pattern letter without any words rules out every pass.
            if (fixed[fixedCount] == nullptr) return std::nullopt;
            ++fixedCount;
        } else if (forced != 0) {
            // A null set is kept as an empty pass, because the forced letter may still fit at
            // another position.
            forcedAt[passes++] = table.letterAt(k, forced);
        }
    }
    if (forced == 0) {
        // An all-empty pattern without a forced letter gives no word, not a random one.
        if (fixedCount == 0) return std::nullopt;
        passes = 1;
    }

    auto baseOf = [&](std::size_t b) {
        std::uint64_t bits = b + 1 == table.blocks ? table.lastBlockMask : ~std::uint64_t{0};
        for (std::size_t f = 0; f < fixedCount && bits != 0; ++f) bits &= fixed[f][b];
        return bits;
    };
    auto passOf = [&](std::uint64_t base, std::size_t b, std::size_t pass) -> std::uint64_t {
        if (forced == 0) return base;
        return forcedAt[pass] == nullptr ? 0 : base & forcedAt[pass][b];
    };

    std::array<int, kMaxLength> counts{};
    for (std::size_t b = 0; b < table.blocks; ++b) {
        const std::uint64_t base = baseOf(b);
        if (base == 0) continue;
        // A word with the forced letter at two empty positions counts in both passes and is twice
        // as likely to be drawn.
        for (std::size_t pass = 0; pass < passes; ++pass) counts[pass] += std::popcount(passOf(base, b, pass));
    }
    int total = 0;
    for (std::size_t pass = 0; pass < passes; ++pass) total += counts[pass];
    if (total == 0) return std::nullopt;

    int draw = random.range(0, total);
    for (std::size_t pass = 0; pass < passes; ++pass) {
        // With counts of 3 and 2, a draw of 4 skips the first pass and becomes 1, the second match
        // of the second pass.
        if (draw >= counts[pass]) {
            draw -= counts[pass];
            continue;
        }
        for (std::size_t b = 0; b < table.blocks; ++b) {
            const std::uint64_t bits = passOf(baseOf(b), b, pass);
            const int inBlock = std::popcount(bits);
            // Bit 5 of block 1 is word 69.
            if (draw < inBlock) return (*table.words)[b * 64 + static_cast<std::size_t>(nthSetBit(bits, draw))];
            draw -= inBlock;
        }
    }
    return std::nullopt;
}

}  // namespace tallowmir
