/*
 * Each frame goes to the attached SceneRenderer, unless there is none or drawing is switched off.
 */
#include "platform/sdl/RenderSystem.h"

#include "platform/sdl/SceneRenderer.h"

namespace platform::sdl {

void RenderSystem::render(engine::Engine& engine) {
    if (sceneRenderer && enabled) sceneRenderer->draw(engine, screen, scale);
}

}  // namespace platform::sdl
