#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace tests {

// A blocking HTTP/1.1 client for tests, one keep-alive connection to a loopback port.
class HttpTestClient {
public:
    struct Answer {
        int status = 0;
        std::string body;
        std::map<std::string, std::string> headers;
        nlohmann::json json() const;  // null when the body is not JSON
    };

    explicit HttpTestClient(std::uint16_t port);
    ~HttpTestClient();

    Answer request(const std::string& method, const std::string& path, const std::string& body = {},
                   const std::map<std::string, std::string>& headers = {});
    Answer postJson(const std::string& path, const nlohmann::json& body, const std::string& sessionTicket = {});
    Answer postForm(const std::string& path, const std::string& encodedFields);

    // Sends raw bytes on a fresh connection and returns everything the server sends back until it closes.
    static std::string raw(std::uint16_t port, const std::string& bytes);

private:
    struct Connection;
    std::uint16_t port;
    Connection* connection = nullptr;
};

}  // namespace tests
