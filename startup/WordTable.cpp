#include "startup/WordTable.h"

namespace tallowmir {

std::size_t WordTable::Hash::operator()(std::u16string_view word) const {
    // FNV-1a over the 16-bit units: words are a handful of letters and a match looks many of them up.
    std::size_t hash = 14695981039346656037ull;
    for (const char16_t c : word) {
        hash ^= static_cast<std::size_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool WordTable::add(std::u16string_view word) {
    if (contains(word)) return false;
    ordered.emplace_back(word);
    index.emplace(word);
    return true;
}

void WordTable::clear() {
    ordered.clear();
    index.clear();
}

}  // namespace tallowmir
