#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/MethodArgument.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/PersistentCall.h"

namespace platform::ui {

// The event of a control (a click, a new value): listeners set in scene data (persistentCalls) and
// listeners added in code, each called once per raise, in the order added, the scene's first. Listeners
// added or removed while it is raised take effect from the next raise (a removed one is not called again).
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    std::vector<PersistentCall> persistentCalls;

    ListenerId addListener(Listener listener) {
        listeners.push_back(Entry{++lastId, std::move(listener)});
        return lastId;
    }
    // Removing an id that is not listening changes nothing.
    void removeListener(ListenerId id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the listeners added in code; those of the scene stay.
    void removeAllListeners() { listeners.clear(); }
    int listenerCount() const { return static_cast<int>(listeners.size()); }

    void invoke(Args... args) const {
        const engine::MethodArgument value = toArgument(args...);
        for (const PersistentCall& call : persistentCalls) call.call(value);
        const std::vector<Entry> snapshot = listeners;
        for (const Entry& entry : snapshot) {
            if (!isListening(entry.id)) continue;
            entry.listener(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };

    bool isListening(ListenerId id) const {
        return std::any_of(listeners.begin(), listeners.end(), [id](const Entry& e) { return e.id == id; });
    }

    static engine::MethodArgument toArgument() { return {}; }
    template <class A>
    static engine::MethodArgument toArgument(const A& value) {
        if constexpr (std::is_same_v<A, std::u16string>)
            return engine::toUtf8(value);
        else if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                           std::is_same_v<A, std::string>)
            return value;
        else
            return {};
    }
    template <class A, class B, class... Rest>
    static engine::MethodArgument toArgument(const A&, const B&, const Rest&...) {
        return {};
    }

    std::vector<Entry> listeners;
    ListenerId lastId = 0;
};

}  // namespace platform::ui
