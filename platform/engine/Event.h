#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace platform::engine {

// A multicast event. add returns an id for remove; handlers added with an owner object are also removed
// with remove(owner), and skipped and dropped once that object is destroyed. Raising calls the handlers in
// the order added. While it is raised, a handler removed is not called any more and a handler added is
// first called by the next raise; raising it again from a handler is allowed. A raise with no handlers
// does nothing. Removing an id that is not there changes nothing.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id add(Handler handler) { return addEntry(std::move(handler), nullptr, {}); }
    Id add(const Object& owner, Handler handler) { return addEntry(std::move(handler), &owner, owner.lifeToken()); }

    void remove(Id id) {
        for (Entry& e : entries)
            if (e.id == id) e.removed = true;
        compact();
    }
    void remove(const Object& owner) {
        for (Entry& e : entries)
            if (e.owner == &owner) e.removed = true;
        compact();
    }
    void clear() {
        for (Entry& e : entries) e.removed = true;
        compact();
    }

    void raise(Args... args) {
        ++raising;
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries[i].removed) continue;
            if (entries[i].owner && !entries[i].ownerLife->alive) {
                entries[i].removed = true;
                continue;
            }
            // A copy: the handler may remove itself or add others, which may move the list.
            Handler handler = entries[i].handler;
            handler(args...);
        }
        --raising;
        compact();
    }

    int handlerCount() const {
        int n = 0;
        for (const Entry& e : entries)
            if (!e.removed && (!e.owner || e.ownerLife->alive)) ++n;
        return n;
    }
    bool empty() const { return handlerCount() == 0; }

private:
    struct Entry {
        Id id = 0;
        Handler handler;
        const Object* owner = nullptr;
        std::shared_ptr<const LifeToken> ownerLife;
        bool removed = false;
    };

    Id addEntry(Handler handler, const Object* owner, std::shared_ptr<const LifeToken> life) {
        if (!handler) return 0;
        const Id id = nextId++;
        entries.push_back(Entry{id, std::move(handler), owner, std::move(life), false});
        return id;
    }

    void compact() {
        if (raising > 0) return;
        std::erase_if(entries, [](const Entry& e) { return e.removed || (e.owner && !e.ownerLife->alive); });
    }

    std::vector<Entry> entries;
    Id nextId = 1;
    int raising = 0;
};

}  // namespace platform::engine
