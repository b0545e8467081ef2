#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/HttpTransport.h"
#include "platform/services/ServiceError.h"

namespace platform::services {

// Form POSTs and plain GETs by address (the web service, pictures). Success is any 2xx answer.
class WebRequestClient {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;  // sent in this order
    using AnswerCallback = std::function<void(const HttpAnswer& answer)>;
    using ErrorCallback = std::function<void(const ServiceError& error)>;

    explicit WebRequestClient(HttpTransport& transport) : transport(transport) {}

    void postForm(const std::string& url, const Fields& fields, AnswerCallback onSuccess, ErrorCallback onError);
    void get(const std::string& url, AnswerCallback onSuccess, ErrorCallback onError);

    static std::string encodeForm(const Fields& fields);

private:
    void send(HttpCall call, AnswerCallback onSuccess, ErrorCallback onError);
    HttpTransport& transport;
};

}  // namespace platform::services
