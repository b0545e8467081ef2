/*
 * Turns picture bytes into stored pictures through a replaceable decoder and hands out generated
 * names for them. The map owns the pictures: a pointer from picture() is good until that name is
 * released or the system is destroyed. Writing a picture out as PNG uses the same decoder object's
 * encoder.
 */
#include "platform/ui/RuntimeSprites.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/ReplacedFile.h"
#include "platform/ui/PictureHeaderDecoder.h"

namespace platform::ui {

using engine::Log;

RuntimeSprites& RuntimeSprites::of(engine::Engine& engine) {
    if (RuntimeSprites* existing = engine.findSystem<RuntimeSprites>()) return *existing;
    return static_cast<RuntimeSprites&>(engine.addSystem(std::make_unique<RuntimeSprites>()));
}

RuntimeSprites* RuntimeSprites::find(engine::Engine& engine) { return engine.findSystem<RuntimeSprites>(); }

RuntimeSprites::RuntimeSprites() : pictureDecoder(std::make_unique<PictureHeaderDecoder>()) {}
RuntimeSprites::~RuntimeSprites() = default;

// Null brings back the header decoder, so the pointer is never null when decode or encode is
// called. Pictures already made stay as they were decoded.
void RuntimeSprites::setDecoder(std::unique_ptr<PictureDecoder> decoder) {
    pictureDecoder = decoder ? std::move(decoder) : std::make_unique<PictureHeaderDecoder>();
}

std::optional<std::string> RuntimeSprites::createFromBytes(const std::string& bytes, const std::string& label) {
    std::optional<Picture> decoded = bytes.empty() ? std::nullopt : pictureDecoder->decode(bytes);
    if (!decoded) {
        Log::warning("the picture of " + label + " cannot be read (" + std::to_string(bytes.size()) +
                     " bytes that are no PNG or JPEG); nothing is shown for it");
        return std::nullopt;
    }
    // The counter only goes up, so a released name is not handed out again and a stale one cannot
    // show a newer picture.
    std::string name = kNamePrefix + std::to_string(++made);
    pictures.emplace(name, std::move(*decoded));
    return name;
}

// Releasing an unknown name does nothing.
void RuntimeSprites::release(const std::string& name) { pictures.erase(name); }

const Picture* RuntimeSprites::picture(const std::string& name) const {
    const auto found = pictures.find(name);
    return found == pictures.end() ? nullptr : &found->second;
}

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test.
bool RuntimeSprites::isRuntimeName(const std::string& name) { return name.rfind(kNamePrefix, 0) == 0; }

bool RuntimeSprites::writePng(const std::string& name, const std::filesystem::path& file) {
    const Picture* found = picture(name);
    if (!found) {
        Log::error("no picture '" + name + "' to write to " + file.string());
        return false;
    }
    const std::optional<std::string> png = pictureDecoder->encodePng(*found);
    if (!png) {
        Log::error("the picture '" + name + "' cannot be encoded as PNG for " + file.string());
        return false;
    }
    return storage::ReplacedFile::write(file, *png);
}

}  // namespace platform::ui
