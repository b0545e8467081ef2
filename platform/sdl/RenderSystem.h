#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Vector2.h"

namespace platform::sdl {

class SceneRenderer;

// Draws the scene in the render stage of each frame, after the UI system has laid it out. The app detaches
// it before its renderer goes, so an engine that outlives the window draws nothing.
class RenderSystem : public engine::FrameSystem {
public:
    static constexpr int kOrder = 100;

    void attach(SceneRenderer* renderer) { sceneRenderer = renderer; }
    // The game's screen and how many drawing pixels each of its pixels takes.
    void setScreen(engine::Vector2 size, float targetPixelsPerScreenPixel) {
        screen = size;
        scale = targetPixelsPerScreenPixel;
    }
    // Frames that are not shown (all but the last of a screenshot run) need not be drawn.
    void setDrawing(bool drawing) { enabled = drawing; }

    void render(engine::Engine& engine) override;

private:
    SceneRenderer* sceneRenderer = nullptr;
    engine::Vector2 screen{1080, 1920};
    float scale = 1;
    bool enabled = true;
};

}  // namespace platform::sdl
