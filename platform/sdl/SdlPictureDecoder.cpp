/*
 * Converts between encoded image bytes and tightly packed RGBA pixels, going through SDL surfaces
 * in both directions. Decoding checks the signature, loads, converts to one pixel format and
 * copies the rows out; encoding wraps the caller's pixels in a surface and saves it into a string
 * through a small write-only stream. Failures come back as an empty optional.
 */
#include "platform/sdl/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform::sdl {

namespace {

// An SDL stream that appends whatever is written to a string.
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    // The stream only borrows the string, which must outlive it.
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size()); };
    // Output grows only at the end: a seek moves nothing and reports the current length.
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size()); };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written here, not the number of bytes.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

std::optional<ui::Picture> SdlPictureDecoder::decode(const std::string& bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    // Only the two formats the web service may send; a type named here is never guessed from the content.
    const bool png = IMG_isPNG(stream) != 0;
    // The signature checks put the stream position back, so the second check and the load both
    // start from the first byte.
    const bool jpeg = !png && IMG_isJPG(stream) != 0;
    // The 0 leaves the stream open, so the single close below serves the PNG, JPEG and
    // unrecognised cases alike.
    SDL_Surface* loaded = png ? IMG_LoadTyped_RW(stream, 0, "PNG") : jpeg ? IMG_LoadTyped_RW(stream, 0, "JPG") : nullptr;
    SDL_RWclose(stream);
    if (!loaded) return std::nullopt;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return std::nullopt;
    ui::Picture picture;
    picture.width = converted->w;
    picture.height = converted->h;
    picture.rgba.resize(static_cast<std::size_t>(converted->w) * converted->h * 4);
    SDL_LockSurface(converted);
    // Rows are copied singly because a surface's pitch may exceed width * 4, while the picture
    // holds no padding.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * converted->w * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(y) * converted->pitch,
                    static_cast<std::size_t>(converted->w) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    picture.source = bytes;
    picture.sourceIsPng = png;
    return picture;
}

std::optional<std::string> SdlPictureDecoder::encodePng(const ui::Picture& picture) {
    // SDL will read width * height * 4 bytes from the buffer, so its size must match exactly: a 2
    // by 3 picture needs 24.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
        return std::nullopt;
    // The surface borrows the pixels without copying them; saving only reads them, and freeing the
    // surface leaves them to the picture.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                              picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::nullopt;
    std::string png;
    SDL_RWops* stream = stringWriter(png);
    // The 1 makes the save close the stream, which frees it.
    const bool saved = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!saved || png.empty()) return std::nullopt;
    return png;
}

}  // namespace platform::sdl
