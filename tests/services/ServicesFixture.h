#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "services/backend/ServerClock.h"
#include "services/server/ServicesHost.h"
#include "tests/services/HttpTestClient.h"

namespace tests {

// A real services server on an ephemeral loopback port, with its own data folder and a clock the test moves.
class ServicesFixture : public testing::Test {
protected:
    // Wednesday 2026-12-23 12:00:00 UTC.
    static constexpr std::int64_t kStart = 1798027200;

    void SetUp() override;
    void TearDown() override;
    // A suite's own settings (small limits) before the host starts.
    virtual void configure(services::server::ServicesHostOptions&) {}

    struct Player {
        std::string id;
        std::string ticket;
    };

    HttpTestClient::Answer call(const std::string& operation, const nlohmann::json& body, const std::string& ticket = {});
    Player signIn(const std::string& customId);
    nlohmann::json script(const Player& player, const std::string& function, const nlohmann::json& arguments,
                          int* status = nullptr);
    std::int64_t balance(const Player& player);
    std::string socialToken(const std::string& name);

    std::filesystem::path dataDirectory;
    std::shared_ptr<services::backend::ManualServerClock> clock;
    std::unique_ptr<services::server::ServicesHost> host;
    std::unique_ptr<HttpTestClient> client;
};

}  // namespace tests
