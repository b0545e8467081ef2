#pragma once

#include <array>
#include <string>
#include <string_view>

#include "startup/KriptiraneTableSet.h"

namespace tallowmir {

// The program's scrambler with filler characters: used for the stored counters (daily rewards, name changes).
// The tables below are FROZEN: values scrambled with them live in stores, cloud records and on other
// players' devices, and every client must read them alike. Never change, reorder or extend an entry.
// They hold no "|", "*", "=" and nothing JSON escapes.
class Kriptirane : public KriptiraneTableSet<Kriptirane> {
public:
    Kriptirane() = delete;

    static constexpr std::u16string_view simvoli = u"gAwt4-Y9aB62hOuZDso8iEFvGrXWyU~dpNz_f0kcVPb5QSRLmq37C.!Ie1lnTMJKjxH";
    static constexpr std::array<int, KriptiraneTables::kLength> razmestvane = {
        54, 57, 43, 8, 15, 24, 8, 38, 42, 27, 2, 43, 3, 31, 32, 47, 48, 55, 6, 19, 10, 33, 34, 2, 59, 34,
        18, 12, 31, 41, 45, 57, 60, 49, 7, 10, 37, 29, 21, 64, 53, 24, 24, 37, 8, 7, 58, 43, 10, 49, 48, 54,
        13, 37, 1, 47, 25, 22, 28, 42, 19, 53, 10, 45, 41, 55, 36};
    static constexpr std::u16string_view razmestvaneSim = u"9v_GiF27Mx4.AslRITPZ3hpzDNBudLgCmk8H60U1tScnorbewVW~!-JqfOXjKEyYQ5a";
    static constexpr std::array<int, KriptiraneTables::kLength> dobavqne = {
        1, 0, 0, 2, 1, 2, 0, 2, 3, 2, 2, 2, 2, 1, 1, 3, 2, 1, 2, 0, 3, 2, 3, 0, 1, 3, 3, 2, 2, 2, 1, 3, 3,
        3, 2, 2, 2, 0, 0, 0, 0, 1, 0, 3, 0, 2, 3, 1, 2, 2, 0, 1, 0, 0, 3, 0, 0, 2, 1, 1, 3, 2, 1, 0, 3, 2, 0};
    static constexpr std::u16string_view dobavqneSim = u"2MTi8Cr.3pRFdUqhe1goZL!~Yf7E5wbDJsIa9kyxKlGjNcm0XtBA6zWnuSvO4Q_-HVP";

    static const KriptiraneTables& tables();

};

}  // namespace tallowmir
