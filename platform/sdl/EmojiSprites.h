#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

// Pictures of colour emoji from the Noto Color Emoji font, for sprites named "emoji/...":
//   emoji/<hex>[-<hex>...]  the glyph of those code points ("emoji/1f947", "emoji/1f468-200d-1f373"),
//   emoji/flag-<CC>         the flag of a two-letter country code ("emoji/flag-bg").
// Drawn at the font's one bitmap size (136 x 128 pixels), tinted like any sprite.
class EmojiSprites {
public:
    static constexpr std::string_view kPrefix = "emoji/";
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    static constexpr int kPixelSize = 109;

    EmojiSprites();
    ~EmojiSprites();
    EmojiSprites(const EmojiSprites&) = delete;
    EmojiSprites& operator=(const EmojiSprites&) = delete;

    static bool names(std::string_view spriteName) { return spriteName.substr(0, kPrefix.size()) == kPrefix; }
    // The UTF-8 text a sprite name stands for; none for a malformed name.
    static std::optional<std::string> textOf(std::string_view spriteName);
    static std::optional<std::u32string> codePointsOf(std::string_view spriteName);

    // A new surface the caller frees, or none (malformed name, no font, or a glyph the font lacks).
    SDL_Surface* render(std::string_view spriteName);

private:
    TTF_Font* font = nullptr;
    bool ttfStarted = false;
    bool reported = false;
};

}  // namespace platform::sdl
