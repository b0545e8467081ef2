#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmir::tools {

// The game's words out of a system word list (one word per line, UTF-8): words of exactly 3, 4 and 5
// letters that are all in the language's lower-case alphabet, each once, in the source's order.
// Capitalised names, apostrophes and letters of other alphabets drop out.
struct SelectedWords {
    std::array<std::vector<std::u16string>, 3> byLength;  // 3, 4 and 5 letters

    const std::vector<std::u16string>& ofLength(int length) const { return byLength[length - 3]; }
};

SelectedWords selectWords(std::string_view sourceUtf8, std::u16string_view alphabet);

// One word per line, each ending in a line feed, UTF-8.
std::string wordListText(const std::vector<std::u16string>& words);

}  // namespace tallowmir::tools
