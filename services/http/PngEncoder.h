#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace services::http {

// Writes 8-bit RGB pictures as PNG (stored, uncompressed deflate), enough for the services' generated pictures.
class PngEncoder {
public:
    static std::string encodeRgb(int width, int height, const std::vector<std::uint8_t>& rgb);
};

}  // namespace services::http
