#pragma once

#include <optional>
#include <string_view>

namespace platform::ui {

// A linear RGBA colour with channels in [0, 1], as the renderer and the scene data use it.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    Color withAlpha(float alpha) const { return Color(r, g, b, alpha); }
    bool operator==(const Color&) const = default;

    // "#RGB", "#RRGGBB" or "#RRGGBBAA" (the '#' is required), or one of the colour names rich text knows
    // ("red", "lightblue", ...). Anything else is no colour.
    static std::optional<Color> parse(std::string_view text);

    static constexpr Color white() { return Color(1, 1, 1, 1); }
    static constexpr Color black() { return Color(0, 0, 0, 1); }
    static constexpr Color clear() { return Color(0, 0, 0, 0); }
};

}  // namespace platform::ui
