#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class Engine;
}

namespace platform::anim {

class Animator;

// The animator stage of the frame: steps every enabled, active animator by the frame's game time, in the
// order they woke. Also keeps the controller files animators share, read once per engine.
class AnimatorSystem : public engine::FrameSystem {
public:
    // The engine's animator system, added on first use.
    static AnimatorSystem& of(engine::Engine& engine);

    void add(Animator& animator);
    void animate(engine::Engine& engine) override;

    // A controller file by its name under the assets ("Animators/Letter3D"); none (logged) when it is missing
    // or malformed.
    std::shared_ptr<const AnimatorController> controllerFile(engine::Engine& engine, const std::string& path);

private:
    std::vector<engine::Ref<Animator>> animators;
    std::map<std::string, std::shared_ptr<const AnimatorController>> files;
    std::uint64_t filesVersion = 0;
};

}  // namespace platform::anim
