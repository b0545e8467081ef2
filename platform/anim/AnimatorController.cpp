/*
 * Linear searches by exact name that give the index other controller data stores; the first match
 * wins, and nullopt keeps "not found" apart from index 0.
 */
#include "platform/anim/AnimatorController.h"

namespace platform::anim {

std::optional<std::size_t> AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return i;
    return std::nullopt;
}

std::optional<std::size_t> AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return i;
    return std::nullopt;
}

}  // namespace platform::anim
