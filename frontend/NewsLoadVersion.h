#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Asks the web service once per run for the news version and raises NewsVersionUpdatedEvent when it knows
// it. One lives for the run: a second one destroys itself at creation.
class NewsLoadVersion : public platform::engine::Behaviour {
public:
    using NewsVersionUpdatedEventHandler = std::function<void()>;
    static inline platform::engine::Event<> NewsVersionUpdatedEvent;

    static NewsLoadVersion* Instance() { return _instance.get(); }

    bool dontDestroyOnLoad = true;
    std::u16string newsVersion;

    // A 32-bit decimal integer, white space around it and a sign allowed; none for anything else.
    static std::optional<int> parseVersion(std::string_view text);

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

    // Tests play a new run.
    static void resetRun() { asked = false; }

private:
    void versionArrived(const std::string& text);

    static inline platform::engine::Ref<NewsLoadVersion> _instance;
    static inline bool asked = false;
};

}  // namespace tallowmir
