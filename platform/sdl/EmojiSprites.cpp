/*
 * A sprite name is turned into code points, then into UTF-8, then into a picture drawn by SDL_ttf.
 * codePointsOf and textOf need no font and can be used without an instance; render needs the font
 * that the constructor tries to open. A failed opening shows up only at the first render of a
 * well-formed name.
 */
#include "platform/sdl/EmojiSprites.h"

#include <SDL_ttf.h>

#include <cctype>

#include "platform/engine/Log.h"

namespace platform::sdl {

using engine::Log;

namespace {

// Each trailing byte carries six bits: U+1F947 becomes F0 9F A5 87. Callers pass code points
// already checked or built within the valid range.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<char32_t> codePoint(std::string_view hex) {
    // Six digits at most keep the sum below 2^24, so it cannot overflow before the range check.
    if (hex.empty() || hex.size() > 6) return std::nullopt;
    char32_t value = 0;
    for (char h : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(h))) return std::nullopt;
        value = value * 16 + static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : std::tolower(h) - 'a' + 10);
    }
    // Zero would end the C string given to SDL_ttf early, and surrogates have no valid UTF-8 form.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::u32string> EmojiSprites::codePointsOf(std::string_view spriteName) {
    if (!names(spriteName)) return std::nullopt;
    std::string_view rest = spriteName.substr(kPrefix.size());
    std::u32string points;
    if (rest.substr(0, 5) == "flag-") {
        const std::string_view code = rest.substr(5);
        if (code.size() != 2) return std::nullopt;
        for (char letter : code) {
            if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
            // Flags are pairs of regional indicator letters: "bg" gives U+1F1E7 U+1F1EC, in either
            // case of letter.
            points += U'\U0001F1E6' + static_cast<char32_t>(std::toupper(static_cast<unsigned char>(letter)) - 'A');
        }
        return points;
    }
    // One round per dash-separated part. An empty part, as after a trailing dash, makes the whole
    // name malformed.
    while (true) {
        const size_t dash = rest.find('-');
        const auto c = codePoint(rest.substr(0, dash));
        if (!c) return std::nullopt;
        points += *c;
        if (dash == std::string_view::npos) return points;
        rest.remove_prefix(dash + 1);
    }
}

std::optional<std::string> EmojiSprites::textOf(std::string_view spriteName) {
    const auto points = codePointsOf(spriteName);
    if (!points) return std::nullopt;
    std::string text;
    for (char32_t c : *points) appendUtf8(text, c);
    return text;
}

EmojiSprites::EmojiSprites() {
    // SDL_ttf counts its starts, so only a successful one is paired with TTF_Quit.
    ttfStarted = TTF_Init() == 0;
    if (ttfStarted) font = TTF_OpenFont(kFontFile, kPixelSize);
}

EmojiSprites::~EmojiSprites() {
    // The font has to be closed while SDL_ttf is still running.
    if (font) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
}

SDL_Surface* EmojiSprites::render(std::string_view spriteName) {
    const auto text = textOf(spriteName);
    if (!text) return nullptr;
    // Reported once, or a scene with emoji would log it on each try.
    if (!font) {
        if (!reported) Log::error(std::string("emoji sprites cannot be drawn: ") + kFontFile + " does not open: " + TTF_GetError());
        reported = true;
        return nullptr;
    }
    // A code point the font lacks would come out as its empty box.
    if (!TTF_GlyphIsProvided32(font, codePointsOf(spriteName)->front())) return nullptr;
    // White leaves the tint to the drawing of the surface.
    return TTF_RenderUTF8_Blended(font, text->c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace platform::sdl
