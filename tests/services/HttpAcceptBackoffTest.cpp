/*
 * Checks that the HTTP listener survives a process with no file descriptors left. The server
 * starts first, then the limit is lowered and client sockets use up the rest; after half a second
 * everything is given back, and the server must answer again with few failures logged.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "services/http/HttpServer.h"
#include "tests/services/HttpTestClient.h"
#include "tests/support/LogCapture.h"

namespace {

// The iteration itself holds a descriptor open on the directory, so that one is counted too.
int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

}  // namespace

TEST(HttpAcceptBackoff, OutOfDescriptorsTheListenerPausesAndThenServesAgain) {
    services::http::HttpServer server({.threadCount = 1});
    server.addRoute("GET", "/ping", [](const services::http::HttpRequest&) { return services::http::HttpResponse::text("pong"); });
    ASSERT_TRUE(server.start());
    tests::LogCapture log;

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &previous), 0);
    rlimit tight = previous;
    // With 12 descriptors counted the soft limit becomes 20. The hard limit stays as it was, so
    // the soft one can be raised again without privileges.
    tight.rlim_cur = static_cast<rlim_t>(openDescriptors() + 8);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    // Clients take every descriptor left, so the server has none to accept with.
    std::vector<int> clients;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The loop ends when socket fails for want of a descriptor. The kernel completes these
    // connects from the listen backlog, so they need no accept by the server.
    for (int fd; (fd = ::socket(AF_INET, SOCK_STREAM, 0)) >= 0;) {
        clients.push_back(fd);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (const int fd : clients) ::close(fd);
    // The limit has to be back before the test client below opens its own socket.
    setrlimit(RLIMIT_NOFILE, &previous);

    tests::HttpTestClient http(server.port());
    EXPECT_EQ(http.request("GET", "/ping").status, 200) << "the listener serves again";
    int failures = 0;
    for (const auto& line : log.lines()) failures += line.text.find("accept failed") != std::string::npos;
    EXPECT_GT(failures, 0) << "the exhaustion is reported";
    EXPECT_LT(failures, 20) << "half a second out of descriptors, not thousands of lines";
    server.stop();
}
