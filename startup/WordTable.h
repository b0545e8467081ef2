#pragma once

// The word list of one language and one word length.
//
// words() gives the words in the order of the list they were loaded from; the bot and the word-list editor
// walk it by index (words()[i]) and rely on that order. contains() is a constant-time look-up of a whole
// word, exact and case-sensitive (tables hold lower-case words). A table is refilled in place when a
// language loads, so a reference to it always sees the current words; indices are only valid until then.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tallowmir {

class WordTable {
public:
    // False when the word is already in the table; the table keeps its first place.
    bool add(std::u16string_view word);
    bool contains(std::u16string_view word) const { return index.find(word) != index.end(); }
    void clear();

    const std::vector<std::u16string>& words() const { return ordered; }
    std::size_t size() const { return ordered.size(); }
    bool empty() const { return ordered.empty(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view word) const;
    };

    std::vector<std::u16string> ordered;
    std::unordered_set<std::u16string, Hash, std::equal_to<>> index;
};

}  // namespace tallowmir
