#include "startup/KriptiraneShort.h"

namespace tallowmir {

const KriptiraneTables& KriptiraneShort::tables() {
    static const KriptiraneTables frozen{simvoli, razmestvane, razmestvaneSim, dobavqne, dobavqneSim};
    return frozen;
}

std::u16string KriptiraneShort::kriptirai(std::u16string_view text) {
    return KriptiraneCipher(tables()).kriptirai(text, KriptiraneCipher::randomSource());
}

std::u16string KriptiraneShort::dekriptirai(std::u16string_view text) { return KriptiraneCipher(tables()).dekriptirai(text); }

std::u16string KriptiraneShort::dobavqneProizvolni(std::u16string_view text) {
    return KriptiraneCipher(tables()).dobavqneProizvolni(text, KriptiraneCipher::randomSource());
}

std::u16string KriptiraneShort::dobavqneProizvolniNakraq(std::u16string_view text) {
    return KriptiraneCipher(tables()).dobavqneProizvolniNakraq(text, KriptiraneCipher::randomSource());
}

std::optional<KriptiraneGroups> KriptiraneShort::premahvaneProizvolni(std::u16string_view text) {
    return KriptiraneCipher(tables()).premahvaneProizvolni(text);
}

}  // namespace tallowmir
