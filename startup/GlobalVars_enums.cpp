/*
 * Translates three settings enums to and from fixed names through one array per enum, in which a
 * name's index is the enum's numeric value. The saves and the word-list resource names use these
 * texts, so respelling a name cuts the link to what is already stored under it.
 */
#include "startup/GlobalVars.h"

#include <iterator>

namespace tallowmir {

namespace {
// Must stay in step with the enum: value 1 gives "Russian", and "Russian" parses back to 1.
constexpr std::string_view kLanguageNames[] = {
    "English", "Russian", "Brasil",   "Portugal", "Turkish", "Polish", "Bulgarian", "German",   "France",
    "Italian", "Spanish", "Romanian", "Chinese",  "Japan",   "Korean", "Indian",    "Thailand",
};
constexpr std::string_view kQualityNames[] = {"Low", "Medium", "High", "Ultra"};
constexpr std::string_view kAntialiasingNames[] = {"Off", "X2", "X4", "X8"};

// A value outside the array gives an empty view instead of an out-of-range read.
template <std::size_t N>
std::string_view nameAt(const std::string_view (&names)[N], int value) {
    return value >= 0 && value < static_cast<int>(N) ? names[value] : std::string_view{};
}

// The match is exact, case included; -1 means no such name, which the parse functions turn into
// nullopt.
template <std::size_t N>
int valueOf(const std::string_view (&names)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

std::string_view nameOf(LanguagesAvailable language) { return nameAt(kLanguageNames, static_cast<int>(language)); }
std::string_view nameOf(QualitySettingsModes mode) { return nameAt(kQualityNames, static_cast<int>(mode)); }
std::string_view nameOf(AntialiasingSettingsModes mode) { return nameAt(kAntialiasingNames, static_cast<int>(mode)); }

std::optional<LanguagesAvailable> parseLanguagesAvailable(std::string_view name) {
    const int value = valueOf(kLanguageNames, name);
    if (value < 0) return std::nullopt;
    return static_cast<LanguagesAvailable>(value);
}

std::optional<QualitySettingsModes> parseQualitySettingsModes(std::string_view name) {
    const int value = valueOf(kQualityNames, name);
    if (value < 0) return std::nullopt;
    return static_cast<QualitySettingsModes>(value);
}

std::optional<AntialiasingSettingsModes> parseAntialiasingSettingsModes(std::string_view name) {
    const int value = valueOf(kAntialiasingNames, name);
    if (value < 0) return std::nullopt;
    return static_cast<AntialiasingSettingsModes>(value);
}

}  // namespace tallowmir
