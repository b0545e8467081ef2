#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/EmojiSprites.h"

namespace platform::sdl {

// The pictures images name by sprite, loaded once with SDL_image from <folder>/<sprite>.png or
// <folder>/Sprites/<sprite>.png in each folder in turn; names starting "emoji/" are drawn from the colour
// emoji font instead (EmojiSprites). A sprite with no picture is logged once and drawn as the image's plain
// colour.
class SpriteCache {
public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    SpriteCache(SDL_Renderer* renderer, std::vector<std::filesystem::path> folders);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // None when the sprite has no file.
    const Sprite* sprite(const std::string& name);

private:
    std::filesystem::path find(const std::string& name) const;
    SDL_Surface* load(const std::string& name);

    SDL_Renderer* renderer;
    std::vector<std::filesystem::path> searchFolders;
    std::unordered_map<std::string, Sprite> loaded;
    EmojiSprites emoji;
};

}  // namespace platform::sdl
