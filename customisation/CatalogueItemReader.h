#pragma once

#include "platform/engine/FieldCodec.h"

namespace tallowmir {

// Reads the listed keys of a catalogue row's JSON object into its members; any other key fails, so a
// typo in the catalogue data shows.
template <class Item>
struct MemberReader {
    const nlohmann::json& object;
    Item& item;
    platform::engine::FieldReadContext& context;
    int matched = 0;

    template <class V>
    bool member(const char* key, V Item::*field) {
        auto found = object.find(key);
        if (found == object.end()) return true;
        ++matched;
        return platform::engine::FieldCodec<V>::read(*found, item.*field, context);
    }
    bool allKnown() {
        if (matched == static_cast<int>(object.size())) return true;
        return context.fail("unknown key in a catalogue item");
    }
};


}  // namespace tallowmir
