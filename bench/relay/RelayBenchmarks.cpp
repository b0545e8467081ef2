// The room relay over loopback: one event from one client to the other, and a load run of many
// two-player rooms exchanging events. Run by hand: ./build/bin/bench_relay

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/relay/AnyTicket.h"
#include "platform/engine/Log.h"
#include "platform/services/RelayWebSocketClient.h"
#include "services/http/HttpServer.h"
#include "services/relay/RealtimeServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::services::RealtimeValue;
using platform::services::RelayAuthValues;
using platform::services::RelayClientSettings;
using platform::services::RelayWebSocketClient;

using tallowmir::bench::AnyTicket;

struct Server {
    Server() {
        // Drops everything below an error so that logging adds little to the measured times. The
        // text is a string_view without a guaranteed terminating zero, hence the explicit length.
        platform::engine::Log::setSink([](platform::engine::LogLevel level, std::string_view text) {
            if (level == platform::engine::LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        });
        realtime = std::make_unique<services::relay::RealtimeServer>(http, tickets);
        http.start();
    }
    ~Server() {
        // The relay stops before the HTTP server it was built on.
        realtime->stop();
        http.stop();
    }
    // Members are destroyed in reverse order, so realtime goes first, while the tickets and http
    // it was built from still exist.
    AnyTicket tickets;
    services::http::HttpServer http{{.threadCount = 4}};
    std::unique_ptr<services::relay::RealtimeServer> realtime;
};

// Counts what one client hears.
struct Ear : platform::services::RelayListener {
    void onConnectedToMaster() override { connected = true; }
    void onJoinedRoom() override { joined = true; }
    void onPlayerEnteredRoom(const platform::services::RelayPlayer&) override { ++entered; }
    void onEvent(uint8_t, const RealtimeValue& content, int) override {
        ++events;
        // Content of another shape, such as the one-item array of BM_RelayEvent, is still counted
        // but leaves latest as it was.
        if (const auto* items = content.asArray(); items && items->size() == 2) {
            const auto room = (*items)[0].asInt();
            const auto sent = (*items)[1].asInt();
            if (room && sent) latest = {*room, *sent};
        }
        if (onHeard) onHeard(latest.first, latest.second);
    }
    bool connected = false;
    bool joined = false;
    int entered = 0;
    long events = 0;
    std::pair<int, int> latest{0, 0};
    std::function<void(int, int)> onHeard;
};

// With an io context the client is built on the caller's, which the caller must then poll; with
// null it is built without one. The ticket is "t-" plus the id, the form AnyTicket accepts, so
// "bench-a" is identified as player "bench-a". Widening the id byte by byte suits ASCII ids like
// those used here.
std::unique_ptr<RelayWebSocketClient> clientFor(const Server& server, const std::string& id, boost::asio::io_context* io) {
    RelayClientSettings settings;
    settings.address.port = server.http.port();
    auto client = io ? std::make_unique<RelayWebSocketClient>(settings, *io) : std::make_unique<RelayWebSocketClient>(settings);
    client->setNickName(std::u16string(id.begin(), id.end()));
    client->setAuthValues(RelayAuthValues{std::u16string(id.begin(), id.end()), "t-" + id});
    return client;
}

// Pumps before testing, so an answer that arrives in a pump is seen at once. It does not sleep
// between rounds, which keeps sleep granularity out of the measured latency. The limit is checked
// only between rounds, so a slow pump can overrun it. False means the time ran out.
template <typename Pump, typename Done>
bool pumpUntil(Pump pump, Done done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        pump();
        if (done()) return true;
    }
    return false;
}

// Times one event on its way from a to b: an iteration starts before raiseEvent and ends when b's
// listener has counted one more event. Connecting and meeting in the room happen before the timed
// loop.
void BM_RelayEvent(benchmark::State& state) {
    Server server;
    auto a = clientFor(server, "bench-a", nullptr);
    auto b = clientFor(server, "bench-b", nullptr);
    Ear atA, atB;
    a->addListener(atA);
    b->addListener(atB);
    auto pump = [&] {
        a->service();
        b->service();
    };
    a->connect();
    b->connect();
    pumpUntil(pump, [&] { return atA.connected && atB.connected; }, std::chrono::seconds(5));
    a->createRoom(u"bench", {2, 0, false, true});
    // The room has to exist before b can join it. The result of this wait is not tested, because a
    // failure here shows up in the next wait, when b does not get in.
    pumpUntil(pump, [&] { return atA.joined; }, std::chrono::seconds(5));
    b->joinRoom(u"bench");
    if (!pumpUntil(pump, [&] { return atB.joined; }, std::chrono::seconds(5))) {
        state.SkipWithError("the clients did not meet in a room");
        return;
    }
    const RealtimeValue content = RealtimeValue::ofArray({RealtimeValue::ofText(u"a")});
    for (auto _ : state) {
        // Read before sending, so that the arrival is seen as a change of the count whatever its
        // value.
        const long before = atB.events;
        a->raiseEvent(2, content);
        if (!pumpUntil(pump, [&] { return atB.events > before; }, std::chrono::seconds(2))) {
            state.SkipWithError("an event was lost");
            return;
        }
    }
}
BENCHMARK(BM_RelayEvent)->Unit(benchmark::kMicrosecond);

// One loop of app frames: a share of the rooms, all their clients on one polled io_context.
struct LoadLoop {
    LoadLoop(const Server& server, int firstRoom, int rooms) {
        for (int i = 0; i < 2 * rooms; ++i) {
            // Ids must differ between loops, as all loops share one server: with 125 rooms each,
            // the loop whose first room is 125 uses load-250 to load-499.
            clients.push_back(clientFor(server, "load-" + std::to_string(2 * firstRoom + i), &io));
            // Held by pointer so that the Ear stays at the same address when the vector grows; the
            // client has been given that very object.
            ears.push_back(std::make_unique<Ear>());
            clients.back()->addListener(*ears.back());
        }
    }

    void pump() {
        // An io_context that has run out of work counts as stopped, and poll would then return at
        // once without running new handlers. Restarting clears that state.
        io.restart();
        io.poll();
        for (auto& c : clients) c->service();
    }

    // Clients 2k and 2k + 1 share a room: the even one creates it, the odd one joins. The three
    // waits keep the order connect, create, join; false means that one of them passed 30 seconds.
    bool meetInRooms() {
        const auto all = [&](auto flag) { return std::all_of(ears.begin(), ears.end(), flag); };
        for (auto& c : clients) c->connect();
        if (!pumpUntil([&] { pump(); }, [&] { return all([](const auto& e) { return e->connected; }); }, std::chrono::seconds(30)))
            return false;
        for (size_t r = 0; r < clients.size(); r += 2) clients[r]->createRoom(u"", {2, 0, false, true});
        const bool created = pumpUntil([&] { pump(); }, [&] {
            for (size_t r = 0; r < clients.size(); r += 2)
                if (!ears[r]->joined) return false;
            return true;
        }, std::chrono::seconds(30));
        if (!created) return false;
        // The name is read from the creator's current room, which is why the creators must have
        // joined before this step.
        for (size_t r = 0; r < clients.size(); r += 2) clients[r + 1]->joinRoom(clients[r]->currentRoom()->name);
        return pumpUntil([&] { pump(); }, [&] { return all([](const auto& e) { return e->joined; }); }, std::chrono::seconds(30));
    }

    // Both players of every room send an event every period until the end; the content is [sender, sequence].
    void exchange(Clock::time_point start, std::chrono::seconds run, std::chrono::milliseconds every) {
        std::vector<std::vector<Clock::time_point>> sentAt(clients.size());
        for (size_t i = 0; i < ears.size(); ++i) {
            // Flipping the lowest bit gives the room partner: 0 and 1 swap, as do 6 and 7.
            const size_t sender = i ^ 1u;
            ears[i]->onHeard = [this, &sentAt, sender](int from, int sequence) {
                // Ignores events that are not the partner's and sequence numbers with no recorded
                // send, which also keeps the index below in range.
                if (from != static_cast<int>(sender) || sequence < 0 || static_cast<size_t>(sequence) >= sentAt[sender].size()) return;
                latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sentAt[sender][sequence]).count());
            };
        }
        while (Clock::now() - start < run) {
            const auto now = Clock::now();
            for (size_t i = 0; i < clients.size(); ++i) {
                // Staggered, so the sends spread over each period.
                const auto due = start + every * sentAt[i].size() + every * static_cast<long>(i) / static_cast<long>(clients.size());
                // With 250 clients and a period of 100 ms, client 125 is due at 50 ms, 150 ms and
                // so on. A client sends at most one event per pass, so a loop that fell behind
                // catches up over several passes.
                if (now < due) continue;
                // Recorded before raising the event, so the latency includes the sending call, and
                // the event's sequence number is the index of this entry.
                sentAt[i].push_back(Clock::now());
                clients[i]->raiseEvent(2, RealtimeValue::ofArray({RealtimeValue::ofInt(static_cast<int>(i)),
                                                                 RealtimeValue::ofInt(static_cast<int>(sentAt[i].size() - 1))}));
                ++sent;
            }
            pump();
            // A frame loop, not a spin: leave the cores to the server and the other loops.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // Gives events still under way up to three seconds; those not heard by then count as lost.
        pumpUntil([&] { pump(); }, [&] { return static_cast<long>(latenciesMs.size()) >= sent; }, std::chrono::seconds(3));
        // The handlers refer to sentAt, a local of this method, so they must be gone before it
        // returns.
        for (auto& ear : ears) ear->onHeard = nullptr;
    }

    // Declared before the clients so that it is destroyed after them, as they are built on it.
    boost::asio::io_context io;
    std::vector<std::unique_ptr<RelayWebSocketClient>> clients;
    std::vector<std::unique_ptr<Ear>> ears;
    std::vector<double> latenciesMs;
    long sent = 0;
};

// 500 two-player rooms; both players of each room send an event every 100 ms for 10 s. The clients run in
// four loops on their own threads, as app windows would; the server runs as the app embeds it.
void BM_RelayLoad500Rooms(benchmark::State& state) {
    constexpr int kRooms = 500;
    constexpr int kLoops = 4;
    for (auto _ : state) {
        Server server;
        std::vector<std::unique_ptr<LoadLoop>> loops;
        // The four loops start at rooms 0, 125, 250 and 375 and hold 250 clients each.
        for (int l = 0; l < kLoops; ++l) loops.push_back(std::make_unique<LoadLoop>(server, l * kRooms / kLoops, kRooms / kLoops));
        std::vector<std::thread> threads;
        std::atomic<int> ready{0};
        std::atomic<bool> failed{false};
        std::atomic<long long> startTicks{0};
        for (auto& loop : loops)
            threads.emplace_back([&, l = loop.get()] {
                // The failure is stored before ready goes up, so a thread that sees all loops
                // ready also sees whether one of them failed.
                if (!l->meetInRooms()) failed = true;
                ++ready;
                // Early loops keep pumping, so their connections are still served while the others
                // finish meeting.
                while (ready < kLoops) {
                    l->pump();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                if (failed) return;
                long long expected = 0;
                // The first thread here sets a common start 50 ms ahead. The exchange succeeds
                // only while the value is still 0, so the others keep that start and all four
                // loops share one schedule.
                startTicks.compare_exchange_strong(expected, (Clock::now() + std::chrono::milliseconds(50)).time_since_epoch().count());
                l->exchange(Clock::time_point(Clock::duration(startTicks.load())), std::chrono::seconds(10), std::chrono::milliseconds(100));
            });
        for (auto& t : threads) t.join();
        if (failed) {
            state.SkipWithError("not every client reached its room");
            return;
        }
        std::vector<double> latenciesMs;
        long sent = 0;
        for (auto& loop : loops) {
            latenciesMs.insert(latenciesMs.end(), loop->latenciesMs.begin(), loop->latenciesMs.end());
            sent += loop->sent;
        }
        std::sort(latenciesMs.begin(), latenciesMs.end());
        const auto percentile = [&](double p) {
            // The index is clamped to the last entry: for 1000 latencies, 0.99 picks index 990,
            // and 1.0 would pick 999.
            return latenciesMs.empty() ? 0.0 : latenciesMs[std::min(latenciesMs.size() - 1, static_cast<size_t>(p * latenciesMs.size()))];
        };
        state.counters["events_sent"] = static_cast<double>(sent);
        state.counters["events_lost"] = static_cast<double>(sent - static_cast<long>(latenciesMs.size()));
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["max_ms"] = latenciesMs.empty() ? 0.0 : latenciesMs.back();
    }
}
// One iteration is enough, since it already lasts ten seconds plus the time to meet. If the loops
// keep up, 1000 clients send 100 events each, 100,000 in all.
BENCHMARK(BM_RelayLoad500Rooms)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
