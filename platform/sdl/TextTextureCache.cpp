/*
 * Turns strings into white SDL textures and text sizes, and remembers both under one text key
 * built from font, pixel size, style and string. A picture request looks in the map first and
 * renders only on a miss, stamping the entry with the current frame number. The end-of-frame call
 * advances that number and now and then destroys textures whose stamp is old. Sizes live in a
 * separate map that has no age and is emptied when full.
 */
#include "platform/sdl/TextTextureCache.h"

#include <SDL_ttf.h>

#include "platform/sdl/FontLibrary.h"

namespace platform::sdl {

namespace {
// Serves as both the sweep interval and the age limit, so a picture outlives its last use by 301
// to 600 frames: one stamped 299 goes at frame 600, one stamped 300 stays until 900.
constexpr int64_t kUnusedFramesKept = 300;
constexpr size_t kMeasuresKept = 20000;
}  // namespace

TextTextureCache::TextTextureCache(SDL_Renderer* target, FontLibrary& library) : renderer(target), fonts(library) {}

// The entries own their textures. SDL frees a renderer's textures along with it, so the cache has
// to be destroyed before the renderer.
TextTextureCache::~TextTextureCache() {
    for (auto& [key, entry] : pictures)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

std::string TextTextureCache::keyOf(const std::string& font, int pixelSize, bool bold, bool italic, const std::string& utf8) {
    std::string key;
    key.reserve(font.size() + utf8.size() + 8);
    key += font;
    // The separator keeps a font name that ends in a digit apart from the size: "A1" at 2 and "A"
    // at 12 would otherwise both begin "A12". The two style characters then end the digits before
    // the text starts.
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += bold ? 'b' : '-';
    key += italic ? 'i' : '-';
    key += utf8;
    return key;
}

const TextTextureCache::Entry* TextTextureCache::picture(const std::string& font, int pixelSize, bool bold, bool italic,
                                                         const std::string& utf8) {
    if (utf8.empty()) return nullptr;
    const std::string key = keyOf(font, pixelSize, bold, italic, utf8);
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        // An entry is stored even when the font or the rendering fails. Its null texture then
        // answers later requests without another attempt each frame.
        Entry entry;
        if (TTF_Font* f = fonts.font(font, pixelSize, bold, italic)) {
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
                entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
                entry.width = surface->w;
                entry.height = surface->h;
                SDL_FreeSurface(surface);
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
        }
        found = pictures.emplace(key, entry).first;
    }
    // Stamped on hits and failures alike. The returned pointer survives later insertions, since
    // unordered_map does not move its elements, but not the sweep in endFrame that erases the
    // entry.
    found->second.lastUsed = frame;
    return found->second.texture ? &found->second : nullptr;
}

Vector2 TextTextureCache::measure(const std::string& font, int pixelSize, bool bold, bool italic, const std::string& utf8) {
    const std::string key = keyOf(font, pixelSize, bold, italic, utf8);
    if (auto found = sizes.find(key); found != sizes.end()) return found->second;
    Vector2 size;
    if (TTF_Font* f = fonts.font(font, pixelSize, bold, italic)) {
        int w = 0, h = 0;
        // Empty text skips the measuring and keeps width 0, yet still gets the font's line height.
        if (!utf8.empty()) TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
        size = Vector2(static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(f)));
    }
    // The map is dropped whole instead of tracking ages; sizes are returned by value, so no caller
    // holds a reference into it.
    if (sizes.size() >= kMeasuresKept) sizes.clear();
    sizes.emplace(key, size);
    return size;
}

void TextTextureCache::endFrame() {
    ++frame;
    if (frame % kUnusedFramesKept != 0) return;
    for (auto it = pictures.begin(); it != pictures.end();) {
        // The texture must be destroyed before the erase, because Entry has no destructor that
        // would do it.
        if (frame - it->second.lastUsed > kUnusedFramesKept) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = pictures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::sdl
