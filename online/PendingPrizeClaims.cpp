/*
 * Keeps a list of unanswered claims per account in the preference store, as a JSON array, and
 * beside it an in-memory count of the copies now being sent. sending adds to both, settled takes
 * one copy from both, and leftOpen lowers the count alone, so the stored copy remains for
 * sendAgain. sendAgain hands out the stored claims that the count does not cover. Each change
 * reads the whole list, edits it and writes it back; the count starts empty in each new object.
 */
#include "online/PendingPrizeClaims.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "online/MultiplayerGameController.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/storage/PreferenceStore.h"

namespace tallowmir {

using platform::engine::Log;
using platform::engine::fromUtf8;
using platform::engine::toUtf8;

namespace {

constexpr const char* kKeyPrefix = "pendingPrizeClaims.";
constexpr int kStakeTiers[] = {MultiplayerGameController::SMALL_PAY, MultiplayerGameController::SMALL_MID_PAY,
                               MultiplayerGameController::MID_PAY, MultiplayerGameController::MID_HIGH_PAY,
                               MultiplayerGameController::HIGH_PAY};

}  // namespace

std::string PendingPrizeClaims::keyOf(const std::string& account) { return kKeyPrefix + account; }

// The text after the prefix must equal a tier written in plain decimal. For "draw100" the prefix
// takes 4 characters and "100" is compared with the tiers; "win", "win050" or "win50x" match none.
bool PendingPrizeClaims::isKeptClaim(const std::string& rewardType) {
    for (const char* prefix : {"win", "draw", "refund"}) {
        if (rewardType.rfind(prefix, 0) != 0) continue;
        const std::string digits = rewardType.substr(std::char_traits<char>::length(prefix));
        return std::any_of(std::begin(kStakeTiers), std::end(kStakeTiers),
                           [&](int tier) { return digits == std::to_string(tier); });
    }
    return false;
}

// The claim is stored before it is counted. Equal claims are not merged: two of "win50" give two
// entries and a count of 2. With no store the count still goes up.
void PendingPrizeClaims::sending(const std::string& account, const std::string& rewardType) {
    if (account.empty() || !isKeptClaim(rewardType)) return;
    std::vector<std::string> claims = read(account);
    claims.push_back(rewardType);
    write(account, claims);
    ++onTheirWay[{account, rewardType}];
}

void PendingPrizeClaims::settled(const std::string& account, const std::string& rewardType) {
    if (!isKeptClaim(rewardType)) return;
    // The count goes down even if no stored copy is found, for instance when there is no store.
    arrived(account, rewardType);
    std::vector<std::string> claims = read(account);
    // One copy is erased, since equal claims are separate debts and each gets its own answer.
    const auto found = std::find(claims.begin(), claims.end(), rewardType);
    if (found == claims.end()) return;
    claims.erase(found);
    write(account, claims);
}

void PendingPrizeClaims::leftOpen(const std::string& account, const std::string& rewardType) {
    if (!isKeptClaim(rewardType)) return;
    arrived(account, rewardType);
    Log::info("claim " + rewardType + " got no final answer; it is sent again at the next sign-in");
}

void PendingPrizeClaims::arrived(const std::string& account, const std::string& rewardType) {
    const auto it = onTheirWay.find({account, rewardType});
    if (it == onTheirWay.end()) return;
    // An entry is removed when its count reaches zero, so the map holds just the claims still
    // being sent.
    if (--it->second <= 0) onTheirWay.erase(it);
}

std::vector<std::string> PendingPrizeClaims::sendAgain(const std::string& account) {
    if (account.empty()) return {};
    std::vector<std::string> claims = read(account);
    // The counts are copied because the loop raises onTheirWay as it goes. Reading the live map
    // would make the second of two equal claims look as if it were already being sent.
    std::map<std::string, int> away;
    for (const auto& [claim, count] : onTheirWay)
        if (claim.first == account) away[claim.second] = count;
    std::vector<std::string> again;
    for (const std::string& rewardType : claims) {
        // Each copy on its way covers one stored copy. With "win50" stored twice and one being
        // sent, the first is skipped and the second is returned.
        if (away[rewardType] > 0) {
            --away[rewardType];
            continue;
        }
        again.push_back(rewardType);
        ++onTheirWay[{account, rewardType}];
    }
    return again;
}

std::vector<std::string> PendingPrizeClaims::read(const std::string& account) {
    if (store == nullptr) return {};
    const std::string key = keyOf(account);
    if (!store->hasKey(key)) return {};
    // With exceptions turned off, text that is not JSON parses to a discarded value, which is no
    // array and is dropped below with its key.
    const nlohmann::json stored = nlohmann::json::parse(toUtf8(store->getString(key)), nullptr, false);
    if (!stored.is_array()) {
        Log::warning("kept prize claims of " + account + " are not a list; dropped");
        store->deleteKey(key);
        return {};
    }
    std::vector<std::string> claims;
    bool dropped = false;
    for (const nlohmann::json& entry : stored) {
        // The contains tests must come before the lookups, because indexing a const JSON object
        // with a missing key is undefined.
        const bool whole = entry.is_object() && entry.contains("account") && entry["account"].is_string() &&
                           entry.contains("rewardType") && entry["rewardType"].is_string();
        if (!whole) {
            Log::warning("a damaged kept prize claim of " + account + " dropped: " + entry.dump());
        } else if (entry["account"].get<std::string>() != account) {
            Log::warning("a kept prize claim under " + account + " names another account; dropped: " + entry.dump());
        } else if (!isKeptClaim(entry["rewardType"].get<std::string>())) {
            Log::warning("a kept prize claim of " + account + " is no prize or refund of a stake; dropped: " +
                         entry.dump());
        } else if (claims.size() >= kMostKept) {
            Log::warning("a kept prize claim of " + account + " beyond the first " + std::to_string(kMostKept) +
                         " dropped: " + entry.dump());
        } else {
            claims.push_back(entry["rewardType"].get<std::string>());
            continue;
        }
        dropped = true;
    }
    // The list is written back just when something was dropped, so a bad entry is reported once
    // and a good list costs no write.
    if (dropped) write(account, claims);
    return claims;
}

void PendingPrizeClaims::write(const std::string& account, const std::vector<std::string>& claims) {
    if (store == nullptr) return;
    const std::string key = keyOf(account);
    // An empty list removes the key, so an account with nothing kept leaves no entry behind.
    if (claims.empty()) {
        store->deleteKey(key);
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& rewardType : claims) list.push_back({{"account", account}, {"rewardType", rewardType}});
    store->setString(key, fromUtf8(list.dump()));
}

}  // namespace tallowmir
