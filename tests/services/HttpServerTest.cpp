/*
 * Exercises the HTTP server over real loopback connections, from routing and error answers to
 * upgrades and shutdown. The fixture registers its handlers, starts the server and lets tests
 * reach it through port(). Ordinary requests go through the test client, while raw ones send exact
 * bytes for cases such as broken syntax or an Expect header. The shutdown tests check that stop
 * ends open connections, also under load, and the last test covers form decoding without a server.
 */
#include "services/http/HttpServer.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/http/FormFields.h"
#include "tests/services/HttpTestClient.h"

using services::http::FormFields;
using services::http::HttpRequest;
using services::http::HttpResponse;
using services::http::HttpServer;
using services::http::UpgradedConnection;

namespace {

class HttpServerTest : public testing::Test {
protected:
    void SetUp() override {
        // The header is looked up in lower case while the test sends X-Test, so the answer also
        // shows that the lookup ignores case.
        server.addRoute("POST", "/echo", [](const HttpRequest& request) {
            return HttpResponse::json({{"body", request.body}, {"query", request.query}, {"x", request.header("x-test")}});
        });
        server.addRoute("POST", "/throws", [](const HttpRequest&) -> HttpResponse { throw std::runtime_error("boom"); });
        server.addPrefixRoute("GET", "/files/", [](const HttpRequest& request) {
            // "/files/" has 7 characters, so "/files/a/b.png" gives "a/b.png".
            return HttpResponse::text(request.path.substr(7));
        });
        // The connection is passed by value, so the handler owns the socket from here on. Closing
        // it marks the end of the reply for the reading side.
        server.addUpgradeHandler("/upgrade", [](UpgradedConnection connection) {
            boost::system::error_code error;
            const std::string reply = "upgraded " + std::string(connection.request.target());
            boost::asio::write(connection.socket, boost::asio::buffer(reply), error);
            connection.socket.close(error);
        });
        ASSERT_TRUE(server.start());
    }

    // A limit of 1024 bytes keeps the oversized request in the tests small.
    HttpServer server{{.bodyLimit = 1024}};
};

TEST_F(HttpServerTest, RoutesByExactPathPrefixAndMethod) {
    tests::HttpTestClient client(server.port());
    // The query is split from the path before matching, so "/echo?a=1" finds the exact route and
    // the handler sees "a=1" without the question mark.
    const auto echo = client.request("POST", "/echo?a=1", "hello", {{"X-Test", "yes"}});
    EXPECT_EQ(echo.status, 200);
    EXPECT_EQ(echo.json(), nlohmann::json({{"body", "hello"}, {"query", "a=1"}, {"x", "yes"}}));
    EXPECT_EQ(client.request("GET", "/files/a/b.png").body, "a/b.png");

    struct Case { const char* method; const char* path; int status; };
    // A path no route matches gives 404; a path that matches with another method gives 405, for
    // exact and prefix routes alike.
    const Case refused[] = {
        {"POST", "/nowhere", 404},
        {"GET", "/echo", 405},
        {"POST", "/echo/", 404},   // exact routes match exactly
        {"POST", "/files/x", 405},
    };
    for (const auto& c : refused) {
        const auto answer = client.request(c.method, c.path);
        EXPECT_EQ(answer.status, c.status) << c.path;
        EXPECT_EQ(answer.json()["code"], c.status) << c.path;
        EXPECT_TRUE(answer.json()["errorMessage"].is_string()) << c.path;
    }
}

// An exception from a handler must end in a 500 for that request only, so the next request from
// the same client has to work.
TEST_F(HttpServerTest, HandlerFailureIsAnErrorAndTheServerGoesOn) {
    tests::HttpTestClient client(server.port());
    EXPECT_EQ(client.request("POST", "/throws").status, 500);
    EXPECT_EQ(client.request("POST", "/echo", "still").json()["body"], "still");
}

TEST_F(HttpServerTest, RefusesOversizedAndMalformedRequestsWithJson) {
    // The declared length of 5000 is over the fixture's limit of 1024, and the refusal still has
    // to carry the JSON error fields.
    const std::string oversized = "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'a');
    const std::string answer413 = tests::HttpTestClient::raw(server.port(), oversized);
    EXPECT_NE(answer413.find("HTTP/1.1 413"), std::string::npos) << answer413;
    EXPECT_NE(answer413.find("\"errorCode\""), std::string::npos);

    const std::string garbage = tests::HttpTestClient::raw(server.port(), "NOT HTTP AT ALL\r\n\r\n");
    EXPECT_NE(garbage.find(" 400 "), std::string::npos) << garbage;

    // A new client shows that neither refusal stopped the server from serving others.
    tests::HttpTestClient client(server.port());
    EXPECT_EQ(client.request("POST", "/echo", "after").status, 200);
}

TEST_F(HttpServerTest, ExpectContinueGetsTheBodyRead) {
    // The body follows the headers at once instead of waiting for the interim answer, so both the
    // 100 and the final reply are found in one response text.
    const std::string request =
        "POST /echo HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nConnection: close\r\nContent-Length: 3\r\n\r\nabc";
    const std::string answer = tests::HttpTestClient::raw(server.port(), request);
    EXPECT_NE(answer.find("HTTP/1.1 100"), std::string::npos) << answer;
    EXPECT_NE(answer.find("\"body\":\"abc\""), std::string::npos) << answer;
}

TEST_F(HttpServerTest, UpgradeOnARegisteredPathHandsOverTheSocket) {
    const std::string upgrade =
        "GET /upgrade?room=1 HTTP/1.1\r\nHost: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n\r\n";
    // Comparing the whole text shows that the server writes nothing of its own before the handler
    // takes the socket, and that the target keeps its query.
    EXPECT_EQ(tests::HttpTestClient::raw(server.port(), upgrade), "upgraded /upgrade?room=1");

    // Upgrade headers on a path without a handler get an ordinary 404.
    const std::string elsewhere = "GET /other HTTP/1.1\r\nHost: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n\r\n";
    EXPECT_NE(tests::HttpTestClient::raw(server.port(), elsewhere).find(" 404 "), std::string::npos);
}

TEST_F(HttpServerTest, StopClosesOpenConnections) {
    tests::HttpTestClient client(server.port());
    // The first request proves the server was serving; after stop, the client reports status 0
    // because it gets no response.
    ASSERT_EQ(client.request("POST", "/echo").status, 200);
    server.stop();
    EXPECT_EQ(client.request("POST", "/echo").status, 0);
}

TEST(HttpServer, ListensOnLoopbackByDefaultAndReportsABusyPort) {
    HttpServer first;
    ASSERT_TRUE(first.start());
    EXPECT_EQ(first.options().address, "127.0.0.1");
    // The second server asks for the port the first one still holds, and start has to report that
    // by returning false.
    HttpServer second({.port = first.port()});
    EXPECT_FALSE(second.start());
}

// Stopping while the accept loop is busy used to re-arm an accept on a listener being closed on another thread.
TEST(HttpServer, StopsCleanlyWhileClientsKeepConnecting) {
    const std::string ping = "GET /ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    // The outcome depends on how the threads interleave, so the scenario is repeated 40 times.
    for (int round = 0; round < 40; ++round) {
        auto server = std::make_unique<HttpServer>(services::http::HttpServerOptions{.threadCount = 4});
        server->addRoute("GET", "/ping", [](const HttpRequest&) { return HttpResponse::text("pong"); });
        ASSERT_TRUE(server->start());
        const auto port = server->port();
        std::atomic<bool> stopping{false};
        std::atomic<int> answered{0};
        std::vector<std::thread> clients;
        for (int i = 0; i < 4; ++i)
            clients.emplace_back([&] {
                // Failed requests are simply not counted, because connections are expected to fail
                // once the server stops.
                while (!stopping)
                    if (tests::HttpTestClient::raw(port, ping).find(" 200 ") != std::string::npos) ++answered;
            });
        // A kept-alive connection the stop must close; read on its own so no retry can reach another server
        // that took the port over.
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket idle(io);
        idle.connect({boost::asio::ip::make_address("127.0.0.1"), port});
        boost::asio::write(idle, boost::asio::buffer(std::string("GET /ping HTTP/1.1\r\nHost: x\r\n\r\n")));
        std::string first;
        // Waiting for the answer makes sure the server has accepted this connection before stop is
        // called.
        boost::asio::read_until(idle, boost::asio::dynamic_buffer(first), "pong");
        // Stop is called only after 20 answers or 5 seconds, so that the accept loop is busy at
        // that moment.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (answered < 20 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        EXPECT_GE(answered, 20) << "round " << round;
        server->stop();
        EXPECT_FALSE(server->running());
        char byte = 0;
        boost::system::error_code closed;
        // A closed connection ends this read with no bytes and an end-of-file or reset error. If
        // stop left it open, the read would block.
        EXPECT_EQ(idle.read_some(boost::asio::buffer(&byte, 1), closed), 0u) << "round " << round;
        EXPECT_TRUE(closed == boost::asio::error::eof || closed == boost::asio::error::connection_reset) << closed.message();
        // The server is destroyed while the clients still connect, since stopping is set only
        // afterwards. The threads hold references to this round's variables and so are joined
        // before the round ends.
        server.reset();
        stopping = true;
        for (auto& client : clients) client.join();
    }
}

TEST(FormFields, DecodesPlusPercentAndKeepsStrayPercent) {
    // "%2C+" decodes to a comma and a space, and the percent sign in "50%" stays because no hex
    // digits follow it. The empty pair between the ampersands is tolerated.
    const auto form = FormFields::parse("Cache-Control=no-cache%2C+no-store&GameID=Tallowmir&bad=50%&empty=&&flag");
    EXPECT_EQ(form.get("Cache-Control"), "no-cache, no-store");
    EXPECT_EQ(form.get("GameID"), "Tallowmir");
    EXPECT_EQ(form.get("bad"), "50%");
    EXPECT_EQ(form.get("empty"), "");
    // A name without an equals sign counts as present with an empty value, while an absent name
    // gives nullopt.
    EXPECT_EQ(form.get("flag"), "");
    EXPECT_EQ(form.get("missing"), std::nullopt);
    // The sample holds a space, a non-ASCII letter and both form separators, which encode has to
    // escape for the text to come back unchanged.
    EXPECT_EQ(FormFields::decode(FormFields::encode("a b/ц&=")), "a b/ц&=");
}

}  // namespace
