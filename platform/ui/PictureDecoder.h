#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

// One decoded picture. `rgba` holds width x height pixels of four bytes, top row first; a decoder that only
// reads the picture's header leaves it empty. `source` keeps the bytes it came from.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string source;
    bool sourceIsPng = false;
};

// Turns downloaded picture bytes into a Picture and back into PNG bytes. The app's renderer supplies the
// real one; without it the header-only stand-in serves.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // None for bytes that are not a picture this decoder reads.
    virtual std::optional<Picture> decode(const std::string& bytes) = 0;
    // The picture as a PNG file's bytes; none when it cannot be encoded.
    virtual std::optional<std::string> encodePng(const Picture& picture) = 0;
};

}  // namespace platform::ui
