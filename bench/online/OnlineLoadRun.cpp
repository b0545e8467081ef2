// online-load-run: many two-player online matches at once through one running tallowmir-services.
//   online-load-run --services http://127.0.0.1:8765 [--matches 100] [--seconds 30] [--threads 4] [--gap-ms 10]
// Signs in two guest accounts per match on the back end, pairs them in hidden rooms of the relay and plays
// whole matches' worth of events back to back until the time is up: each room has one event in flight, the
// next raised once it arrived and --gap-ms after the last. Each event is timed from its raise to its report
// at the other client and checked against what was sent; one not there within a second counts as lost, one
// that was not expected as unexpected (a duplicate, or a lost one arriving late). The default gap keeps each
// player under the relay's per-player event rate. Exits 1 when any event was lost or unexpected.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/online/DeliveryTimes.h"
#include "bench/online/WholeMatchEvents.h"
#include "platform/engine/Log.h"
#include "platform/services/CurlHttpTransport.h"
#include "platform/services/HttpBackendApi.h"
#include "platform/services/RelayWebSocketClient.h"
#include "platform/services/ServiceConnection.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::services::RealtimeValue;
using platform::services::RelayWebSocketClient;
using tallowmir::bench::DeliveryTimes;
using tallowmir::bench::ScriptedEvent;

struct Options {
    std::string services;
    int matches = 100;
    int seconds = 30;
    int threads = 4;
    int gapMs = 10;
};

struct Account {
    std::string playerId;
    std::string ticket;
};

// Copies each char to one UTF-16 unit without decoding, which is right for ASCII text only.
std::u16string widened(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Signs in (creating where needed) "online-load-run-<n>" for n below count; none when any sign-in failed.
std::optional<std::vector<Account>> signInGuests(const std::string& services, int count) {
    platform::services::CurlHttpTransport transport;
    std::vector<std::unique_ptr<platform::services::HttpBackendApi>> apis;
    std::vector<Account> accounts(static_cast<size_t>(count));
    int answered = 0;
    int failed = 0;
    // The sign-ins are begun together and answered in any order, so each callback carries its own
    // i and writes to its own slot. The api objects are kept in apis because they must outlive the
    // loop pass that made them.
    for (int i = 0; i < count; ++i) {
        apis.push_back(std::make_unique<platform::services::HttpBackendApi>(transport, services, "TALLOWMIR"));
        apis.back()->loginWithCustomId(
            "online-load-run-" + std::to_string(i), true,
            [&, i](const platform::services::BackendApi::SignIn& signIn) {
                accounts[static_cast<size_t>(i)] = {signIn.playFabId, signIn.sessionTicket};
                ++answered;
            },
            [&, i](const platform::services::ServiceError& error) {
                std::fprintf(stderr, "guest %d: sign-in refused: %s %s\n", i, error.error.c_str(), error.errorMessage.c_str());
                ++answered;
                ++failed;
            });
    }
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (answered < count && Clock::now() < end) {
        transport.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One refusal or a missing answer after 60 seconds drops the whole list, since the matches
    // need two accounts each and index into it without checks.
    if (answered < count || failed > 0) return std::nullopt;
    return accounts;
}

// What one client of a room hears.
struct Ear : platform::services::RelayListener {
    void onConnectedToMaster() override { connected = true; }
    void onJoinedRoom() override { joined = true; }
    void onJoinRoomFailed(int code, const std::u16string&) override { refusedWith = code; }
    void onCreateRoomFailed(int code, const std::u16string&) override { refusedWith = code; }
    void onDisconnected(platform::services::DisconnectCause) override { disconnected = true; }
    void onEvent(uint8_t code, const RealtimeValue& content, int) override {
        if (onHeard) onHeard(code, content);
    }
    bool connected = false;
    bool joined = false;
    bool disconnected = false;
    // Zero means not refused; Room::refused tests for anything else.
    int refusedWith = 0;
    std::function<void(uint8_t, const RealtimeValue&)> onHeard;
};

// Each Loop has one of these, written only by the thread that runs the loop, so no lock is needed;
// main adds them up after the threads have been joined.
struct Figures {
    DeliveryTimes millis;
    long sent = 0;
    long lost = 0;
    long unexpected = 0;
    long matches = 0;
    int disconnected = 0;

    void add(const Figures& other) {
        millis.addAll(other.millis);
        sent += other.sent;
        lost += other.lost;
        unexpected += other.unexpected;
        matches += other.matches;
        disconnected += other.disconnected;
    }
};

constexpr auto kLostAfter = std::chrono::seconds(1);

// Two clients in one room playing the match script over and over, one event in flight at a time.
class Room {
public:
    Room(const platform::services::RealtimeAddress& address, boost::asio::io_context& io, const Account& a, const Account& b,
         std::u16string name, const std::vector<ScriptedEvent>& script, Figures& figures)
        : name(std::move(name)), script(script), figures(figures) {
        // Client 0 creates the room and client 1 joins it; the same numbers are the sender values
        // in the script.
        const Account* accounts[2] = {&a, &b};
        for (int i = 0; i < 2; ++i) {
            platform::services::RelayClientSettings settings;
            settings.address = address;
            clients[i] = std::make_unique<RelayWebSocketClient>(settings, io);
            clients[i]->setNickName(u"load " + widened(accounts[i]->playerId));  // guests have no display name
            clients[i]->setAuthValues(platform::services::RelayAuthValues{widened(accounts[i]->playerId), accounts[i]->ticket});
            clients[i]->addListener(ears[i]);
            // The callback holds this and the client was given a reference to the ear, so a Room
            // must stay at one address. Loop keeps its rooms behind unique_ptr for that reason,
            // and growing the vector does not move them.
            ears[i].onHeard = [this, i](uint8_t code, const RealtimeValue& content) { heard(i, code, content); };
        }
    }

    void connect() {
        for (auto& c : clients) c->connect();
    }
    void service() {
        for (auto& c : clients) c->service();
    }
    bool connected() const { return ears[0].connected && ears[1].connected; }
    void create() { clients[0]->createRoom(name, {2, 0, false, true}); }
    bool created() const { return ears[0].joined; }
    void join() { clients[1]->joinRoom(name); }
    bool joined() const { return ears[1].joined; }
    // True as soon as either client was turned away or cut off, which lets the waiting in
    // pumpUntil end early instead of running to its limit.
    bool refused() const { return ears[0].refusedWith != 0 || ears[1].refusedWith != 0 || ears[0].disconnected || ears[1].disconnected; }

    // Raises the next event when due, and gives up on one in flight for too long.
    void play(Clock::time_point now, bool raiseMore, std::chrono::milliseconds gap) {
        // Checked before raising, so a lost event does not stall the room: with a gap of 10 ms, an
        // event given up after a second is followed by the next one in this same call.
        if (inFlight && now - sentAt > kLostAfter) {
            ++figures.lost;
            advance();
        }
        // The gap counts from the last raise, not from the arrival. With 10 ms, an event that
        // arrived after 3 ms is followed 7 ms later, and one that took 15 ms is followed at once.
        if (inFlight || !raiseMore || now - sentAt < gap) return;
        const ScriptedEvent& e = script[next];
        // The flag and time are set before the raise so that heard finds them ready. The clock is
        // read again because now was taken before the other rooms had their turn, and their work
        // must not count as delivery time.
        inFlight = true;
        sentAt = Clock::now();
        clients[e.sender]->raiseEvent(e.code, e.content);
        ++figures.sent;
    }
    bool idle() const { return !inFlight; }
    // Adds to the running total, so it is to be called once per room, at the end of play.
    void countDisconnects() { figures.disconnected += int(ears[0].disconnected) + int(ears[1].disconnected); }

private:
    // Compares what a client hears with the one event in flight. An event that comes after it was
    // given up meets the next script entry instead and normally counts as unexpected. An
    // unexpected event leaves the one in flight as it is, so that one can still arrive or be lost.
    void heard(int receiver, uint8_t code, const RealtimeValue& content) {
        const ScriptedEvent& e = script[next];
        if (!inFlight || receiver == e.sender || code != e.code || !(content == e.content)) {
            ++figures.unexpected;
            return;
        }
        figures.millis.add(std::chrono::duration<double, std::milli>(Clock::now() - sentAt).count());
        advance();
    }
    // Ends the wait for the current event, delivered or lost, and wraps round after the last
    // entry. A match is counted when the script has been gone through, even if some of its events
    // were lost.
    void advance() {
        inFlight = false;
        if (++next == script.size()) {
            next = 0;
            ++figures.matches;
        }
    }

    std::u16string name;
    const std::vector<ScriptedEvent>& script;
    Figures& figures;
    std::unique_ptr<RelayWebSocketClient> clients[2];
    Ear ears[2];
    // Index of the event in flight or, when none is, of the next one to raise.
    size_t next = 0;
    bool inFlight = false;
    Clock::time_point sentAt{};
};

// One loop of frames with its share of the rooms, all their clients on one polled io_context.
class Loop {
public:
    void pump() {
        // poll() leaves the io_context stopped once it runs out of work, and a stopped one runs no
        // handlers, so without the restart later pumps would do nothing.
        io.restart();
        io.poll();
        for (auto& r : rooms) r->service();
    }
    // Tests done right after each pump and before looking for refusals, so a step that has been
    // completed counts as such. Gives false at the first refused or disconnected room, or when the
    // limit has passed.
    template <typename Done>
    bool pumpUntil(Done done, std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            pump();
            if (done()) return true;
            for (auto& r : rooms)
                if (r->refused()) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    // Takes the rooms through connect, create and join in step: no phase begins before the last
    // one is complete in every room, because a room must exist before the second client can join
    // it.
    bool meet() {
        // Turns a Room member test into a check over all rooms. test is captured by copy because
        // it is a parameter of the outer lambda, which has returned by the time the check runs.
        const auto all = [&](auto test) { return [&, test] { for (auto& r : rooms) if (!(r.get()->*test)()) return false; return true; }; };
        for (auto& r : rooms) r->connect();
        if (!pumpUntil(all(&Room::connected), std::chrono::seconds(30))) return false;
        for (auto& r : rooms) r->create();
        if (!pumpUntil(all(&Room::created), std::chrono::seconds(30))) return false;
        for (auto& r : rooms) r->join();
        return pumpUntil(all(&Room::joined), std::chrono::seconds(30));
    }
    // Raises events until run has passed since start, then drains. The loop sleeps 200
    // microseconds between pumps, so an arrival during a sleep is noticed only after it, and that
    // wait is part of the measured time.
    void play(Clock::time_point start, std::chrono::seconds run, std::chrono::milliseconds gap) {
        while (Clock::now() - start < run) {
            const auto now = Clock::now();
            for (auto& r : rooms) r->play(now, true, gap);
            pump();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The events in flight arrive or are lost; nothing new is raised.
        const auto end = Clock::now() + kLostAfter + std::chrono::milliseconds(100);
        // The limit is 100 ms longer than the loss time, so even an event raised at the very end
        // is either heard or counted as lost here. Passing false keeps play from raising another.
        while (Clock::now() < end) {
            bool idle = true;
            for (auto& r : rooms) {
                r->play(Clock::now(), false, gap);
                idle = idle && r->idle();
            }
            if (idle) break;
            pump();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // A little longer, for duplicates.
        const auto settle = Clock::now() + std::chrono::milliseconds(200);
        while (Clock::now() < settle) pump();
        for (auto& r : rooms) r->countDisconnects();
    }

    // Declared before rooms so that it is destroyed after them, as their clients run on it.
    boost::asio::io_context io;
    std::vector<std::unique_ptr<Room>> rooms;
    Figures figures;
};

int usage() {
    std::fprintf(stderr,
                 "usage: online-load-run --services http://HOST:PORT [--matches N] [--seconds S] [--threads T] [--gap-ms G]\n");
    return 2;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    // Reads the arguments as pairs of name and value. A name left without a value ends the loop
    // unread and is caught below by the even argc: a program name and three arguments make 4.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string argument = argv[i];
        const std::string value = argv[i + 1];
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        // The whole value must be a number from 1 to 100000, so "30s" is refused because end stops
        // at the s. A known option with a bad value falls through to the last else, as an unknown
        // one does.
        const bool isNumber = *end == '\0' && number > 0 && number <= 100000;
        if (argument == "--services") options.services = value;
        else if (argument == "--matches" && isNumber) options.matches = static_cast<int>(number);
        else if (argument == "--seconds" && isNumber) options.seconds = static_cast<int>(number);
        else if (argument == "--threads" && isNumber && number <= 64) options.threads = static_cast<int>(number);
        else if (argument == "--gap-ms" && isNumber) options.gapMs = static_cast<int>(number);
        else return std::nullopt;
    }
    if (argc % 2 == 0 || options.services.empty()) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) return usage();
    const auto address = platform::services::ServiceConnection::realtimeAddressOf(options->services);
    if (!address) return usage();
    platform::engine::Log::setSink([](platform::engine::LogLevel level, std::string_view text) {
        if (level == platform::engine::LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });

    const auto accounts = signInGuests(options->services, 2 * options->matches);
    if (!accounts) {
        std::fprintf(stderr, "online-load-run: not every guest could sign in\n");
        return 1;
    }
    const std::vector<ScriptedEvent> script = tallowmir::bench::wholeMatchEvents();
    // No more loops than matches, so none is without a room. Rooms are dealt out in turn: 10
    // matches on 4 loops give 3, 3, 2 and 2.
    const int threads = std::min(options->threads, options->matches);
    std::vector<std::unique_ptr<Loop>> loops;
    for (int l = 0; l < threads; ++l) loops.push_back(std::make_unique<Loop>());
    // Process id and clock together keep room names of separate runs on one relay from clashing.
    // Match 3 of a run uses accounts 6 and 7.
    const std::string run = std::to_string(getpid()) + "-" + std::to_string(Clock::now().time_since_epoch().count() % 1000000);
    for (int m = 0; m < options->matches; ++m) {
        Loop& loop = *loops[static_cast<size_t>(m % threads)];
        const auto& players = *accounts;
        loop.rooms.push_back(std::make_unique<Room>(*address, loop.io, players[static_cast<size_t>(2 * m)],
                                                    players[static_cast<size_t>(2 * m + 1)], widened("load-" + run + "-" + std::to_string(m)),
                                                    script, loop.figures));
    }

    std::atomic<int> ready{0};
    std::atomic<bool> failed{false};
    std::atomic<long long> startTicks{0};
    std::vector<std::thread> workers;
    for (auto& loop : loops)
        workers.emplace_back([&, l = loop.get()] {
            // The failure is noted before ready is raised, so a thread that leaves the wait below
            // has seen the failures of all loops and none plays alone.
            if (!l->meet()) failed = true;
            ++ready;
            // Keeps serving its own clients while slower loops are still meeting, since nothing
            // else does so for them.
            while (ready < threads) {
                l->pump();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (failed) return;
            long long expected = 0;
            // The first thread here sets a common start 50 ms ahead; for the others the exchange
            // fails because the value is no longer 0, and they load the same time.
            startTicks.compare_exchange_strong(expected, (Clock::now() + std::chrono::milliseconds(50)).time_since_epoch().count());
            const Clock::time_point start{Clock::duration(startTicks.load())};
            std::this_thread::sleep_until(start);
            l->play(start, std::chrono::seconds(options->seconds), std::chrono::milliseconds(options->gapMs));
        });
    for (auto& w : workers) w.join();
    if (failed) {
        std::fprintf(stderr, "online-load-run: not every pair met in its room\n");
        return 1;
    }

    // The single times are merged before the percentiles are taken, because percentiles of
    // separate loops cannot be combined afterwards.
    Figures all;
    for (auto& loop : loops) all.add(loop->figures);
    const auto delivered = static_cast<long>(all.millis.count());
    std::printf("matches %d for %d s (gap %d ms, %d loops): %ld whole matches played\n", options->matches, options->seconds,
                options->gapMs, threads, all.matches);
    std::printf("events sent %ld, delivered %ld, lost %ld, unexpected %ld, %.0f delivered/s; disconnected clients %d\n", all.sent,
                delivered, all.lost, all.unexpected, static_cast<double>(delivered) / options->seconds, all.disconnected);
    std::printf("delivery ms: median %.3f, p99 %.3f, worst %.3f\n", all.millis.percentile(0.5), all.millis.percentile(0.99),
                all.millis.percentile(1.0));
    // A disconnected client fails the run too, even when no event was lost.
    return all.lost == 0 && all.unexpected == 0 && all.disconnected == 0 ? 0 : 1;
}
