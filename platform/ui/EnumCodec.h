/*
 * Maps enumeration members to and from scene data through a table of member and name pairs that
 * the caller supplies. The macro at the end specialises the engine's field codec for one
 * enumeration and forwards to the shared template with that table, taking the array length from
 * it. It opens a specialisation in another namespace by its qualified name, so it has to be used
 * at global scope.
 */
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/FieldCodec.h"

namespace platform::ui {

// Reads an enumeration from scene data by its member name ("Radial360") or its number, and writes the name.
template <class E, std::size_t N>
struct NamedEnumCodec {
    using Names = std::array<std::pair<E, std::string_view>, N>;

    static bool read(const nlohmann::json& value, E& out, engine::FieldReadContext& context, const Names& names) {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            // The comparison is exact, case included: "filled" does not match "Filled".
            for (const auto& [member, name] : names)
                if (name == text) {
                    out = member;
                    return true;
                }
            std::string known;
            // Lists the table's names in the message, separated by commas, so that whoever edits
            // the scene data sees the choices.
            for (const auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.second);
            return context.fail("unknown value '" + text + "' (one of " + known + ")");
        }
        int number = 0;
        if (!engine::FieldCodec<int>::read(value, number, context)) return false;
        // A number counts only if a member in the table has it, so no value outside the table is
        // cast into the enumeration.
        for (const auto& entry : names)
            if (static_cast<int>(entry.first) == number) {
                out = entry.first;
                return true;
            }
        return context.fail("no member numbered " + std::to_string(number));
    }

    // Gives the name of the first matching entry; a value the table lacks is written as its
    // number.
    static nlohmann::json write(const E& value, const Names& names) {
        for (const auto& [member, name] : names)
            if (member == value) return std::string(name);
        return static_cast<int>(value);
    }
};

}  // namespace platform::ui

// Declares the scene-data codec of an enumeration with its names table (a constexpr NamedEnumCodec::Names).
#define TALLOWMIR_UI_ENUM_CODEC(Enum, namesTable)                                                              \
    template <>                                                                                                \
    struct platform::engine::FieldCodec<Enum> {                                                                \
        static bool read(const nlohmann::json& value, Enum& out, FieldReadContext& context) {                  \
            return platform::ui::NamedEnumCodec<Enum, namesTable.size()>::read(value, out, context, namesTable); \
        }                                                                                                      \
        static nlohmann::json write(const Enum& value) {                                                       \
            return platform::ui::NamedEnumCodec<Enum, namesTable.size()>::write(value, namesTable);            \
        }                                                                                                      \
    };
