#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tallowmir {

// The subscribers of one no-argument static event. Adding and removing replace the list as a whole,
// so a raise under way keeps the list it started with.
class HandlerList {
public:
    using Handler = std::function<void()>;

    // Returns the id to remove the handler with.
    int add(Handler handler);
    void remove(int id);
    void raise() const;
    bool empty() const { return !handlers || handlers->empty(); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::shared_ptr<const std::vector<Entry>> handlers;
    int nextId = 1;
};

}  // namespace tallowmir
