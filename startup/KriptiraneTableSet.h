#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "startup/KriptiraneCipher.h"

namespace tallowmir {

// The scrambler's operations over one frozen table set: each scrambler class derives from this with itself
// as Tables and gives only its tables().
template <class Tables>
class KriptiraneTableSet {
public:
    static std::u16string kriptirai(std::u16string_view text) {
        return KriptiraneCipher(Tables::tables()).kriptirai(text, KriptiraneCipher::randomSource());
    }
    static std::u16string dekriptirai(std::u16string_view text) { return KriptiraneCipher(Tables::tables()).dekriptirai(text); }
    static std::u16string dobavqneProizvolni(std::u16string_view text) {
        return KriptiraneCipher(Tables::tables()).dobavqneProizvolni(text, KriptiraneCipher::randomSource());
    }
    static std::u16string dobavqneProizvolniNakraq(std::u16string_view text) {
        return KriptiraneCipher(Tables::tables()).dobavqneProizvolniNakraq(text, KriptiraneCipher::randomSource());
    }
    static std::optional<KriptiraneGroups> premahvaneProizvolni(std::u16string_view text) {
        return KriptiraneCipher(Tables::tables()).premahvaneProizvolni(text);
    }
};

}  // namespace tallowmir
