/*
 * Holds the state that must outlast a single asynchronous step: Beast reads into and writes from
 * these members while an operation is pending. An instance has to be owned by a shared_ptr before
 * it is started or closed, because both calls use shared_from_this.
 */
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <memory>
#include <optional>
#include <string>

#include "services/http/HttpResponse.h"

namespace services::http {

class HttpServer;

// One keep-alive client connection: reads a request, answers it, reads the next, so the requests of one
// connection are handled strictly in order.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, HttpServer& server);

    void start();
    void close();

private:
    void readHeader();
    void onHeader(boost::beast::error_code error);
    void readBody();
    void onBody(boost::beast::error_code error);
    void handleRequest();
    void answer(const HttpResponse& answer, bool keepAlive);
    void answerFailedRead(boost::beast::error_code error);
    void shutDown();

    boost::beast::tcp_stream stream;
    // A plain reference, so the server must outlive the connection.
    HttpServer& server;
    boost::beast::flat_buffer buffer;
    // Empty until the first readHeader, then replaced for each request.
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser;
    boost::beast::http::response<boost::beast::http::string_body> response;
    boost::beast::http::response<boost::beast::http::empty_body> continueResponse;
    std::string remoteAddress;
    // Never reset; set by shutDown or when the socket is handed to an upgrade handler.
    bool closed = false;
};

}  // namespace services::http
