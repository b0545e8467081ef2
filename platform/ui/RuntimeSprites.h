#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/FrameSystem.h"
#include "platform/ui/PictureDecoder.h"

namespace platform::engine {
class Engine;
}

namespace platform::ui {

// Sprites made while the game runs from picture bytes it has downloaded (PNG or JPEG). A made sprite has a
// name an Image shows like any other (image.sprite = name) until it is released; the renderer draws it
// from the decoded pixels. Bytes that are not a picture make no sprite and leave a log line.
//
//     if (auto name = RuntimeSprites::of(engine()).createFromBytes(answer.body, "news 2")) image->sprite = *name;
//     ...
//     RuntimeSprites::of(engine()).release(name);   // when the image's owner goes
class RuntimeSprites : public engine::FrameSystem {
public:
    // Every made sprite's name starts so; no asset file is looked up for it.
    static constexpr const char* kNamePrefix = "runtime/";

    // The engine's sprites, added on first use (with the header-only stand-in decoder).
    static RuntimeSprites& of(engine::Engine& engine);
    // None when nothing has made any.
    static RuntimeSprites* find(engine::Engine& engine);

    RuntimeSprites();
    ~RuntimeSprites() override;

    void setDecoder(std::unique_ptr<PictureDecoder> decoder);

    // label names the picture in the log line of a failure.
    std::optional<std::string> createFromBytes(const std::string& bytes, const std::string& label);
    void release(const std::string& name);

    // None for a name that was never made or has been released.
    const Picture* picture(const std::string& name) const;
    static bool isRuntimeName(const std::string& name);
    std::size_t count() const { return pictures.size(); }

    // Writes the sprite's picture, PNG-encoded, to the file (replacing an older one whole); false with a
    // log line when it cannot.
    bool writePng(const std::string& name, const std::filesystem::path& file);

private:
    std::unique_ptr<PictureDecoder> pictureDecoder;
    std::unordered_map<std::string, Picture> pictures;
    std::uint64_t made = 0;
};

}  // namespace platform::ui
