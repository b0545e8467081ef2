/*
 * Runs an engine's scene either in an SDL window with sound and input, or on a memory surface that
 * ends up as a PNG. A run opens its drawing target, wires fonts, renderer, display and UI into the
 * engine, sizes the screen once, and only then loads the scene and enters one of two loops. Both
 * loops call beginFrame before engine.runFrame, because that step sets the viewport, screen size,
 * cameras and pointer mapping the frame relies on. Drawing happens inside the engine's frame
 * through the attached RenderSystem, so the loops only present or save the result.
 */
#include "platform/sdl/SdlApp.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/TextEncoding.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/OrthographicCamera.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/RenderSystem.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlMixerAudioBackend.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/ui/RuntimeSprites.h"
#include "platform/ui/UiSystem.h"

namespace platform::sdl {

using engine::Log;

namespace {
// A fixed step ties a screenshot's game time to the frame count and not to how fast the machine
// draws: 90 frames are 1.5 seconds.
constexpr double kTestFrameSeconds = 1.0 / 60.0;
}

// The clock may be null for a window run; only the screenshot path uses it. The engine must
// outlive this object, since the destructor still calls into it.
SdlApp::SdlApp(engine::Engine& e, AppOptions o, engine::ManualTimeSource* clock)
    : engine(e), options(std::move(o)), testClock(clock) {}

// Unhooks this object from the engine first, so nothing there keeps a pointer to what is about to
// go. Then things go in reverse order of dependence: the scene renderer refers to the fonts and
// the SDL renderer, and the SDL renderer draws into the window or surface. Each handle is checked,
// because opening may have failed halfway.
SdlApp::~SdlApp() {
    if (renderSystem) renderSystem->attach(nullptr);
    engine::Screen::of(engine).setDisplay(nullptr);
    if (window) engine::Application::of(engine).setUrlOpener(nullptr);
    sceneRenderer.reset();
    fonts.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
}

// Separate from the destructor, which still needs SDL to destroy the renderer and window; call it
// after that.
void SdlApp::quit() { SDL_Quit(); }

// On failure it returns false and leaves whatever was already created to the destructor.
bool SdlApp::openWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::error(std::string("no display to open a window on (") + SDL_GetError() +
                   "); --screenshot FILE draws without one");
        return false;
    }
    window = SDL_CreateWindow("Tallowmir", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::error(std::string("the window cannot be opened: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the window still works through the software one, which is
    // requested without vsync; the cap in runWindow then does the pacing.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::error(std::string("nothing can draw in the window: ") + SDL_GetError());
        return false;
    }
    // Sound is optional: if no backend opens, the run goes on without one.
    if (auto backend = SdlMixerAudioBackend::open()) audio::AudioOutput::of(engine).setBackend(std::move(backend));
    engine::Application::of(engine).setUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) Log::warning("the browser cannot be opened: " + std::string(SDL_GetError()));
    });
    return true;
}

bool SdlApp::openSurface() {
    // runScreenshot advances this clock without checking it, so a missing one is refused here.
    if (!testClock) {
        Log::error("a screenshot run needs the test clock");
        return false;
    }
    // Nothing here needs a display; the hint keeps any video use SDL makes away from a real one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into the surface, which is kept to be saved at the end.
    // A null surface leads to the same error branch as a failed renderer.
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::error(std::string("the screenshot cannot be drawn: ") + SDL_GetError());
        return false;
    }
    Log::info("screenshot run: no window and no sound");
    return true;
}

void SdlApp::setUp() {
    std::vector<std::filesystem::path> folders = engine.assets().roots();
    std::vector<std::filesystem::path> fontFolders;
    // The font folders are taken from the asset roots before the generated folder is added below,
    // so that one serves sprites only.
    for (const auto& folder : folders) fontFolders.push_back(folder / "Fonts");
    fonts = std::make_unique<FontLibrary>(fontFolders);
    // Pictures made at build time (the board themes' textures) sit beside the generated resources.
    folders.push_back(std::filesystem::path(TALLOWMIR_GENERATED_RESOURCES_DIR).parent_path());
    sceneRenderer = std::make_unique<SceneRenderer>(renderer, *fonts, folders);
    // A RenderSystem already in the engine is reused. A new one is handed over to the engine, so
    // this pointer is only borrowed and the destructor detaches from it without deleting it.
    renderSystem = engine.findSystem<RenderSystem>();
    if (!renderSystem)
        renderSystem = &static_cast<RenderSystem&>(engine.addSystem(std::make_unique<RenderSystem>(), RenderSystem::kOrder));
    renderSystem->attach(sceneRenderer.get());
    engine::Screen::of(engine).setDisplay(this);

    // Comes before the UiSystem calls below, which use the system without a null check.
    ui::install(engine);
    ui::RuntimeSprites::of(engine).setDecoder(std::make_unique<SdlPictureDecoder>());
    ui::UiSystem::of(engine)->setScreenToWorld(SceneRenderer::screenToWorld(engine));
}

void SdlApp::beginFrame() {
    int width = options.width, height = options.height;
    float pixelsPerPoint = 1;
    // A window can be resized at any time, so its size is read again each frame; a screenshot
    // keeps the size from the options.
    if (window) {
        SDL_GetRendererOutputSize(renderer, &width, &height);
        int pointsWide = 1, pointsHigh = 1;
        SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
        // Output pixels per window unit, which differ on high-density displays: a window 540 units
        // wide with 1080 pixels of output gives 2. The max avoids dividing by a width of zero.
        pixelsPerPoint = static_cast<float>(width) / static_cast<float>(std::max(pointsWide, 1));
    }
    viewport = Viewport::fit(width, height);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    // The whole target is cleared to black before the viewport is narrowed, so any margin outside
    // the game's area stays black.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect area{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderSetViewport(renderer, &area);

    ui::UiSystem::of(engine)->setScreenSize(kGameScreen);
    engine::Screen::of(engine).setSize(static_cast<int>(kGameScreen.x), static_cast<int>(kGameScreen.y));
    SceneRenderer::fitCameras(engine, kGameScreen);
    // The second value is how many target pixels one game pixel covers across: a viewport half as
    // wide as the game screen gives 0.5.
    renderSystem->setScreen(kGameScreen, static_cast<float>(viewport.width) / kGameScreen.x);
    pointer.setView(viewport, pixelsPerPoint, kGameScreen);
}

// Handles editing keys and shortcuts only; characters arrive separately as SDL_TEXTINPUT. That is
// why a plain A or V does nothing here and acts only with Ctrl or the GUI key held.
void SdlApp::typeKey(const SDL_Keysym& key, input::KeyboardSource& keyboard) {
    using Kind = input::KeyEvent::Kind;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    const bool command = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (key.sym) {
        case SDLK_BACKSPACE: keyboard.backspace(); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: keyboard.submit(); break;
        case SDLK_DELETE: keyboard.key(Kind::Delete); break;
        case SDLK_LEFT: keyboard.key(Kind::Left, shift); break;
        case SDLK_RIGHT: keyboard.key(Kind::Right, shift); break;
        case SDLK_HOME: keyboard.key(Kind::Home, shift); break;
        case SDLK_END: keyboard.key(Kind::End, shift); break;
        case SDLK_a:
            if (command) keyboard.key(Kind::SelectAll);
            break;
        case SDLK_v:
            if (command && SDL_HasClipboardText()) {
                char* clipboard = SDL_GetClipboardText();
                if (clipboard) {
                    // The text is converted before the buffer is released; SDL hands the caller
                    // ownership of the clipboard string.
                    keyboard.paste(engine::fromUtf8(clipboard));
                    SDL_free(clipboard);
                }
            }
            break;
        default: break;
    }
}

void SdlApp::followTextFocus() {
    // The system's text input (and a phone's on-screen keyboard) runs only while a field is being edited.
    const ui::UiSystem* system = ui::UiSystem::of(engine);
    const bool wanted = system && system->focusedField();
    // SDL is told only when the state flips, not every frame. A missing UI system counts as no
    // focused field.
    if (wanted == textInputOn) return;
    textInputOn = wanted;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

bool SdlApp::pollEvents() {
    input::InputSystem& input = input::InputSystem::of(engine);
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        // The pointer gets each event first, and one it handles goes no further.
        if (pointer.handle(event, input.pointer())) continue;
        switch (event.type) {
            // Closing does not cut the loop short: the rest of the queue is still handled before
            // false is returned.
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.setApplicationPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.setApplicationPaused(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND: engine.setApplicationPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: engine.setApplicationPaused(false); break;
            case SDL_TEXTINPUT: input.keyboard().type(engine::fromUtf8(event.text.text)); break;
            case SDL_KEYDOWN: typeKey(event.key.keysym, input.keyboard()); break;
            default: break;
        }
    }
    return open;
}

int SdlApp::run(const std::string& scene, const volatile std::sig_atomic_t& stop) {
    if (!(options.takesScreenshot() ? openSurface() : openWindow())) return 1;
    setUp();
    // Gives the scene a screen size to load with, and the pointer a view before runWindow polls
    // its first events.
    beginFrame();
    if (!engine.loadSceneNow(scene)) return 1;
    return options.takesScreenshot() ? runScreenshot() : runWindow(stop);
}

// Every frame is simulated but only the last is drawn: with 3 frames, drawing is off for 0 and 1
// and on for 2, when the clock has moved 3/60 of a second.
int SdlApp::runScreenshot() {
    for (long long frame = 0; frame < options.frames; ++frame) {
        testClock->advance(kTestFrameSeconds);
        beginFrame();
        renderSystem->setDrawing(frame + 1 == options.frames);
        engine.runFrame();
    }
    // SDL may still hold batched draw commands; they have to reach the surface before it is saved.
    SDL_RenderFlush(renderer);
    if (IMG_SavePNG(surface, options.screenshot.c_str()) != 0) {
        Log::error("the screenshot cannot be written to " + options.screenshot.string() + ": " + IMG_GetError());
        return 1;
    }
    Log::info("wrote " + options.screenshot.string() + " after " + std::to_string(options.frames) + " frames");
    return 0;
}

int SdlApp::runWindow(const volatile std::sig_atomic_t& stop) {
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    long long frames = 0;
    Uint64 next = SDL_GetPerformanceCounter();
    // The stop flag is looked at once per frame. A negative frame count means no limit, and 0 ends
    // the loop before any frame.
    while (!stop && (options.frames < 0 || frames < options.frames)) {
        if (!pollEvents()) break;
        beginFrame();
        followTextFocus();
        engine.runFrame();
        SDL_RenderPresent(renderer);
        ++frames;
        // The frame-rate cap; vsync may already hold the loop to the display's rate.
        const int rate = engine::Screen::of(engine).targetFrameRate();
        // The deadline advances by a fixed step and not from the current time, so a slightly late
        // frame is followed by a shorter wait. At 10,000,000 ticks per second and a rate of 50,
        // the step is 200,000 ticks.
        next += ticksPerSecond / static_cast<Uint64>(rate);
        const Uint64 now = SDL_GetPerformanceCounter();
        // The ticks are unsigned, so they are compared before subtracting. The wait rounds down to
        // whole milliseconds: 56,000 ticks left of 10,000,000 per second wait 5 ms. More than a
        // quarter second behind, the deadline restarts from now, so no burst of unpaced frames
        // follows.
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / ticksPerSecond));
        else if (now - next > ticksPerSecond / 4) next = now;  // after a stall, count again from here
    }
    Log::info("closed after " + std::to_string(frames) + " frames");
    return 0;
}

void SdlApp::resolutionRequested(int width, int height, bool fullScreen) {
    // The game's screen is fixed and the window's size is the player's to choose, so a request only shows up
    // in the log.
    Log::info("screen resolution " + std::to_string(width) + " x " + std::to_string(height) + (fullScreen ? ", full screen," : "") +
              " asked for: the window keeps its size and the game's screen stays " + std::to_string(static_cast<int>(kGameScreen.x)) +
              " x " + std::to_string(static_cast<int>(kGameScreen.y)));
}

void SdlApp::sleepTimeoutChanged(int timeout) {
    if (!window) {
        Log::info("no display: the sleep time-out has nothing to apply to");
        return;
    }
    // Only kNeverSleep holds the screen saver off; any other time-out, whatever its length, hands
    // control back to the desktop.
    if (timeout == engine::Screen::kNeverSleep) {
        SDL_DisableScreenSaver();
        Log::info("screen saver held off while the game keeps the screen awake");
    } else {
        SDL_EnableScreenSaver();
        Log::info("screen saver back to the desktop's setting");
    }
}

}  // namespace platform::sdl
