// The stand-in services under load, over loopback only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/services/BackendClient.h"
#include "platform/services/CurlHttpTransport.h"
#include "services/server/ServicesHost.h"
#include "tests/services/HttpTestClient.h"

namespace {

// Runs the services on a fresh temporary folder, so that runs neither share stored data nor leave
// any behind.
struct BenchServer {
    std::filesystem::path folder;
    std::unique_ptr<services::server::ServicesHost> host;

    explicit BenchServer(int threads) {
        // mkdtemp replaces the X characters in place with a unique ending, so it needs a writable
        // buffer and not a constant string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tallowmir-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        services::server::ServicesHostOptions options;
        options.dataDirectory = folder;
        options.threadCount = threads;
        host = std::make_unique<services::server::ServicesHost>(options);
        host->start();
    }
    ~BenchServer() {
        // The host stops before its folder is deleted from under it.
        host->stop();
        // Passing an error code keeps remove_all from throwing for a file system error, which must
        // not escape a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// One signed-in GetUserData round trip through the game's own client, polled as a frame loop would.
void BM_BackendRequest(benchmark::State& state) {
    BenchServer server(4);
    platform::services::CurlHttpTransport transport;
    platform::services::BackendClient backend(transport, server.host->baseUrl());
    bool done = false;
    // Both callbacks set done, so the polling loop ends on a failed login as well. Callbacks run
    // while the transport is polled, and without polling the wait would not end.
    backend.call("LoginWithCustomID", {{"CustomId", "bench"}, {"CreateAccount", true}}, [&](const nlohmann::json&) { done = true; },
                 [&](const platform::services::ServiceError&) { done = true; });
    while (!done) transport.poll();
    // Stores 2000 characters once, so that the timed reads have data to fetch. No callbacks are
    // given; an empty pending count tells that the write is finished.
    backend.call("UpdateUserData", {{"Data", {{"jsonSaveData", std::string(2000, 'x')}}}}, nullptr, nullptr);
    while (transport.pending() > 0) transport.poll();
    for (auto _ : state) {
        bool answered = false;
        // The error callback also sets answered, since otherwise the inner loop would keep polling
        // after a failure.
        backend.call("GetUserData", nlohmann::json::object(), [&](const nlohmann::json&) { answered = true; },
                     [&](const platform::services::ServiceError&) { state.SkipWithError("GetUserData failed"); answered = true; });
        while (!answered) transport.poll();
    }
}
BENCHMARK(BM_BackendRequest)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// 200 clients at once for 10 s: sign-in, data writes and cloud scripts (a stake and its draw, so balances hold).
// Each client paces itself like a busy game client, 12 requests a second, 2,400 a second offered in all; the
// latency is measured from each request's planned start, so a slow server cannot hide behind late sends.
void BM_LoadRun200Clients(benchmark::State& state) {
    constexpr int kClients = 200;
    // Whole microseconds: 1000000 / 12 gives 83333.
    constexpr auto kInterval = std::chrono::microseconds(1000000 / 12);
    const auto duration = std::chrono::seconds(10);
    BenchServer server(8);
    for (auto _ : state) {
        std::atomic<bool> failed{false};
        // Sized up front with one list per client, so each thread appends to its own list without
        // a lock.
        std::vector<std::vector<double>> latencies(kClients);
        std::vector<std::thread> clients;
        const auto end = std::chrono::steady_clock::now() + duration;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                tests::HttpTestClient client(server.host->port());
                std::string ticket;
                // Spreads the first requests over one interval: client 100 of 200 starts about
                // 41.7 ms after client 0 would.
                auto planned = std::chrono::steady_clock::now() + kInterval * c / kClients;
                auto timed = [&](const std::string& operation, const nlohmann::json& body) {
                    // Returns at once if the planned time has passed, so a late client sends back
                    // to back until it has caught up, and the wait before each late send counts in
                    // its latency.
                    std::this_thread::sleep_until(planned);
                    const auto start = planned;
                    planned += kInterval;
                    const auto answer = client.postJson("/Client/" + operation, body, ticket);
                    latencies[c].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                    // A failure does not stop the client; the load goes on and the run is marked
                    // as failed at the end.
                    if (answer.status != 200) failed = true;
                    return answer;
                };
                // The end is tested only between rounds of three or four requests, so a client can
                // run slightly past it.
                for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
                    // Rounds 0, 10, 20 and so on sign in again under the same id, and the new
                    // ticket serves the rounds that follow.
                    if (round % 10 == 0)
                        ticket = timed("LoginWithCustomID", {{"CustomId", "load-" + std::to_string(c)}, {"CreateAccount", true}})
                                     .json()["data"].value("SessionTicket", "");
                    timed("UpdateUserData", {{"Data", {{"savesMade", std::to_string(round)}, {"jsonSaveData", std::string(500, 'x')}}}});
                    const nlohmann::json stake = {{"currency", "GC"}, {"rewardType", "pay50"}};
                    timed("ExecuteCloudScript", {{"FunctionName", "currencyAddHandler"}, {"FunctionParameter", stake}});
                    const nlohmann::json draw = {{"currency", "GC"}, {"rewardType", "draw50"}};
                    timed("ExecuteCloudScript", {{"FunctionName", "currencyAddHandler"}, {"FunctionParameter", draw}});
                }
            });
        for (auto& thread : clients) thread.join();
        std::vector<double> all;
        for (const auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
        std::sort(all.begin(), all.end());
        const double seconds = std::chrono::duration<double>(duration).count();
        // Divides by the planned ten seconds, not by the time measured.
        state.counters["requests_per_second"] = static_cast<double>(all.size()) / seconds;
        // For 24,000 sorted latencies this is index 23,760. The integer division stays below the
        // size for any list that is not empty.
        state.counters["p99_ms"] = all.empty() ? 0 : all[all.size() * 99 / 100];
        state.counters["p50_ms"] = all.empty() ? 0 : all[all.size() / 2];
        if (failed) state.SkipWithError("some requests failed");
    }
}
// Real time is what counts here, because the benchmark's own thread mostly waits in join while the
// clients work.
BENCHMARK(BM_LoadRun200Clients)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
