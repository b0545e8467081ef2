#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/engine/Vector2.h"

namespace platform::sdl {

class FontLibrary;
using engine::Vector2;

// Pictures of text made by SDL_ttf, in white so that one picture serves every colour (the renderer tints
// it). Kept while they are drawn; a picture not drawn for a few seconds' worth of frames is let go.
class TextTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };

    TextTextureCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // None for empty text or when the font is missing.
    const Entry* picture(const std::string& font, int pixelSize, bool bold, bool italic, const std::string& utf8);
    // Width of the text and the font's line height, in pixels.
    Vector2 measure(const std::string& font, int pixelSize, bool bold, bool italic, const std::string& utf8);
    // Call once per drawn frame.
    void endFrame();
    size_t size() const { return pictures.size(); }

private:
    static std::string keyOf(const std::string& font, int pixelSize, bool bold, bool italic, const std::string& utf8);

    SDL_Renderer* renderer;
    FontLibrary& fonts;
    std::unordered_map<std::string, Entry> pictures;
    std::unordered_map<std::string, Vector2> sizes;
    int64_t frame = 0;
};

}  // namespace platform::sdl
