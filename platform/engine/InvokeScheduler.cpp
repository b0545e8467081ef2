/*
 * Keeps a list of delayed calls and fires the due ones when runDue() is called. Cancelling only
 * marks entries, and runDue() erases the marked ones after its loop, so a fired call may add or
 * cancel entries without shifting those still to be visited.
 */
#include "platform/engine/InvokeScheduler.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"

namespace platform::engine {

namespace {
// Lets a call due a hair after the current time fire now, so rounding does not cost it a frame.
constexpr double kTimeSlack = 1e-6;
}

void InvokeScheduler::add(Behaviour& owner, std::string method, std::function<void()> call, float seconds,
                          float repeatRate) {
    Entry entry;
    entry.owner = &owner;
    entry.method = std::move(method);
    entry.call = std::move(call);
    entry.dueAt = clockRef.timeAsDouble() + std::max(0.0f, seconds);
    entry.repeatRate = repeatRate > 0 ? repeatRate : 0;
    entry.frameAdded = clockRef.frameCount();
    entries.push_back(std::move(entry));
}

void InvokeScheduler::cancel(const Behaviour& owner, std::string_view method) {
    for (Entry& e : entries)
        if (e.owner == &owner && e.method == method) e.cancelled = true;
}

void InvokeScheduler::cancelAll(const Behaviour& owner) {
    for (Entry& e : entries)
        if (e.owner == &owner) e.cancelled = true;
}

bool InvokeScheduler::isPending(const Behaviour& owner, std::string_view method) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == &owner && e.method == method; });
}

bool InvokeScheduler::isPending(const Behaviour& owner) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return !e.cancelled && e.owner == &owner; });
}

void InvokeScheduler::runDue() {
    if (running) return;
    running = true;
    const double now = clockRef.timeAsDouble() + kTimeSlack;
    const int64_t frame = clockRef.frameCount();
    // Calls may append entries and reallocate the vector, hence the fixed count, the indexing and
    // the copied function.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].cancelled || entries[i].frameAdded >= frame || entries[i].dueAt > now) continue;
        if (entries[i].owner->isDestroying()) continue;
        // Marked before the call, so the call may invoke the same name again.
        std::function<void()> call = entries[i].call;
        // Steps from the due time, not from now, to keep the rhythm: due at 2.0 with rate 0.5 and
        // run at 2.1, it is next due at 2.5. An entry fires at most once per pass.
        if (entries[i].repeatRate > 0)
            entries[i].dueAt += entries[i].repeatRate;
        else
            entries[i].cancelled = true;
        call();
    }
    std::erase_if(entries, [](const Entry& e) { return e.cancelled; });
    running = false;
}

}  // namespace platform::engine
