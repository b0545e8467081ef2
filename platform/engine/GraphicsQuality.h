#pragma once

#include "platform/engine/FrameSystem.h"

namespace platform::engine {

class Engine;

// How finely the renderer draws: the global texture limit (0 full-size textures, each step halves them) and
// the anti-aliasing sample count. The app's renderer reads them; with no renderer they are only remembered.
class GraphicsQuality : public FrameSystem {
public:
    // The engine's settings, added on first use.
    static GraphicsQuality& of(Engine& engine);

    int globalTextureLimit() const { return textureLimit; }
    // Negative values count as 0.
    void setGlobalTextureLimit(int limit) { textureLimit = limit < 0 ? 0 : limit; }
    int antiAliasing() const { return samples; }
    // 0 (off), 2, 4 or 8; anything else is rounded down to one of them.
    void setAntiAliasing(int sampleCount);

private:
    int textureLimit = 0;
    int samples = 0;
};

}  // namespace platform::engine
