/*
 * Checks ticket lifetime and the queue that lets requests of one session run one at a time. Time
 * comes from a manual clock, so expiry needs no waiting, while the queue is tried with real
 * threads. A Turn holds the session's place until it is destroyed.
 */
#include "services/backend/SessionStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using services::backend::ManualServerClock;
using services::backend::SessionStore;

TEST(SessionStore, TicketsAreRandomAndExpire) {
    ManualServerClock clock(1000);
    SessionStore sessions(clock, 60);
    const auto first = sessions.open("P1");
    const auto second = sessions.open("P1");
    EXPECT_NE(first, second);
    EXPECT_EQ(sessions.playerForTicket(first), "P1");
    EXPECT_FALSE(sessions.ticketBelongsTo(first, ""));
    // Opened at 1000 with a lifetime of 60, a ticket still works at 1059 and is refused at exactly
    // 1060.
    clock.advance(59);
    EXPECT_TRUE(sessions.ticketBelongsTo(second, "P1"));
    clock.advance(1);
    EXPECT_FALSE(sessions.playerForTicket(first));
    EXPECT_FALSE(sessions.playerForTicket(""));
}

TEST(SessionStore, RequestsOfOneSessionTakeTurnsInArrivalOrder) {
    ManualServerClock clock(0);
    SessionStore sessions(clock, 60);
    std::vector<int> order;
    // Kept in an optional so that reset() can end the turn at a chosen moment.
    std::optional<SessionStore::Turn> first(sessions.waitForTurn("T"));
    std::vector<std::thread> later;
    // requestsInLine counts the holder as well, so after the first thread starts the loop waits
    // for 2, after the third for 4.
    for (int i = 1; i <= 3; ++i) {
        later.emplace_back([&, i] {
            auto turn = sessions.waitForTurn("T");
            // Needs no lock: the vector is touched only while the session's turn is held.
            order.push_back(i);
        });
        // The next request arrives only once this one stands in line.
        while (sessions.requestsInLine("T") != static_cast<std::size_t>(i) + 1) std::this_thread::yield();
    }
    // Another session is not held up by this one.
    { auto other = sessions.waitForTurn("U"); }
    // Gives a thread that wrongly got through time to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(order.empty()) << "nobody runs before the first request is done";
    // Recorded before the turn is released, so 0 must come first.
    order.push_back(0);
    first.reset();
    for (auto& thread : later) thread.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
