/*
 * Serves one client socket through a chain of asynchronous steps: read the header, perhaps hand
 * the socket to an upgrade handler, read the body, dispatch to the server's routes, write the
 * answer, and start again if the connection is kept alive. Each pending step holds a shared
 * pointer to the connection, so the object lives as long as an operation is outstanding. Steps and
 * close requests meet on the stream's executor, and shutDown ends every connection whose socket
 * was not handed over.
 */
#include "services/http/HttpConnection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "services/http/HttpRequest.h"
#include "services/http/HttpServer.h"
#include "services/http/ServiceLog.h"

namespace services::http {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;

namespace {

std::string lowerCase(std::string text) {
    // The parameter is unsigned because tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isUpgradeRequest(const bhttp::request<bhttp::string_body>& request) {
    // Searched rather than compared, because the header can be a list such as "keep-alive,
    // Upgrade".
    const auto connection = lowerCase(std::string(request[bhttp::field::connection]));
    return connection.find("upgrade") != std::string::npos && !request[bhttp::field::upgrade].empty();
}

}  // namespace

HttpConnection::HttpConnection(boost::asio::ip::tcp::socket socket, HttpServer& server)
    : stream(std::move(socket)), server(server) {
    // With an error code passed in, a client that is already gone leaves remoteAddress empty
    // instead of throwing.
    beast::error_code error;
    const auto endpoint = stream.socket().remote_endpoint(error);
    if (!error) remoteAddress = endpoint.address().to_string();
}

void HttpConnection::start() {
    auto self = shared_from_this();
    // The server's table gets only a weak pointer, so being tracked does not keep a connection
    // alive.
    server.track(this, [weak = std::weak_ptr<HttpConnection>(self)] {
        if (auto connection = weak.lock()) connection->close();
    });
    boost::asio::dispatch(stream.get_executor(), [self] { self->readHeader(); });
}

void HttpConnection::close() {
    // The server calls this from the thread that stops it, so the work is posted to the executor
    // where the other steps run.
    boost::asio::post(stream.get_executor(), [self = shared_from_this()] { self->shutDown(); });
}

void HttpConnection::shutDown() {
    if (closed) return;
    // A failed operation and a posted close can both arrive here; the flag makes the second one do
    // nothing.
    closed = true;
    beast::error_code ignored;
    stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    stream.close();
    server.untrack(this);
}

void HttpConnection::readHeader() {
    if (closed) return;
    // A parser takes a single message, so each request needs a new one. The buffer is kept, since
    // it may already hold the start of the next request.
    parser.emplace();
    parser->header_limit(16 * 1024);
    parser->body_limit(server.options().bodyLimit);
    // This one deadline also covers the 100-continue reply and the body; it is renewed only when
    // the answer is written.
    stream.expires_after(std::chrono::seconds(server.options().idleTimeoutSeconds));
    bhttp::async_read_header(stream, buffer, *parser,
                             [self = shared_from_this()](beast::error_code error, std::size_t) { self->onHeader(error); });
}

void HttpConnection::onHeader(beast::error_code error) {
    if (error) return answerFailedRead(error);
    const auto& request = parser->get();
    if (isUpgradeRequest(request)) {
        const std::string target(request.target());
        const std::string path = target.substr(0, target.find('?'));
        if (const auto* handler = server.upgradeHandlerFor(path)) {
            stream.expires_never();
            // The socket now goes to the handler: the flag turns a close that is already posted
            // into a no-op, and untracking keeps stop() from waiting for this connection.
            closed = true;
            server.untrack(this);
            (*handler)(UpgradedConnection{stream.release_socket(), parser->release(), std::move(buffer)});
            return;
        }
    }
    // Such a client may hold its body back until it is told to go on, so the interim reply is
    // written before the body is read.
    if (lowerCase(std::string(request[bhttp::field::expect])) == "100-continue") {
        continueResponse = {bhttp::status::continue_, request.version()};
        bhttp::async_write(stream, continueResponse, [self = shared_from_this()](beast::error_code writeError, std::size_t) {
            if (writeError) return self->shutDown();
            self->readBody();
        });
        return;
    }
    readBody();
}

void HttpConnection::readBody() {
    bhttp::async_read(stream, buffer, *parser,
                      [self = shared_from_this()](beast::error_code error, std::size_t) { self->onBody(error); });
}

void HttpConnection::onBody(beast::error_code error) {
    if (error) return answerFailedRead(error);
    handleRequest();
}

void HttpConnection::answerFailedRead(beast::error_code error) {
    if (error == bhttp::error::end_of_stream || error == beast::error::timeout ||
        error == boost::asio::error::operation_aborted || error == boost::asio::error::connection_reset ||
        error == boost::asio::error::eof || closed)
        return shutDown();
    if (error == bhttp::error::body_limit) {
        ServiceLog::warning("http: refused a body over " + std::to_string(server.options().bodyLimit) + " bytes from " +
                            remoteAddress);
        return answer(HttpResponse::error(413, "RequestTooLarge", 1000, "The request body is too large."), false);
    }
    if (error == bhttp::error::header_limit) {
        ServiceLog::warning("http: refused oversized headers from " + remoteAddress);
        return answer(HttpResponse::error(413, "RequestTooLarge", 1000, "The request headers are too large."), false);
    }
    if (error == bhttp::error::partial_message) return shutDown();
    // Only the category is compared, so this takes every HTTP parse error not picked out above;
    // the specific checks have to come first.
    if (error.category() == bhttp::make_error_code(bhttp::error::bad_target).category()) {
        ServiceLog::warning("http: malformed request from " + remoteAddress + ": " + error.message());
        return answer(HttpResponse::error(400, "BadRequest", 1000, "The request is malformed."), false);
    }
    shutDown();
}

void HttpConnection::handleRequest() {
    auto& message = parser->get();
    HttpRequest request;
    request.method = std::string(message.method_string());
    const std::string target(message.target());
    const auto queryStart = target.find('?');
    request.path = target.substr(0, queryStart);
    if (queryStart != std::string::npos) request.query = target.substr(queryStart + 1);
    // When a header is repeated, the last value overwrites the earlier ones.
    for (const auto& field : message) request.headers[lowerCase(std::string(field.name_string()))] = std::string(field.value());
    request.body = std::move(message.body());
    request.remoteAddress = remoteAddress;
    answer(server.dispatch(request), message.keep_alive());
}

void HttpConnection::answer(const HttpResponse& answer, bool keepAlive) {
    // The request's version is known only once its header is complete; otherwise 11, Beast's form
    // of HTTP/1.1, is used.
    const unsigned version = parser && parser->is_header_done() ? parser->get().version() : 11;
    response = {};
    response.version(version);
    response.result(static_cast<unsigned>(answer.status));
    response.set(bhttp::field::server, "tallowmir-services");
    response.set(bhttp::field::content_type, answer.contentType);
    for (const auto& [name, value] : answer.headers) response.set(name, value);
    // What this writes depends on the version set above, and prepare_payload derives the length
    // from the body, so both must come after what they read.
    response.keep_alive(keepAlive);
    response.body() = answer.body;
    response.prepare_payload();
    stream.expires_after(std::chrono::seconds(server.options().idleTimeoutSeconds));
    bhttp::async_write(stream, response, [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
        if (error || !keepAlive) return self->shutDown();
        self->readHeader();
    });
}

}  // namespace services::http
