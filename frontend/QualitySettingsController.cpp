/*
 * Reads the global game state once, at scene start, and pushes it to the engine's screen and
 * graphics quality objects.
 */
#include "frontend/QualitySettingsController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GraphicsQuality.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"

namespace tallowmir {

// Each step up in quality lowers the limit by one, from 3 for Low to 0 for Ultra.
int QualitySettingsController::textureLimitOf(QualitySettingsModes mode) {
    switch (mode) {
    case QualitySettingsModes::Low: return 3;
    case QualitySettingsModes::Medium: return 2;
    case QualitySettingsModes::High: return 1;
    default: return 0;
    }
}

void QualitySettingsController::start() {
    platform::engine::Screen& screen = platform::engine::Screen::of(engine());
    // The casts drop fractions, so a recorded size below 1 becomes 0 and counts as not recorded.
    const int width = static_cast<int>(GlobalVars::defaultResolution.width);
    const int height = static_cast<int>(GlobalVars::defaultResolution.height);
    // Before the first scenes have recorded a size the screen keeps the one it has.
    if (width > 0 && height > 0) screen.setResolution(width, height, true);
    else platform::engine::Log::info("no screen size recorded yet; the resolution stays");
    screen.setTargetFrameRate(GlobalVars::isFPScappedTo30 ? 30 : 60);
    platform::engine::GraphicsQuality& quality = platform::engine::GraphicsQuality::of(engine());
    // Only the texture limit depends on the quality mode; the anti-aliasing is the same for all
    // modes.
    quality.setGlobalTextureLimit(textureLimitOf(GlobalVars::qualitySettings));
    quality.setAntiAliasing(4);
}

void QualitySettingsController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<QualitySettingsController>("QualitySettingsController");
}

}  // namespace tallowmir
