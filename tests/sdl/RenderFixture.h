#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SceneRenderer.h"

namespace sdltest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool near(Rgb o, int tolerance = 12) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

// A small picture drawn the way screenshots are: the software renderer over a surface, written as a PNG
// and read back, so the checks see what a PNG viewer would.
class RenderFixture {
public:
    // spriteFolders: where images' sprites are looked for.
    RenderFixture(int width, int height, std::vector<std::filesystem::path> spriteFolders = {});
    ~RenderFixture();

    platform::sdl::SceneRenderer& renderer() { return *scene; }
    // Draws the engine's scene (a game screen of the picture's size divided by scale), writes it to the PNG
    // file and reads it back.
    void render(platform::engine::Engine& engine, const std::filesystem::path& png, float scale = 1);
    // A pixel of the picture read back; (0, 0) is the upper left, as in the file.
    Rgb pixel(int x, int y) const;

private:
    int width;
    int height;
    SDL_Surface* target = nullptr;
    SDL_Surface* readBack = nullptr;
    SDL_Renderer* software = nullptr;
    std::unique_ptr<platform::sdl::FontLibrary> fonts;
    std::unique_ptr<platform::sdl::SceneRenderer> scene;
};

}  // namespace sdltest
