// One typed back-end request through the game's connection (curl transport, polled as the frames poll it)
// to the stand-in services on loopback, and its answer back.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/services/CurlHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "services/server/ServicesHost.h"

namespace {

using platform::services::BackendApi;
using platform::services::ServiceError;

void BM_BackendRoundTrip(benchmark::State& state) {
    // The process id in the name keeps two runs going at the same time from sharing one data
    // directory.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("tallowmir-bench-backend-" + std::to_string(getpid()));
    services::server::ServicesHostOptions options;
    options.dataDirectory = data;
    options.threadCount = 2;
    services::server::ServicesHost host(options);
    if (!host.start()) {
        state.SkipWithError("the services did not start");
        return;
    }
    platform::services::ServiceConnection connection(std::make_unique<platform::services::CurlHttpTransport>(), host.baseUrl(),
                                                     platform::services::ServiceSettings{});
    connection.reachability().setInterval(0);
    bool done = false, failed = false;
    // Keeps polling without a pause until a callback sets one of the flags, so a request has to
    // end in success or failure for the wait to end.
    auto runUntilDone = [&] {
        while (!done && !failed) connection.poll(0);
    };
    // Signing in stays outside the timed loop. If it fails, failed stays set, so the first wait in
    // the loop returns at once and the benchmark is skipped.
    connection.backend().loginWithCustomId("bench-guest", true, [&](const BackendApi::SignIn&) { done = true; },
                                           [&](const ServiceError&) { failed = true; });
    runUntilDone();
    for (auto _ : state) {
        // Still true from the sign-in or the previous pass; left so, the wait would return before
        // the new answer came.
        done = false;
        connection.backend().getServerTime([&](std::int64_t) { done = true; }, [&](const ServiceError&) { failed = true; });
        runUntilDone();
        if (failed) {
            state.SkipWithError("the request failed");
            break;
        }
    }
    host.stop();
    // With an error code given, a failed removal is not thrown out of the benchmark.
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}
BENCHMARK(BM_BackendRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
