#pragma once

#include <SDL.h>

#include <csignal>
#include <memory>
#include <string>

#include "platform/engine/Screen.h"
#include "platform/engine/Vector2.h"
#include "platform/sdl/AppOptions.h"
#include "platform/sdl/PointerTranslator.h"
#include "platform/input/KeyboardSource.h"
#include "platform/sdl/Viewport.h"

namespace platform::engine {
class Engine;
class ManualTimeSource;
}  // namespace platform::engine

namespace platform::sdl {

class FontLibrary;
class RenderSystem;
class SceneRenderer;

// The program's front end: a resizable portrait window that shows the engine's scene every frame (the 9:16
// screen centred, bars around it), takes the mouse or a touch as the game's pointer, plays the sounds and
// tells the game when it loses and regains focus. With a screenshot file it opens no window and no sound
// device: it runs the frames on the test clock, draws the last one with the software renderer over a
// surface and writes it as a PNG.
class SdlApp : public engine::Screen::Display {
public:
    // The screen the game sees, whatever the window's size: the reference canvas, as on a phone of that
    // resolution, so that screen pixels, canvas units and the camera's world units agree. The window shows
    // it scaled.
    static constexpr engine::Vector2 kGameScreen{1080, 1920};

    // testClock: the engine's hand-moved clock, needed for screenshot runs (one frame is 1/60 s).
    SdlApp(engine::Engine& engine, AppOptions options, engine::ManualTimeSource* testClock = nullptr);
    ~SdlApp() override;
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Loads the scene and runs until the window closes, the frames are done or stop is set. Returns the
    // exit code: 0, or 1 when SDL, the scene or the screenshot fails.
    int run(const std::string& scene, const volatile std::sig_atomic_t& stop);

    void resolutionRequested(int width, int height, bool fullScreen) override;
    void sleepTimeoutChanged(int timeout) override;

    // Ends SDL; call after the engine is gone, since its objects' last calls may still reach the sound.
    static void quit();

private:
    bool openWindow();
    bool openSurface();
    void setUp();
    void beginFrame();
    bool pollEvents();
    void followTextFocus();
    static void typeKey(const SDL_Keysym& key, input::KeyboardSource& keyboard);
    int runScreenshot();
    int runWindow(const volatile std::sig_atomic_t& stop);

    engine::Engine& engine;
    AppOptions options;
    engine::ManualTimeSource* testClock;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SceneRenderer> sceneRenderer;
    RenderSystem* renderSystem = nullptr;
    PointerTranslator pointer;
    Viewport viewport;
    // SDL starts with text input on.
    bool textInputOn = true;
};

}  // namespace platform::sdl
