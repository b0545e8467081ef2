/*
 * Runs the services over a temporary folder and then checks what is left on disk: permission bits,
 * a token that must not be readable, defaults rewritten after a failed write, a corrupt database
 * set aside, and the size of the write-ahead log. Tests that need a server build it from options()
 * and drive it over HTTP, while the cut-short test opens the web service directly on the folder.
 * Files planted in advance have to be in place before the host or service opens that folder.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "services/server/ServicesHost.h"
#include "services/web/WebService.h"
#include "tests/services/HttpTestClient.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Gives 0 when the path cannot be read, so comparing with 0600 or 0700 also fails for a missing
// file.
unsigned modeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// A file that cannot be opened reads as an empty string, so a check that some text is absent also
// needs proof that the file exists.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The services' files as an operator finds them on disk.
class ServicesDisk : public ::testing::Test {
protected:
    // Returns a fresh copy each time, so a test can change one setting, as the log limit test
    // does, before it builds the host.
    services::server::ServicesHostOptions options() {
        services::server::ServicesHostOptions options;
        options.dataDirectory = data;
        options.backend.fastPasswordHashing = true;
        options.threadCount = 2;
        return options;
    }

    tests::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order. The directory itself is not created here.
    fs::path data = folder / "services";
};

TEST_F(ServicesDisk, DataIsItsOwnersAloneAndHoldsNoTokenInClear) {
    services::server::ServicesHost host(options());
    ASSERT_TRUE(host.start());
    tests::HttpTestClient http(host.port());
    const auto login = http.postJson("/social/login", {{"name", "victim"}, {"password", "secret-victim"}, {"create", true}});
    ASSERT_EQ(login.status, 200);
    const std::string token = login.json().value("accessToken", "");
    ASSERT_FALSE(token.empty());
    // Using the token first proves that the value searched for below is one the server accepts.
    EXPECT_EQ(http.postJson("/social/me", {{"accessToken", token}}).status, 200) << "the token still signs in";

    EXPECT_EQ(modeOf(data), 0700u);
    EXPECT_EQ(modeOf(data / "web"), 0700u);
    // The host is still running at this point, which matters because SQLite normally deletes a
    // -wal file when the last connection closes.
    for (const char* file : {"backend.sqlite", "social.sqlite", "social.sqlite-wal", "web/news.json", "web/pictures/news1.png"})
        EXPECT_EQ(modeOf(data / file), 0600u) << file;
    // Recent commits may sit only in the log until a checkpoint, so both files are searched.
    for (const char* file : {"social.sqlite", "social.sqlite-wal"})
        EXPECT_EQ(bytesOf(data / file).find(token), std::string::npos) << "the access token in clear in " << file;
}

// With SIGXFSZ ignored, a write past the limit fails with an error instead of the signal ending
// the test process.
TEST_F(ServicesDisk, ADefaultFileCutShortByAFullDiskIsWrittenAgainNextStart) {
    fs::create_directories(data);
    // A file size limit stands in for the full disk.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit drops; the hard limit stays as it was, so the process may raise the soft
    // one again afterwards.
    small.rlim_cur = 600;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool firstStart = services::web::WebService().open(data);
    // The limit covers the whole process, so it is lifted before any expectation can write its
    // output.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(firstStart);

    ASSERT_TRUE(services::web::WebService().open(data));
    // A second folder that never met the limit supplies the expected bytes, so the test holds no
    // copy of the defaults.
    tests::TempFolder fresh;
    ASSERT_TRUE(services::web::WebService().open(fresh.path()));
    for (const char* file : {"web/news.json", "web/ad-mediation.xml", "web/pictures/news1.png", "web/pictures/news2.png"})
        EXPECT_EQ(bytesOf(data / file), bytesOf(fresh / file)) << file << " is whole";
}

TEST_F(ServicesDisk, ADamagedBackEndDatabaseIsMovedAsideAndTheServicesStart) {
    fs::create_directories(data);
    {
        // The inner block closes the stream, so all 8192 bytes are on disk before the host opens
        // the file. They do not begin with SQLite's header text.
        std::ofstream damaged(data / "backend.sqlite", std::ios::binary);
        damaged << std::string(8192, '\x5a');
    }
    services::server::ServicesHost host(options());
    ASSERT_TRUE(host.start()) << "the services run on an empty store";
    tests::HttpTestClient http(host.port());
    // Creating an account shows that the replacement database takes writes, not just that the
    // server came up.
    EXPECT_EQ(http.postJson("/Client/LoginWithCustomID", {{"CustomId", "ann"}, {"CreateAccount", true}}).status, 200);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("backend.sqlite.damaged-", 0) == 0) {
            ++kept;
            EXPECT_EQ(bytesOf(entry.path()), std::string(8192, '\x5a')) << "the damaged file is kept as it was";
        }
    EXPECT_EQ(kept, 1);
}

TEST_F(ServicesDisk, TheWriteAheadLogStaysNearItsLimitUnderSteadyWrites) {
    auto settings = options();
    settings.backend.walLimitBytes = 1024 * 1024;
    services::server::ServicesHost host(settings);
    ASSERT_TRUE(host.start());
    std::atomic<bool> stop{false};
    std::atomic<std::uintmax_t> largest{0};
    std::thread watcher([&] {
        // Samples the size every 5 ms and skips moments when the log does not exist. Only this
        // thread stores to largest, so a plain compare and store is enough.
        while (!stop) {
            std::error_code error;
            const auto size = fs::file_size(data / "backend.sqlite-wal", error);
            if (!error && size > largest) largest = size;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    std::vector<std::thread> writers;
    // Three writers send 400 values of 20000 bytes each, 24,000,000 bytes in all. Keys repeat
    // every ten rounds, so a player keeps at most ten values, and the letter changes on each
    // overwrite: k0 holds 'a' at round 0 and 'k' at round 10.
    for (int w = 0; w < 3; ++w)
        writers.emplace_back([&, w] {
            tests::HttpTestClient http(host.port());
            const auto login = http.postJson("/Client/LoginWithCustomID", {{"CustomId", "writer" + std::to_string(w)}, {"CreateAccount", true}});
            const std::string ticket = login.json()["data"].value("SessionTicket", "");
            for (int i = 0; i < 400; ++i)
                http.postJson("/Client/UpdateUserData", {{"Data", {{"k" + std::to_string(i % 10), std::string(20000, 'a' + i % 26)}}}}, ticket);
        });
    for (auto& writer : writers) writer.join();
    // Set only after the writers are joined, so the watcher covers the whole load.
    stop = true;
    watcher.join();
    std::cout << "largest write-ahead log under load: " << largest / 1024 << " KB (limit 1024 KB, 24 MB written)\n";
    // Six times the limit leaves room for overshoot between checkpoints, yet is far below the
    // volume written.
    EXPECT_LT(largest.load(), 6u * 1024 * 1024) << "24 MB written through a log limited to 1 MB";
}

}  // namespace
