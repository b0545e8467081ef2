#include "tests/services/HttpTestClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

namespace tests {

namespace asio = boost::asio;
namespace bhttp = boost::beast::http;

// The socket is built from io, so io has to be declared first; it is then also destroyed last.
struct HttpTestClient::Connection {
    asio::io_context io;
    asio::ip::tcp::socket socket{io};
    boost::beast::flat_buffer buffer;
};

nlohmann::json HttpTestClient::Answer::json() const {
    // The first parse has exceptions turned off and marks bad text as discarded, so the throwing
    // parse runs only on text already known to be valid.
    return nlohmann::json::parse(body, nullptr, false).is_discarded() ? nlohmann::json() : nlohmann::json::parse(body);
}

HttpTestClient::HttpTestClient(std::uint16_t port) : port(port) {}

HttpTestClient::~HttpTestClient() { delete connection; }

HttpTestClient::Answer HttpTestClient::request(const std::string& method, const std::string& path, const std::string& body,
                                               const std::map<std::string, std::string>& headers) {
    // The second pass sends the whole request again, so the server can see it twice if the first
    // connection broke after delivery.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connection) {
            connection = new Connection;
            boost::system::error_code error;
            connection->socket.connect({asio::ip::make_address("127.0.0.1"), port}, error);
            if (error) {
                delete connection;
                connection = nullptr;
                return {};
            }
        }
        bhttp::request<bhttp::string_body> message{bhttp::string_to_verb(method), path, 11};
        message.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port));
        for (const auto& [name, value] : headers) message.set(name, value);
        message.body() = body;
        // Sets Content-Length from the body, so it has to follow the assignment of the body.
        message.prepare_payload();
        boost::system::error_code error;
        bhttp::write(connection->socket, message, error);
        bhttp::response<bhttp::string_body> response;
        if (!error) bhttp::read(connection->socket, connection->buffer, response, error);
        if (error) {
            delete connection;  // the server closed a kept-alive connection; try once on a new one
            connection = nullptr;
            continue;
        }
        Answer answer;
        answer.status = static_cast<int>(response.result_int());
        answer.body = response.body();
        // If the server repeats a field, the last value stays. The map is case-sensitive, so a
        // lookup needs the spelling the server sent.
        for (const auto& field : response) answer.headers[std::string(field.name_string())] = std::string(field.value());
        if (!response.keep_alive()) {
            delete connection;
            connection = nullptr;
        }
        return answer;
    }
    return {};
}

HttpTestClient::Answer HttpTestClient::postJson(const std::string& path, const nlohmann::json& body,
                                                const std::string& sessionTicket) {
    std::map<std::string, std::string> headers{{"Content-Type", "application/json"}};
    if (!sessionTicket.empty()) headers["X-Authorization"] = sessionTicket;
    return request("POST", path, body.dump(), headers);
}

HttpTestClient::Answer HttpTestClient::postForm(const std::string& path, const std::string& encodedFields) {
    return request("POST", path, encodedFields, {{"Content-Type", "application/x-www-form-urlencoded"}});
}

std::string HttpTestClient::raw(std::uint16_t port, const std::string& bytes) {
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect({asio::ip::make_address("127.0.0.1"), port}, error);
    if (error) return {};
    asio::write(socket, asio::buffer(bytes), error);
    // Tells the server that no more bytes will come, while the receiving side stays open for its
    // reply.
    socket.shutdown(asio::ip::tcp::socket::shutdown_send, error);
    std::string received;
    char chunk[4096];
    for (;;) {
        const std::size_t n = socket.read_some(asio::buffer(chunk), error);
        received.append(chunk, n);
        // The server's close arrives as an error too, so this is the normal way out of the loop.
        if (error) break;
    }
    return received;
}

}  // namespace tests
