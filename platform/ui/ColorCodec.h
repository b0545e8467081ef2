/*
 * Converts colours between scene data and Color for the engine's field codecs. Reading accepts
 * text or an array of three or four numbers, while writing gives four numbers, so a name or hex
 * form is not kept.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/ui/Color.h"

// Scene data gives a colour as "#RRGGBB", "#RRGGBBAA", a colour name, or [r, g, b] / [r, g, b, a] in [0, 1].
template <>
struct platform::engine::FieldCodec<platform::ui::Color> {
    static bool read(const nlohmann::json& value, platform::ui::Color& out, FieldReadContext& context) {
        if (value.is_string()) {
            const auto parsed = platform::ui::Color::parse(value.get_ref<const std::string&>());
            if (!parsed) return context.fail("expected a colour such as \"#ff8800\" or \"red\"");
            out = *parsed;
            return true;
        }
        if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            // Alpha starts at 1, so a three-number array gives an opaque colour. The target is
            // assigned only after the numbers have been read, and keeps its value on failure.
            float channels[4] = {1, 1, 1, 1};
            if (!readNumbers(value, channels, static_cast<int>(value.size()), context)) return false;
            out = platform::ui::Color(channels[0], channels[1], channels[2], channels[3]);
            return true;
        }
        return context.fail("expected a colour such as \"#ff8800\", \"red\" or [r, g, b, a]");
    }
    static nlohmann::json write(const platform::ui::Color& value) {
        return nlohmann::json::array({value.r, value.g, value.b, value.a});
    }
};
