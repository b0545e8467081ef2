/*
 * Turns colour text into channel values by one of two routes: text starting with '#' is read as
 * hex digits, and the rest is looked up in a table of names. Text that fits neither route gives
 * nullopt rather than a default colour, so callers must check the result.
 */
#include "platform/ui/Color.h"

#include <array>
#include <cctype>
#include <string>

namespace platform::ui {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The names rich text accepts, with their web values.
constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"aqua", 0x00ffff},      {"black", 0x000000},  {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},      {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},   {"magenta", 0xff00ff},
    {"maroon", 0x800000},    {"navy", 0x000080},   {"olive", 0x808000},   {"orange", 0xffa500},
    {"purple", 0x800080},    {"red", 0xff0000},    {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"white", 0xffffff},     {"yellow", 0xffff00},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> parseHex(std::string_view digits) {
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::array<int, 8> values{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = hexDigit(digits[i]);
        if (values[i] < 0) return std::nullopt;
    }
    // Multiplying by 17 doubles a hex digit (d * 16 + d): "#f80" gives 255, 136, 0, the same as
    // "#ff8800".
    if (digits.size() == 3)
        return Color(values[0] * 17 / 255.0f, values[1] * 17 / 255.0f, values[2] * 17 / 255.0f, 1);
    auto channel = [&](int i) { return (values[2 * i] * 16 + values[2 * i + 1]) / 255.0f; };
    return Color(channel(0), channel(1), channel(2), digits.size() == 8 ? channel(3) : 1.0f);
}

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') return parseHex(text.substr(1));
    std::string lower(text);
    // The table's names are lower case, so the text is lowered before comparing. The cast to
    // unsigned char is needed because std::tolower is undefined for negative values, which a plain
    // char above 127 may have.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& named : kNamedColors) {
        if (named.name == lower)
            return Color(((named.rgb >> 16) & 0xff) / 255.0f, ((named.rgb >> 8) & 0xff) / 255.0f,
                         (named.rgb & 0xff) / 255.0f, 1);
    }
    return std::nullopt;
}

}  // namespace platform::ui
