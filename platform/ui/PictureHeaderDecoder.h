#pragma once

#include "platform/ui/PictureDecoder.h"

namespace platform::ui {

// The stand-in decoder for runs without a renderer: it accepts a PNG or a JPEG whose header is whole and
// gives its size, without pixels. A PNG is re-encoded as its own bytes; a JPEG cannot be.
class PictureHeaderDecoder : public PictureDecoder {
public:
    std::optional<Picture> decode(const std::string& bytes) override;
    std::optional<std::string> encodePng(const Picture& picture) override;
};

}  // namespace platform::ui
