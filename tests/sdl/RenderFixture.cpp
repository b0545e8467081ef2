/*
 * Draws an engine's scene into a memory surface, saves that as a PNG and loads it again for pixel
 * checks. The constructor builds surface, renderer, fonts and scene renderer in that order, as
 * each later one uses an earlier one, and the destructor undoes it backwards. render() has to come
 * before pixel(), which reads the loaded copy and not the surface drawn on.
 */
#include "tests/sdl/RenderFixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace sdltest {

RenderFixture::RenderFixture(int w, int h, std::vector<std::filesystem::path> spriteFolders) : width(w), height(h) {
    target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    software = SDL_CreateSoftwareRenderer(target);
    fonts = std::make_unique<platform::sdl::FontLibrary>(std::vector<std::filesystem::path>{});
    scene = std::make_unique<platform::sdl::SceneRenderer>(software, *fonts, std::move(spriteFolders));
    scene->clearColor = platform::ui::Color(0, 0, 0, 1);
}

RenderFixture::~RenderFixture() {
    scene.reset();
    fonts.reset();
    if (readBack) SDL_FreeSurface(readBack);
    if (software) SDL_DestroyRenderer(software);
    if (target) SDL_FreeSurface(target);
}

void RenderFixture::render(platform::engine::Engine& engine, const std::filesystem::path& png, float scale) {
    ASSERT_NE(software, nullptr) << SDL_GetError();
    // A picture of 180 x 320 at scale 2 shows a game screen of 90 x 160.
    scene->draw(engine, {static_cast<float>(width) / scale, static_cast<float>(height) / scale}, scale);
    // SDL may batch drawing commands; the surface is complete only after the flush.
    SDL_RenderFlush(software);
    ASSERT_EQ(IMG_SavePNG(target, png.c_str()), 0) << IMG_GetError();
    if (readBack) SDL_FreeSurface(readBack);
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // One known 32-bit format, whatever the PNG loaded as, lets pixel() read whole Uint32 values.
    readBack = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(readBack->w, width);
    ASSERT_EQ(readBack->h, height);
}

Rgb RenderFixture::pixel(int x, int y) const {
    if (!readBack || x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    // The pitch is in bytes and may include padding, so rows are found by bytes.
    const auto* row = static_cast<const Uint8*>(readBack->pixels) + y * readBack->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b;
    SDL_GetRGB(value, readBack->format, &r, &g, &b);
    return {r, g, b};
}

}  // namespace sdltest
