#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/HttpTransport.h"

namespace platform::services {

// A transport for game tests: answers come from a script, after a number of polls, in any order the test
// chooses; any call can fail. Every call sent is recorded. A call that no rule matches fails.
class ScriptedHttpTransport : public HttpTransport {
public:
    struct Rule {
        std::string urlContains;   // the first rule whose text appears in the call's address answers it
        HttpAnswer answer;
        bool failTransport = false;
        std::string failureReason;
        int delayPolls = 1;        // 1: on the next poll
        bool hold = false;         // kept until release()
        bool once = false;         // removed after its first use
    };

    void addRule(Rule rule) { rules.push_back(std::move(rule)); }
    // Back-end shortcuts: "LoginWithCustomID" answers {"code":200,"status":"OK","data":data}.
    void answerBackend(const std::string& operation, const nlohmann::json& data, int delayPolls = 1, bool once = false);
    void failBackend(const std::string& operation, int errorCode, const std::string& message, int httpStatus = 400,
                     int delayPolls = 1);
    void failTransport(const std::string& urlContains, const std::string& reason = "connection refused");
    void clearRules() { rules.clear(); }

    // Releases a held call (by its order among held calls): it is delivered on the next poll.
    void release(std::size_t heldIndex);
    std::size_t heldCount() const { return held.size(); }

    const std::vector<HttpCall>& sent() const { return sentCalls; }
    std::vector<nlohmann::json> sentBackendBodies(const std::string& operation) const;

    void send(HttpCall call, AnswerCallback onAnswer, FailureCallback onFailure) override;
    void poll() override;
    std::size_t pending() const override { return queued.size() + held.size(); }

private:
    struct Queued {
        std::uint64_t duePoll = 0;
        Rule rule;
        AnswerCallback onAnswer;
        FailureCallback onFailure;
    };

    std::vector<Rule> rules;
    std::vector<HttpCall> sentCalls;
    std::deque<Queued> queued;
    std::deque<Queued> held;
    std::uint64_t pollCount = 0;
};

}  // namespace platform::services
