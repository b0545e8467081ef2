/*
 * Each add or remove fills a fresh vector and swaps it in, while raise holds its own reference to
 * the vector it walks. A handler removed during a raise is therefore still called by that raise.
 */
#include "startup/HandlerList.h"

namespace tallowmir {

int HandlerList::add(Handler handler) {
    auto next = handlers ? std::make_shared<std::vector<Entry>>(*handlers) : std::make_shared<std::vector<Entry>>();
    const int id = nextId++;
    next->push_back({id, std::move(handler)});
    handlers = std::move(next);
    return id;
}

void HandlerList::remove(int id) {
    if (!handlers)
        return;
    auto next = std::make_shared<std::vector<Entry>>();
    for (const Entry& entry : *handlers)
        if (entry.id != id)
            next->push_back(entry);
    handlers = std::move(next);
}

void HandlerList::raise() const {
    const auto current = handlers;
    if (!current)
        return;
    for (const Entry& entry : *current)
        entry.handler();
}

}  // namespace tallowmir
