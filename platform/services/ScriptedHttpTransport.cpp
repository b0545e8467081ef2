/*
 * Plays scripted answers to HTTP calls, measuring time in polls instead of seconds. send() records
 * the call, copies the first matching rule into an entry and either queues or holds it; poll()
 * advances the counter and delivers the entries that are due. No callback runs inside send(), so
 * nothing is answered until someone polls.
 */
#include "platform/services/ScriptedHttpTransport.h"

#include "platform/engine/Log.h"

namespace platform::services {

void ScriptedHttpTransport::answerBackend(const std::string& operation, const nlohmann::json& data, int delayPolls, bool once) {
    Rule rule;
    // Matching is by substring, so a rule for "Login" also catches "LoginWithCustomID"; add the
    // longer name first when both are scripted.
    rule.urlContains = "/Client/" + operation;
    rule.answer = {200, nlohmann::json({{"code", 200}, {"status", "OK"}, {"data", data}}).dump(), "application/json"};
    rule.delayPolls = delayPolls;
    rule.once = once;
    addRule(std::move(rule));
}

// The scripted error arrives through onAnswer, not onFailure, because an HTTP error status is
// still an answer. The body carries the fields that ServiceError::fromAnswer() reads.
void ScriptedHttpTransport::failBackend(const std::string& operation, int errorCode, const std::string& message, int httpStatus,
                                        int delayPolls) {
    Rule rule;
    rule.urlContains = "/Client/" + operation;
    rule.answer = {httpStatus,
                   nlohmann::json({{"code", httpStatus}, {"status", "Error"}, {"error", "Scripted"}, {"errorCode", errorCode},
                                   {"errorMessage", message}}).dump(),
                   "application/json"};
    rule.delayPolls = delayPolls;
    addRule(std::move(rule));
}

void ScriptedHttpTransport::failTransport(const std::string& urlContains, const std::string& reason) {
    Rule rule;
    // An empty text is found in every address, so it fails each call that no earlier rule matches.
    rule.urlContains = urlContains;
    rule.failTransport = true;
    rule.failureReason = reason;
    addRule(std::move(rule));
}

void ScriptedHttpTransport::release(std::size_t heldIndex) {
    if (heldIndex >= held.size()) return;
    Queued call = std::move(held[heldIndex]);
    // Later held calls move down one place: to release the first two in order, call release(0)
    // twice.
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(heldIndex));
    // The rule's own delayPolls is not applied to a held call, neither while it waits nor here.
    call.duePoll = pollCount + 1;
    queued.push_back(std::move(call));
}

std::vector<nlohmann::json> ScriptedHttpTransport::sentBackendBodies(const std::string& operation) const {
    std::vector<nlohmann::json> bodies;
    // Parsing with exceptions off yields a discarded value for a body that is not JSON, so the
    // result still has one entry per matching call.
    for (const auto& call : sentCalls)
        if (call.url.find("/Client/" + operation) != std::string::npos)
            bodies.push_back(nlohmann::json::parse(call.body, nullptr, false));
    return bodies;
}

void ScriptedHttpTransport::send(HttpCall call, AnswerCallback onAnswer, FailureCallback onFailure) {
    // Recorded before matching, so calls without a rule show up in sent() too.
    sentCalls.push_back(call);
    Queued entry{pollCount + 1, {}, std::move(onAnswer), std::move(onFailure)};
    bool matched = false;
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        if (call.url.find(it->urlContains) == std::string::npos) continue;
        // Copied because a once rule is erased below, and the rules may be cleared before
        // delivery. The erase invalidates the iterator, so the loop must end right after it.
        entry.rule = *it;
        // At poll 7, a delay of 0 or 1 means poll 8 and a delay of 3 means poll 10.
        entry.duePoll = pollCount + static_cast<std::uint64_t>(std::max(1, it->delayPolls));
        if (it->once) rules.erase(it);
        matched = true;
        break;
    }
    if (!matched) {
        platform::engine::Log::warning("services: no scripted answer for " + call.url);
        entry.rule.failTransport = true;
        entry.rule.failureReason = "no scripted answer";
    }
    if (entry.rule.hold)
        held.push_back(std::move(entry));
    else
        queued.push_back(std::move(entry));
}

void ScriptedHttpTransport::poll() {
    ++pollCount;
    // Due entries leave the queue before any callback runs, since a callback may call send() or
    // release() and change it. Such new entries are due at the next poll at the earliest. Delivery
    // follows queue order, not due time.
    std::deque<Queued> due;
    for (auto it = queued.begin(); it != queued.end();) {
        if (it->duePoll <= pollCount) {
            due.push_back(std::move(*it));
            it = queued.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& call : due) {
        if (call.rule.failTransport) {
            if (call.onFailure) call.onFailure(call.rule.failureReason);
        } else if (call.onAnswer) {
            call.onAnswer(call.rule.answer);
        }
    }
}

}  // namespace platform::services
