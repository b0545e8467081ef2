#pragma once

#include <array>
#include <string_view>

namespace tallowmir {

// The five tables of one scrambler. Entry k of each marker text is one character; both marker texts
// are rearrangements of the alphabet, so scrambled text holds alphabet characters only.
struct KriptiraneTables {
    static constexpr int kLength = 67;

    std::u16string_view simvoli;                 // the alphabet
    const std::array<int, kLength>& razmestvane;  // shift amounts, 1 to 66
    std::u16string_view razmestvaneSim;           // entry k announces shift razmestvane[k]
    const std::array<int, kLength>& dobavqne;     // filler lengths
    std::u16string_view dobavqneSim;              // entry k announces dobavqne[k] filler characters
};

}  // namespace tallowmir
