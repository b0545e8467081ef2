/*
 * Sends form POSTs and GETs through the shared transport and sorts the outcome into success or
 * error. Both public calls only fill in an HttpCall; the common send then gives a 2xx answer to
 * onSuccess and turns any other status or a connection failure into a ServiceError. Either
 * callback may be empty.
 */
#include "platform/services/WebRequestClient.h"

namespace platform::services {

namespace {
// Keeps the unreserved URL characters and writes each other byte as %XX, so a space becomes "%20",
// not '+'.
std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    // The unsigned type matters: a negative char would make c >> 4 a negative index into hex.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // The high four bits come first: '/' is 0x2F, giving '2' and then 'F'.
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}
}  // namespace

std::string WebRequestClient::encodeForm(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each field adds at least "=", so body is empty only before the first one. Fields {a, "1
        // 2"} and {b, "&"} give "a=1%202&b=%26".
        if (!body.empty()) body += '&';
        body += percentEncode(name) + "=" + percentEncode(value);
    }
    return body;
}

void WebRequestClient::postForm(const std::string& url, const Fields& fields, AnswerCallback onSuccess, ErrorCallback onError) {
    HttpCall call;
    call.url = url;
    call.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    call.body = encodeForm(fields);
    send(std::move(call), std::move(onSuccess), std::move(onError));
}

void WebRequestClient::get(const std::string& url, AnswerCallback onSuccess, ErrorCallback onError) {
    HttpCall call;
    call.method = "GET";
    call.url = url;
    send(std::move(call), std::move(onSuccess), std::move(onError));
}

void WebRequestClient::send(HttpCall call, AnswerCallback onSuccess, ErrorCallback onError) {
    transport.send(
        std::move(call),
        [onSuccess = std::move(onSuccess), onError](const HttpAnswer& answer) {
            if (answer.status >= 200 && answer.status < 300) {
                if (onSuccess) onSuccess(answer);
            } else if (onError) {
                onError(ServiceError::fromAnswer(answer.status, answer.body));
            }
        },
        [onError](const std::string& reason) {
            if (onError) onError(ServiceError::connection(reason));
        });
}

}  // namespace platform::services
