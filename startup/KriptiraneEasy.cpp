#include "startup/KriptiraneEasy.h"

namespace tallowmir {

const KriptiraneTables& KriptiraneEasy::tables() {
    static const KriptiraneTables frozen{simvoli, razmestvane, razmestvaneSim, dobavqne, dobavqneSim};
    return frozen;
}

std::u16string KriptiraneEasy::kriptirai(std::u16string_view text) {
    return KriptiraneCipher(tables()).kriptirai(text, KriptiraneCipher::randomSource());
}

std::u16string KriptiraneEasy::dekriptirai(std::u16string_view text) { return KriptiraneCipher(tables()).dekriptirai(text); }

std::u16string KriptiraneEasy::dobavqneProizvolni(std::u16string_view text) {
    return KriptiraneCipher(tables()).dobavqneProizvolni(text, KriptiraneCipher::randomSource());
}

std::u16string KriptiraneEasy::dobavqneProizvolniNakraq(std::u16string_view text) {
    return KriptiraneCipher(tables()).dobavqneProizvolniNakraq(text, KriptiraneCipher::randomSource());
}

std::optional<KriptiraneGroups> KriptiraneEasy::premahvaneProizvolni(std::u16string_view text) {
    return KriptiraneCipher(tables()).premahvaneProizvolni(text);
}

}  // namespace tallowmir
