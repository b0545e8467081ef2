#pragma once

#include <string>
#include <variant>

namespace platform::engine {

// The optional argument of an operation called by name (invoke, clip events, scene-data bindings).
using MethodArgument = std::variant<std::monostate, std::string, int, float, bool>;

}  // namespace platform::engine
