/*
 * Enters Animator in the registry, so scene data can name it.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"

namespace platform::anim {

void registerComponents(engine::ComponentRegistry& registry) { Animator::registerType(registry); }

}  // namespace platform::anim
