/*
 * Keeps one GraphicsQuality per engine, added on first request, and limits sample counts to four
 * steps.
 */
#include "platform/engine/GraphicsQuality.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace platform::engine {

GraphicsQuality& GraphicsQuality::of(Engine& engine) {
    if (GraphicsQuality* existing = engine.findSystem<GraphicsQuality>()) return *existing;
    return static_cast<GraphicsQuality&>(engine.addSystem(std::make_unique<GraphicsQuality>()));
}

void GraphicsQuality::setAntiAliasing(int sampleCount) {
    // Tested from the top down: 6 gives 4, while 1 or a negative count gives 0.
    samples = sampleCount >= 8 ? 8 : sampleCount >= 4 ? 4 : sampleCount >= 2 ? 2 : 0;
}

}  // namespace platform::engine
