/*
 * Holds the two helpers behind the codec templates that need no type parameter: a reader for
 * number lists of fixed length and a lookup from a C++ type to its registered name.
 */
#include "platform/engine/FieldCodec.h"

#include "platform/engine/ComponentRegistry.h"

namespace platform::engine {

bool readNumbers(const nlohmann::json& value, float* out, int count, FieldReadContext& context) {
    if (!value.is_array() || value.size() != static_cast<size_t>(count))
        return context.fail("expected a list of " + std::to_string(count) + " numbers");
    for (int i = 0; i < count; ++i) {
        if (!value[static_cast<size_t>(i)].is_number())
            return context.fail("expected a list of " + std::to_string(count) + " numbers");
        // Numbers before a bad entry are already stored when the read fails, so out must be a
        // scratch buffer.
        out[i] = value[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

std::string componentTypeName(const FieldReadContext& context, const std::type_info& type) {
    if (const ComponentType* registered = context.registry().find(std::type_index(type))) return registered->name;
    return std::string("component of type ") + type.name();
}

}  // namespace platform::engine
