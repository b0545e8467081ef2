/*
 * Declares an HTTP transport that makes progress when poll() is called, which is also when
 * callbacks run. Curl's types are kept out of the header: handles are held as void pointers and
 * Transfer is defined in the source file.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "platform/services/HttpTransport.h"

namespace platform::services {

// The real transport: libcurl's multi interface, driven by poll() without waiting.
class CurlHttpTransport : public HttpTransport {
public:
    struct Options {
        // Limits the whole call, connecting included: 10 seconds, of which connecting may take 3.
        long timeoutMilliseconds = 10000;
        long connectTimeoutMilliseconds = 3000;
    };

    CurlHttpTransport();
    explicit CurlHttpTransport(Options options);
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void send(HttpCall call, AnswerCallback onAnswer, FailureCallback onFailure) override;
    void poll() override;
    std::size_t pending() const override;

private:
    struct Transfer;
    // A completed call waiting for its callback: answer is filled when ok is true, reason when it
    // is false.
    struct Finished {
        std::uint64_t sentInPoll = 0;
        bool ok = false;
        HttpAnswer answer;
        std::string reason;
        AnswerCallback onAnswer;
        FailureCallback onFailure;
    };

    void harvest();

    Options options;
    // Null when curl could not be set up; send then queues a failure for each call.
    void* multi = nullptr;
    std::uint64_t pollCount = 0;
    std::map<void*, std::unique_ptr<Transfer>> running;
    std::deque<Finished> finished;
};

}  // namespace platform::services
