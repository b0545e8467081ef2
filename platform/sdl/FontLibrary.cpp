/*
 * Fonts are opened on first use and kept until the library goes. font looks in the cache by name,
 * size and style; on a miss, resolve picks a file through find and the result is stored. The
 * library owns the fonts it returns, so callers must neither close them nor use them after it.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace platform::sdl {

using engine::Log;

FontLibrary::FontLibrary(std::vector<std::filesystem::path> folders) : searchFolders(std::move(folders)) {
    // Added after the caller's folders, so a file there wins over a system font of the same name.
    for (const char* folder : kSystemFontFolders) searchFolders.emplace_back(folder);
    ttfStarted = TTF_Init() == 0;
    if (!ttfStarted) Log::error(std::string("text cannot be drawn: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : opened)
        if (font) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
}

std::filesystem::path FontLibrary::find(const std::string& fileName) const {
    std::error_code error;
    for (const auto& folder : searchFolders)
        if (std::filesystem::is_regular_file(folder / fileName, error)) return folder / fileName;
    return {};
}

std::pair<std::filesystem::path, int> FontLibrary::resolve(const std::string& name, bool bold, bool italic) {
    const char* suffix = bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "";
    // A styled file already has the look, so no style is added to it.
    if (auto styled = find(name + suffix + ".ttf"); !styled.empty()) return {styled, TTF_STYLE_NORMAL};
    const int synthesised = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    if (auto regular = find(name + ".ttf"); !regular.empty()) return {regular, synthesised};
    // This test ends the recursion: the fallback itself never falls back.
    if (name != kFallbackFont) {
        if (reported.insert(name).second) Log::warning("font '" + name + "' not found; drawing with " + kFallbackFont);
        return resolve(kFallbackFont, bold, italic);
    }
    return {{}, TTF_STYLE_NORMAL};
}

TTF_Font* FontLibrary::font(const std::string& name, int pixelSize, bool bold, bool italic) {
    if (!ttfStarted) return nullptr;
    // Clamped before the key is made, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_tuple(name, pixelSize, bold, italic);
    if (auto found = opened.find(key); found != opened.end()) return found->second;
    const auto [file, style] = resolve(name, bold, italic);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    // The prefix keeps this report apart from the "not found" one for the same name.
    if (font) TTF_SetFontStyle(font, style);
    else if (reported.insert("\x01" + name).second) Log::error("font '" + name + "' cannot be opened; its texts are not drawn");
    // A null is stored too, so a failed font is not searched for again.
    opened[key] = font;
    return font;
}

}  // namespace platform::sdl
