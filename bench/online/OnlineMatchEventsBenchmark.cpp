// The events of one whole online match between two clients through the room relay on loopback, in the
// shapes the match sends them; each event timed from its raise to its report at the other client.
// Run by hand: ./build/bin/bench_online

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/online/DeliveryTimes.h"
#include "bench/online/WholeMatchEvents.h"
#include "bench/relay/AnyTicket.h"
#include "platform/engine/Log.h"
#include "platform/services/RelayWebSocketClient.h"
#include "services/http/HttpServer.h"
#include "services/relay/RealtimeServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using tallowmir::bench::DeliveryTimes;
using tallowmir::bench::ScriptedEvent;
using platform::services::RealtimeValue;
using platform::services::RelayWebSocketClient;

using tallowmir::bench::AnyTicket;

// Counts events without looking at their code or content; with one event in flight at a time, a
// higher count is taken as its arrival.
struct Ear : platform::services::RelayListener {
    void onConnectedToMaster() override { connected = true; }
    void onJoinedRoom() override { joined = true; }
    void onEvent(uint8_t, const RealtimeValue&, int) override { ++events; }
    bool connected = false;
    bool joined = false;
    long events = 0;
};

// Pumps before it tests, and without sleeping between passes, so an arrival is seen as soon as the
// clients report it and no sleep is added to the measured times. Gives false once the limit has
// passed.
template <typename Pump, typename Done>
bool pumpUntil(Pump pump, Done done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        pump();
        if (done()) return true;
    }
    return false;
}

void BM_OnlineMatchEvents(benchmark::State& state) {
    platform::engine::Log::setSink([](platform::engine::LogLevel, std::string_view) {});
    AnyTicket tickets;
    // Relay and clients share this process: the server has its own four threads, while both
    // clients are served by the benchmark's thread through pump.
    services::http::HttpServer http{{.threadCount = 4}};
    // Matches back to back, far faster than two players: the relay's per-player rate limit is lifted.
    services::relay::RealtimeServerSettings settings;
    settings.relay.eventsPerSecond = 1e6;
    settings.relay.eventBurst = 1e6;
    services::relay::RealtimeServer realtime(http, tickets, settings);
    http.start();

    std::unique_ptr<RelayWebSocketClient> clients[2];
    Ear ears[2];
    for (int i = 0; i < 2; ++i) {
        platform::services::RelayClientSettings settings;
        // The port is read after http.start(), and the rest of the address keeps its defaults.
        settings.address.port = http.port();
        clients[i] = std::make_unique<RelayWebSocketClient>(settings);
        const std::u16string id = i == 0 ? u"a" : u"b";
        clients[i]->setNickName(id);
        clients[i]->setAuthValues(platform::services::RelayAuthValues{id, i == 0 ? "t-a" : "t-b"});
        clients[i]->addListener(ears[i]);
        clients[i]->connect();
    }
    const auto pump = [&] {
        clients[0]->service();
        clients[1]->service();
    };
    // Connect, create and join are waited for in turn, as each needs the one before. The check
    // after the join stands for all three, since the second client cannot be in the room without
    // them.
    pumpUntil(pump, [&] { return ears[0].connected && ears[1].connected; }, std::chrono::seconds(5));
    clients[0]->createRoom(u"bench-match", {2, 90000, false, true});
    pumpUntil(pump, [&] { return ears[0].joined; }, std::chrono::seconds(5));
    clients[1]->joinRoom(u"bench-match");
    if (!pumpUntil(pump, [&] { return ears[1].joined; }, std::chrono::seconds(5))) {
        state.SkipWithError("the clients did not meet in a room");
        return;
    }

    const std::vector<ScriptedEvent> match = tallowmir::bench::wholeMatchEvents();
    DeliveryTimes micros;
    for (auto _ : state) {
        for (const ScriptedEvent& e : match) {
            Ear& receiver = ears[1 - e.sender];
            // Read before the raise, so an event reported in the very first pump still shows as an
            // increase.
            const long before = receiver.events;
            const auto sent = Clock::now();
            clients[e.sender]->raiseEvent(e.code, e.content);
            // The next event is raised only after this one was heard, so a time covers one
            // delivery and no queueing behind others. A sender of 0 is heard by ear 1, and the
            // other way round.
            if (!pumpUntil(pump, [&] { return receiver.events > before; }, std::chrono::seconds(2))) {
                state.SkipWithError("an event was lost");
                return;
            }
            micros.add(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
        }
    }
    state.counters["events_per_match"] = static_cast<double>(match.size());
    state.counters["p50_us"] = micros.percentile(0.50);
    state.counters["p99_us"] = micros.percentile(0.99);
    state.counters["max_us"] = micros.percentile(1.0);
    // The relay was built on the http server and holds on to it, so it is stopped first.
    realtime.stop();
    http.stop();
}
// A fixed 50 matches give the percentiles the same number of samples each run: a script of 40
// events would make 2000. The counters are in microseconds, though the benchmark's own time is
// shown in milliseconds per match.
BENCHMARK(BM_OnlineMatchEvents)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
