#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::services {

struct HttpCall {
    std::string method = "POST";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpAnswer {
    int status = 0;
    std::string body;
    std::string contentType;
};

// Sends HTTP requests without ever blocking a frame. Answers are delivered only from poll(), which the app
// calls once per frame, and only for calls sent before that poll began: a callback never runs inside send()
// and never in the frame that sent its call.
class HttpTransport {
public:
    using AnswerCallback = std::function<void(const HttpAnswer&)>;
    using FailureCallback = std::function<void(const std::string& reason)>;

    virtual ~HttpTransport() = default;
    virtual void send(HttpCall call, AnswerCallback onAnswer, FailureCallback onFailure) = 0;
    virtual void poll() = 0;
    virtual std::size_t pending() const = 0;
};

}  // namespace platform::services
