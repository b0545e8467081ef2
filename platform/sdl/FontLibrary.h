#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

// The fonts texts name ("DejaVuSans"), opened through SDL_ttf at the pixel sizes asked for. A font is looked
// for as <name>.ttf in each folder in turn, the system font folders last (bold, italic: <name>-Bold, -Oblique, -BoldOblique, or the
// regular file with a synthesised style); a name with no file falls back to DejaVu Sans, which covers Latin
// and Cyrillic. Each missing name is logged once.
class FontLibrary {
public:
    static constexpr const char* kFallbackFont = "DejaVuSans";
    // The Debian font packages whose fonts cover Latin and Cyrillic (the board themes' letter fonts).
    static constexpr const char* kSystemFontFolders[] = {
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/freefont",
        "/usr/share/fonts/truetype/noto"};

    explicit FontLibrary(std::vector<std::filesystem::path> folders);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // None when neither the font nor the fallback can be opened.
    TTF_Font* font(const std::string& name, int pixelSize, bool bold, bool italic);

private:
    std::filesystem::path find(const std::string& fileName) const;
    // The file and the style SDL_ttf must add to it.
    std::pair<std::filesystem::path, int> resolve(const std::string& name, bool bold, bool italic);

    std::vector<std::filesystem::path> searchFolders;
    std::map<std::tuple<std::string, int, bool, bool>, TTF_Font*> opened;
    std::set<std::string> reported;
    bool ttfStarted = false;
};

}  // namespace platform::sdl
