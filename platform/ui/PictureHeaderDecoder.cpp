/*
 * Finds the size of a PNG or JPEG from its header bytes without decoding pixels. decode tries PNG,
 * then JPEG, and keeps the input bytes in the result, which is what lets encodePng hand a PNG back
 * unchanged. The byte readers check no bounds, so each header parser tests the length before it
 * reads.
 */
#include "platform/ui/PictureHeaderDecoder.h"

namespace platform::ui {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kLargestSide = 16384;

// The cast matters where char is signed: 0xFF would otherwise widen to a negative number and spoil
// the comparisons and shifts.
unsigned byteAt(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// The bytes 0x01 0x90 give 1 * 256 + 144 = 400. A count above 4 would push the first bytes out of
// the 32 bits.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | byteAt(bytes, at + i);
    return value;
}

// The upper bound also keeps the later casts to int in range.
bool plausible(std::uint32_t width, std::uint32_t height) {
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

std::optional<Picture> pngHeader(const std::string& bytes) {
    // Signature, then the IHDR chunk: length 13, type, width, height.
    if (bytes.size() < 33) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (byteAt(bytes, i) != kPngSignature[i]) return std::nullopt;
    if (bigEndian(bytes, 8, 4) != 13 || bytes.compare(12, 4, "IHDR") != 0) return std::nullopt;
    const std::uint32_t width = bigEndian(bytes, 16, 4), height = bigEndian(bytes, 20, 4);
    if (!plausible(width, height)) return std::nullopt;
    Picture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.sourceIsPng = true;
    return picture;
}

std::optional<Picture> jpegHeader(const std::string& bytes) {
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) return std::nullopt;
    // Walk the marker segments up to the first start of frame, which holds the size.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) return std::nullopt;
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t length = bigEndian(bytes, at + 2, 2);
        // The length counts its own two bytes but not the marker's two, so a segment at 2 with
        // length 16 is followed by one at 20. Requiring the whole segment to fit keeps the reads
        // below within the data.
        if (length < 2 || at + 2 + length > bytes.size()) return std::nullopt;
        // 0xC4, 0xC8 and 0xCC lie in the same range but do not start a frame.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Seven bytes cover the length (2), the sample precision (1), the height (2) and the
            // width (2), with the height stored first.
            if (length < 7) return std::nullopt;
            const std::uint32_t height = bigEndian(bytes, at + 5, 2), width = bigEndian(bytes, at + 7, 2);
            if (!plausible(width, height)) return std::nullopt;
            Picture picture;
            picture.width = static_cast<int>(width);
            picture.height = static_cast<int>(height);
            return picture;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Picture> PictureHeaderDecoder::decode(const std::string& bytes) {
    std::optional<Picture> picture = pngHeader(bytes);
    if (!picture) picture = jpegHeader(bytes);
    if (picture) picture->source = bytes;
    return picture;
}

std::optional<std::string> PictureHeaderDecoder::encodePng(const Picture& picture) {
    if (picture.sourceIsPng) return picture.source;
    return std::nullopt;
}

}  // namespace platform::ui
