#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/EmojiSprites.h"

namespace platform::ui {
class RuntimeSprites;
}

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

    // The runtime sprites of the frame about to be drawn (none: the engine has made none); textures of
    // those released since the last frame are let go.
    void useRuntime(const ui::RuntimeSprites* runtime);

private:
    std::filesystem::path find(const std::string& name) const;
    SDL_Surface* load(const std::string& name);
    SDL_Texture* runtimeTexture(const std::string& name, int& width, int& height);

    SDL_Renderer* renderer;
    std::vector<std::filesystem::path> searchFolders;
    std::unordered_map<std::string, Sprite> loaded;
    EmojiSprites emoji;
    const ui::RuntimeSprites* runtimeSprites = nullptr;
};

}  // namespace platform::sdl
