#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::storage {
class PreferenceStore;
}

namespace tallowmir {

// The match prizes and stake refunds ("win50", "draw100", "refund500", ...) sent to the back end and not yet
// answered for good, kept in the preferences per account: a claim still open when the app closes is sent
// again at the account's next sign-in. The back end pays a claim at most once, so sending it again is safe.
class PendingPrizeClaims {
public:
    // The kept claims of one account go under this key.
    static std::string keyOf(const std::string& account);
    // Whether a reward type is a claim worth keeping: a win, draw or refund of a stake tier.
    static bool isKeptClaim(const std::string& rewardType);

    // More than an account can owe from its matches; the rest of a longer list is dropped.
    static constexpr size_t kMostKept = 20;

    // With no store, claims are sent but not kept.
    explicit PendingPrizeClaims(platform::storage::PreferenceStore* store) : store(store) {}

    // Keeps a claim as it is sent; it counts as on its way until answered or given up.
    void sending(const std::string& account, const std::string& rewardType);
    // The back end paid it or refused it for good: one kept copy goes.
    void settled(const std::string& account, const std::string& rewardType);
    // No final answer came (unreachable service, a result still pending, a server error): it stays kept.
    void leftOpen(const std::string& account, const std::string& rewardType);

    // The account's kept claims that are not on their way now, counted on their way from here; damaged or
    // foreign entries are dropped.
    std::vector<std::string> sendAgain(const std::string& account);

private:
    std::vector<std::string> read(const std::string& account);
    void write(const std::string& account, const std::vector<std::string>& claims);
    void arrived(const std::string& account, const std::string& rewardType);

    platform::storage::PreferenceStore* store;
    std::map<std::pair<std::string, std::string>, int> onTheirWay;
};

}  // namespace tallowmir
