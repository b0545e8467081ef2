/*
 * Gives each test its own server, data folder and manual clock, then offers helpers that speak to
 * that server over HTTP. SetUp builds them in order of need: folder, clock, options, host, client.
 * TearDown takes them apart in reverse and deletes the folder last. The helpers go through the one
 * shared client, and a Player returned by signIn carries the ticket that later calls pass back.
 */
#include "tests/services/ServicesFixture.h"

#include <unistd.h>

#include <cstdlib>

namespace tests {

void ServicesFixture::SetUp() {
    // A memory-backed folder when there is one: the servers' fsyncs then cost nothing.
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tallowmir-services-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so the real folder name is known only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDirectory = pattern;
    clock = std::make_shared<services::backend::ManualServerClock>(kStart);
    services::server::ServicesHostOptions options;
    options.dataDirectory = dataDirectory;
    options.clock = clock;
    options.backend.fastPasswordHashing = true;
    options.threadCount = 2;
    // Runs after the defaults are filled in, so a suite's override wins, and before the host is
    // built from the options.
    configure(options);
    host = std::make_unique<services::server::ServicesHost>(options);
    ASSERT_TRUE(host->start());
    // The port is asked for only after start() has succeeded.
    client = std::make_unique<HttpTestClient>(host->port());
}

void ServicesFixture::TearDown() {
    client.reset();
    // The host may be null here, since a failed assertion in SetUp returns before it is made.
    if (host) host->stop();
    host.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDirectory, ignored);
}

HttpTestClient::Answer ServicesFixture::call(const std::string& operation, const nlohmann::json& body,
                                             const std::string& ticket) {
    return client->postJson("/Client/" + operation, body, ticket);
}

ServicesFixture::Player ServicesFixture::signIn(const std::string& customId) {
    const auto answer = call("LoginWithCustomID", {{"CustomId", customId}, {"CreateAccount", true}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    const auto data = answer.json()["data"];
    return {data.value("PlayFabId", ""), data.value("SessionTicket", "")};
}

nlohmann::json ServicesFixture::script(const Player& player, const std::string& function, const nlohmann::json& arguments,
                                       int* status) {
    const auto answer =
        call("ExecuteCloudScript", {{"FunctionName", function}, {"FunctionParameter", arguments}, {"GeneratePlayStreamEvent", true}},
             player.ticket);
    // Callers that expect a refusal pass a pointer to see the HTTP status; the others leave it
    // null.
    if (status) *status = answer.status;
    return answer.json();
}

std::int64_t ServicesFixture::balance(const Player& player) {
    const auto answer = call("GetUserInventory", nlohmann::json::object(), player.ticket);
    // A missing GC entry gives -1, which cannot be mistaken for a real balance of zero.
    return answer.json()["data"]["VirtualCurrency"].value("GC", -1);
}

std::string ServicesFixture::socialToken(const std::string& name) {
    // The password is derived from the name, so a second call with the same name sends the same
    // credentials.
    const auto answer = client->postJson("/social/login", {{"name", name}, {"password", "secret-" + name}, {"create", true}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json().value("accessToken", "");
}

}  // namespace tests
