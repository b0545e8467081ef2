#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"

namespace platform::engine {

class Engine;

// The app as the system knows it: its package identifier and version text, and what it hands to the system
// (a web address to open in the browser). With no opener set (tests, headless runs) an address is only logged
// and remembered.
class Application : public FrameSystem {
public:
    static constexpr const char* kDefaultPackageIdentifier = "com.tallowmir.wordgame";

    // The engine's application, added on first use.
    static Application& of(Engine& engine);

    const std::string& packageIdentifier() const { return package; }
    void setPackageIdentifier(std::string identifier) { package = std::move(identifier); }
    const std::string& version() const { return versionText; }
    void setVersion(std::string text) { versionText = std::move(text); }

    // The app's private data folder and its temporary cache folder, each ending with a separator, so that a
    // file name appended directly lands inside; empty until the app sets them (nothing is then written).
    const std::string& persistentDataPath() const { return dataPath; }
    void setPersistentDataPath(const std::string& folder) { dataPath = withSeparator(folder); }
    const std::string& temporaryCachePath() const { return cachePath; }
    void setTemporaryCachePath(const std::string& folder) { cachePath = withSeparator(folder); }

    // Only http and https addresses are opened; anything else is refused with a log line.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened; }
    void setUrlOpener(std::function<void(const std::string&)> opener) { open = std::move(opener); }

private:
    static std::string withSeparator(std::string folder) {
        if (!folder.empty() && folder.back() != '/') folder += '/';
        return folder;
    }

    std::string dataPath;
    std::string cachePath;
    std::string package = kDefaultPackageIdentifier;
    std::string versionText = "1.0.3";
    std::vector<std::string> opened;
    std::function<void(const std::string&)> open;
};

}  // namespace platform::engine
