#pragma once

#include "platform/ui/PictureDecoder.h"

namespace platform::sdl {

// Decodes downloaded PNG and JPEG bytes into pixels with SDL_image, and encodes pixels as PNG.
class SdlPictureDecoder : public ui::PictureDecoder {
public:
    std::optional<ui::Picture> decode(const std::string& bytes) override;
    std::optional<std::string> encodePng(const ui::Picture& picture) override;
};

}  // namespace platform::sdl
