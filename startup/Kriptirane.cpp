#include "startup/Kriptirane.h"

namespace tallowmir {

const KriptiraneTables& Kriptirane::tables() {
    static const KriptiraneTables frozen{simvoli, razmestvane, razmestvaneSim, dobavqne, dobavqneSim};
    return frozen;
}

std::u16string Kriptirane::kriptirai(std::u16string_view text) {
    return KriptiraneCipher(tables()).kriptirai(text, KriptiraneCipher::randomSource());
}

std::u16string Kriptirane::dekriptirai(std::u16string_view text) { return KriptiraneCipher(tables()).dekriptirai(text); }

std::u16string Kriptirane::dobavqneProizvolni(std::u16string_view text) {
    return KriptiraneCipher(tables()).dobavqneProizvolni(text, KriptiraneCipher::randomSource());
}

std::u16string Kriptirane::dobavqneProizvolniNakraq(std::u16string_view text) {
    return KriptiraneCipher(tables()).dobavqneProizvolniNakraq(text, KriptiraneCipher::randomSource());
}

std::optional<KriptiraneGroups> Kriptirane::premahvaneProizvolni(std::u16string_view text) {
    return KriptiraneCipher(tables()).premahvaneProizvolni(text);
}

}  // namespace tallowmir
