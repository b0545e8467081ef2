/*
 * Finds the texture for a sprite name, creating it on first request and keeping it in one map.
 * Ordinary names come from the emoji font or a picture file, and their failures are remembered;
 * runtime names come from the set last given to useRuntime, and their failures are not. Calling
 * useRuntime before drawing drops textures whose runtime picture has gone.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include "platform/engine/Log.h"
#include "platform/ui/RuntimeSprites.h"

namespace platform::sdl {

using engine::Log;

SpriteCache::SpriteCache(SDL_Renderer* target, std::vector<std::filesystem::path> folders)
    : renderer(target), searchFolders(std::move(folders)) {}

// The renderer must still exist at this point, since destroying an SDL renderer frees its textures
// as well.
SpriteCache::~SpriteCache() {
    for (auto& [name, s] : loaded)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

std::filesystem::path SpriteCache::find(const std::string& name) const {
    // A sprite name is a path inside the assets; one that climbs out of them is not looked for.
    const std::filesystem::path relative(name);
    // Joining an absolute path to a folder would discard the folder, so such names are refused
    // before the search.
    if (relative.is_absolute()) return {};
    for (const auto& part : relative)
        if (part == "..") return {};
    // With an error code the file check does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code error;
    // All three forms are tried in one folder before the next: "ui/star" means ui/star.png, then
    // Sprites/ui/star.png, then ui/star as written, for names that carry their own extension.
    for (const auto& folder : searchFolders)
        for (const auto& candidate : {folder / (name + ".png"), folder / "Sprites" / (name + ".png"), folder / name})
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    return {};
}

SDL_Surface* SpriteCache::load(const std::string& name) {
    if (EmojiSprites::names(name)) {
        SDL_Surface* surface = emoji.render(name);
        if (!surface) Log::warning("sprite '" + name + "' is no emoji the font draws; drawn as a plain colour");
        return surface;
    }
    const std::filesystem::path file = find(name);
    if (file.empty()) {
        Log::warning("sprite '" + name + "' has no picture file; drawn as a plain colour");
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) Log::warning("sprite '" + name + "' cannot be read: " + IMG_GetError());
    return surface;
}

// The pointer is kept, not the set, so the set must stay alive while sprites are being asked for.
void SpriteCache::useRuntime(const ui::RuntimeSprites* runtime) {
    runtimeSprites = runtime;
    for (auto it = loaded.begin(); it != loaded.end();) {
        if (ui::RuntimeSprites::isRuntimeName(it->first) && (!runtime || !runtime->picture(it->first))) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // Erasing invalidates the current iterator, so the loop goes on from the one returned.
            it = loaded.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SpriteCache::runtimeTexture(const std::string& name, int& width, int& height) {
    const ui::Picture* picture = runtimeSprites ? runtimeSprites->picture(name) : nullptr;
    // SDL trusts the dimensions given to it, so a buffer of another size is turned away before it
    // is wrapped.
    if (!picture || picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture->rgba.data()), picture->width,
                                                              picture->height, 32, picture->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // The texture gets its own copy of the pixels, so the borrowed surface can go at once and the
    // picture stays untouched.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    width = picture->width;
    height = picture->height;
    return texture;
}

// The returned pointer refers to the map's own entry. Adding sprites does not move it, but
// useRuntime may erase it, so callers should not hold it across frames.
const SpriteCache::Sprite* SpriteCache::sprite(const std::string& name) {
    auto found = loaded.find(name);
    if (found == loaded.end() && ui::RuntimeSprites::isRuntimeName(name)) {
        // A released or unknown runtime sprite is not remembered as missing: its name is never made again.
        Sprite s;
        s.texture = runtimeTexture(name, s.width, s.height);
        if (!s.texture) return nullptr;
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        found = loaded.emplace(name, s).first;
    }
    if (found == loaded.end()) {
        Sprite s;
        if (SDL_Surface* surface = load(name)) {
            s.texture = SDL_CreateTextureFromSurface(renderer, surface);
            s.width = surface->w;
            s.height = surface->h;
            SDL_FreeSurface(surface);
            if (s.texture) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        }
        // The entry is stored even without a texture, so later requests return none with no new
        // file search or warning.
        found = loaded.emplace(name, s).first;
    }
    return found->second.texture ? &found->second : nullptr;
}

}  // namespace platform::sdl
