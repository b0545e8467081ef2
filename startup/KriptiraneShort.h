#pragma once

#include <array>
#include <string>
#include <string_view>

#include "startup/KriptiraneTableSet.h"

namespace tallowmir {

// The program's scrambler without filler characters (3n + 1 characters for n): used for the cosmetic value tokens and the guest id.
// The tables below are FROZEN: values scrambled with them live in stores, cloud records and on other
// players' devices, and every client must read them alike. Never change, reorder or extend an entry.
// They hold no "|", "*", "=" and nothing JSON escapes.
class KriptiraneShort : public KriptiraneTableSet<KriptiraneShort> {
public:
    KriptiraneShort() = delete;

    static constexpr std::u16string_view simvoli = u"_evHqh9G87QB4mgM1ozk3nVDWT0ybFrRt~AdlwfIxLZ!JiC5u.XcKYa6-OP2jNUsEpS";
    static constexpr std::array<int, KriptiraneTables::kLength> razmestvane = {
        3, 54, 34, 18, 38, 30, 25, 18, 36, 2, 6, 10, 66, 59, 58, 30, 3, 49, 16, 13, 47, 1, 14, 7, 3, 32, 7,
        48, 51, 32, 25, 31, 23, 52, 54, 14, 54, 22, 64, 39, 18, 23, 36, 20, 60, 54, 53, 23, 46, 23, 34, 20,
        44, 37, 30, 57, 30, 29, 18, 17, 34, 45, 16, 3, 64, 16, 45};
    static constexpr std::u16string_view razmestvaneSim = u"Jd0QIV5frvR-goGLx8zu7~_p2j4DKqC9cAsMBXw6leNbkYin3tUWayS1FHP!mETOZ.h";
    static constexpr std::array<int, KriptiraneTables::kLength> dobavqne = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static constexpr std::u16string_view dobavqneSim = u"-7ADvO.RdijUXx4chn1tb5_WPrCY~H8agIME0qNB3wkJzLo692SVGmZyelKuQFTp!sf";

    static const KriptiraneTables& tables();

};

}  // namespace tallowmir
