#pragma once

#include <string_view>

namespace tallowmir {

// The letters of the two playable languages, lower case. The order matters: letter statistics and the bot
// index letters by position. Each language's vowels and consonants together make up its alphabet.
struct Alphabets {
    static constexpr std::u16string_view english = u"abcdefghijklmnopqrstuvwxyz";
    static constexpr std::u16string_view englishVowels = u"aeiouy";
    static constexpr std::u16string_view englishConsonants = u"bcdfghjklmnpqrstvwxz";

    static constexpr std::u16string_view bulgarian = u"абвгдежзийклмнопрстуфхцчшщъьюя";
    static constexpr std::u16string_view bulgarianVowels = u"аеиоуъюя";
    // х and ч come last, out of code order.
    static constexpr std::u16string_view bulgarianConsonants = u"бвгджзйклмнпрстфцшщьхч";
};

}  // namespace tallowmir
