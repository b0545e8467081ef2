/*
 * Finds a field or operation by exact name with a linear scan, returning null when no entry
 * matches; the pointer goes stale once its vector reallocates.
 */
#include "platform/engine/ComponentType.h"

namespace platform::engine {

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

}  // namespace platform::engine
