#pragma once

#include <array>
#include <string>
#include <string_view>

#include "startup/KriptiraneTableSet.h"

namespace tallowmir {

// The program's scrambler with filler characters; a third table set kept beside the other two.
// The tables below are FROZEN: values scrambled with them live in stores, cloud records and on other
// players' devices, and every client must read them alike. Never change, reorder or extend an entry.
// They hold no "|", "*", "=" and nothing JSON escapes.
class KriptiraneEasy : public KriptiraneTableSet<KriptiraneEasy> {
public:
    KriptiraneEasy() = delete;

    static constexpr std::u16string_view simvoli = u"dn0ZEyt1RBxwIOopzC_kuicfDGjsQ7mvT~-J2MhY86eKPrX4SA.UH9qV!Nab3W5glFL";
    static constexpr std::array<int, KriptiraneTables::kLength> razmestvane = {
        19, 55, 21, 32, 7, 20, 28, 37, 22, 30, 51, 62, 22, 22, 24, 1, 47, 9, 42, 64, 52, 44, 54, 10, 63, 35,
        48, 17, 25, 18, 14, 8, 1, 16, 32, 54, 46, 54, 52, 41, 40, 9, 34, 46, 65, 44, 16, 6, 2, 52, 54, 43,
        25, 1, 22, 61, 40, 50, 37, 63, 9, 24, 20, 26, 46, 21, 5};
    static constexpr std::u16string_view razmestvaneSim = u"ehtZN2BCf0RuY!8VizqPEXbF.-UHWvO6_Qg7~DyMwGId3mSJjacA1KLop4x5T9rslkn";
    static constexpr std::array<int, KriptiraneTables::kLength> dobavqne = {
        0, 1, 1, 2, 1, 2, 2, 0, 0, 1, 1, 2, 2, 2, 1, 1, 2, 0, 0, 2, 1, 1, 1, 1, 0, 2, 0, 1, 2, 1, 0, 0, 0,
        0, 0, 0, 2, 2, 2, 1, 2, 0, 2, 1, 0, 1, 0, 2, 1, 2, 2, 1, 0, 0, 1, 2, 1, 2, 1, 0, 0, 2, 0, 1, 2, 2, 1};
    static constexpr std::u16string_view dobavqneSim = u"xFbSiEqJ9NLpCfB8GWc7QHdMVjty2U1ok!I03l_KeZDPXnuOg~vA5Rh-TzmYs4aw6r.";

    static const KriptiraneTables& tables();

};

}  // namespace tallowmir
