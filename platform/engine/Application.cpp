/*
 * Finds or adds the engine's single Application and filters the addresses it is asked to open.
 */
#include "platform/engine/Application.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::engine {

Application& Application::of(Engine& engine) {
    if (Application* existing = engine.findSystem<Application>()) return *existing;
    return static_cast<Application&>(engine.addSystem(std::make_unique<Application>()));
}

bool Application::openUrl(const std::string& url) {
    // rfind with position 0 can match only at the very start, so a scheme later in the text does
    // not count.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::warning("refused to open '" + url + "': not a web address");
        return false;
    }
    Log::info("open in browser: " + url);
    opened.push_back(url);
    if (open) open(url);
    // True means the address was accepted, even when no opener is set.
    return true;
}

}  // namespace platform::engine
