/*
 * Runs the named server functions a client may call: coin changes, bot statistics and account
 * merges. run() picks the function, and currencyAddHandler() picks the operation from the reward
 * type. Each operation does its checks and writes in one database transaction and leaves its
 * answer in a result declared outside it. Stakes link several calls: pay opens a row in
 * open_stakes, and refund or settle removes it. The amounts come from the tier, the catalogue or
 * constants, not from the client's figures.
 */
#include "services/backend/CloudScripts.h"

#include <algorithm>
#include <optional>

#include "services/backend/Accounts.h"
#include "services/backend/ApiRequest.h"
#include "services/backend/ItemCatalogue.h"
#include "services/backend/MatchRecords.h"
#include "services/backend/Statistics.h"
#include "services/backend/UserData.h"
#include "services/backend/Wallet.h"
#include "services/http/ServiceLog.h"

namespace services::backend {

using services::http::ServiceLog;

namespace {

// For requests that break a rule of the game. Inside a transaction it is paired with returning
// false, so nothing of the operation is committed.
ApiResult refused(const std::string& message) { return ApiResult::failure(ApiErrorCode::CloudScriptRefused, message); }

// For a transaction that did not complete although no rule refused the request.
ApiResult internalError() {
    return ApiResult::failure(ApiErrorCode::InternalServerError, "The back end could not complete the request.", 500);
}

// "win500" with prefix "win" gives 500; anything that is not exactly a known tier gives 0.
std::int64_t tierOf(const std::string& rewardType, const std::string& prefix) {
    if (rewardType.rfind(prefix, 0) != 0) return 0;
    const std::string digits = rewardType.substr(prefix.size());
    // The digits are compared as text, not parsed, so "win0500", "win500x" and a number too long
    // for an integer all miss. Since 0 means no match, callers can test the result directly in an
    // if.
    for (const std::int64_t tier : CloudScripts::kStakeTiers)
        if (digits == std::to_string(tier)) return tier;
    return 0;
}

}  // namespace

ApiResult CloudScripts::run(const std::string& function, const nlohmann::json& arguments, const std::string& caller,
                            const std::string& ticket) {
    // A missing parameter may arrive as null and passes here; the functions then refuse whatever
    // required field they do not find.
    if (!arguments.is_object() && !arguments.is_null())
        return ApiResult::failure(ApiErrorCode::InvalidParams, "FunctionParameter must be an object.");
    // A differing PID is logged but has no effect, because the operations below work on the
    // caller. giveBotStats is exempt since its PID rightly names a bot.
    if (const auto pid = ApiRequest::textOf(arguments, "PID"); pid && *pid != caller && function != "giveBotStats")
        ServiceLog::warning("backend: " + function + " called by " + caller + " names PID " + ServiceLog::quoted(*pid) +
                            "; the caller counts");
    if (function == "currencyAddHandler") return currencyAddHandler(arguments, caller);
    if (function == "giveBotStats") return giveBotStats(arguments);
    if (function == "MergeAccounts") return mergeAccounts(arguments, caller, ticket);
    return ApiResult::failure(ApiErrorCode::CloudScriptNotFound, "No cloud script named " + function + ".");
}

// The reward type alone decides the operation, and tierOf gives 0 for a foreign prefix, so a type
// falls through the tests until one fits. "refund500" fails "pay" and is taken by "refund"; "pay7"
// reaches the final refusal unless 7 is a tier.
ApiResult CloudScripts::currencyAddHandler(const nlohmann::json& arguments, const std::string& caller) {
    const auto currency = ApiRequest::textOf(arguments, "currency");
    const auto rewardType = ApiRequest::textOf(arguments, "rewardType");
    if (!currency || *currency != Wallet::kCoins) return refused("currency must be \"GC\".");
    if (!rewardType) return refused("rewardType is required.");
    if (*rewardType == "buy") return buy(arguments, caller);
    if (*rewardType == "tutorialDone") return tutorialDone(caller);
    if (*rewardType == "rewardedAd") return rewardedAd(caller);
    for (int day = 1; day <= 7; ++day)
        if (*rewardType == "daily" + std::to_string(day)) return daily(day, *rewardType, caller);
    if (const auto tier = tierOf(*rewardType, "pay")) return pay(tier, caller);
    if (const auto tier = tierOf(*rewardType, "refund")) return refund(tier, caller);
    if (const auto tier = tierOf(*rewardType, "win")) return settle(tier, true, *rewardType, caller);
    if (const auto tier = tierOf(*rewardType, "draw")) return settle(tier, false, *rewardType, caller);
    return refused("Unknown rewardType " + *rewardType + ".");
}

// Reads the balance from the database, so it must be called after the wallet change and inside the
// same transaction to report the new amount.
ApiResult CloudScripts::balanceResult(const std::string& caller, std::int64_t change) {
    return ApiResult::success({{"FunctionResult", {{"balance", Wallet::balance(context.database, caller)}, {"change", change}}}});
}

ApiResult CloudScripts::buy(const nlohmann::json& arguments, const std::string& caller) {
    // The price comes from the back end's own catalogue; the client's figure only has to agree with it.
    const auto claimed = ApiRequest::integerOf(arguments, "price");
    const auto items = arguments.find("items");
    // An empty list would have nothing to charge, and the limit of 16 bounds the work of one
    // request.
    if (items == arguments.end() || !items->is_array() || items->empty() || items->size() > 16)
        return refused("items must list the ids of the items bought.");
    std::vector<std::string> ids;
    for (const auto& item : *items) {
        if (!item.is_string() || !ItemCatalogue::priceOf(item.get<std::string>()))
            return refused("Unknown item " + (item.is_string() ? item.get<std::string>() : item.dump()) + ".");
        // Drops repeats, so an id listed twice is charged and granted once.
        if (std::find(ids.begin(), ids.end(), item.get<std::string>()) == ids.end()) ids.push_back(item.get<std::string>());
    }
    ApiResult result;
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        std::int64_t price = 0;
        std::vector<std::string> bought;
        // Items owned already cost nothing. If A costs 100 and B 150 and the caller owns A, buying
        // both comes to 150, and the claimed price must be 150 too. Ownership is read inside the
        // transaction, together with the debit that depends on it.
        for (const std::string& id : ids)
            if (!ItemCatalogue::owns(context.database, caller, id)) {
                price += *ItemCatalogue::priceOf(id);
                bought.push_back(id);
            }
        if (price <= 0) {
            result = refused("Every item listed is owned already.");
            return false;
        }
        // An absent price is refused like a wrong one, so a player is not charged an amount the
        // client did not name.
        if (!claimed || *claimed != price) {
            result = refused("The price does not match the items: they cost " + std::to_string(price) + ".");
            return false;
        }
        if (!Wallet::change(context.database, caller, -price, "buy", now)) {
            result = refused("Not enough coins for a price of " + std::to_string(price) + ".");
            return false;
        }
        // Owned in the same commit as the debit, so a paid item is never lost.
        for (const std::string& id : bought) ItemCatalogue::grant(context.database, caller, id, now);
        result = balanceResult(caller, -price);
        result.data["FunctionResult"]["owned"] = ItemCatalogue::ownedBy(context.database, caller);
        return true;
    });
    // The condition groups as (done || !result.ok()). A refusal made the lambda return false and
    // is passed on as it is. If the result says success but the transaction did not complete, the
    // answer must not claim it, so the internal error replaces it.
    return done || !result.ok() ? result : internalError();
}

// The debit and the stake row belong together: without the row the coins could be neither refunded
// nor won back, and without the debit a prize could be claimed for nothing. The opening time is
// what refund() and settle() measure against.
ApiResult CloudScripts::pay(std::int64_t tier, const std::string& caller) {
    ApiResult result;
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        if (!Wallet::change(context.database, caller, -tier, "pay" + std::to_string(tier), now)) {
            result = refused("Not enough coins for a stake of " + std::to_string(tier) + ".");
            return false;
        }
        context.database.prepare("INSERT INTO open_stakes (player_id, tier, opened_at) VALUES (?, ?, ?)")
            .bind(1, caller).bind(2, tier).bind(3, now).run();
        result = balanceResult(caller, -tier);
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

// A stake whose match never started comes back: only while no match of it can have been played, and only
// when the relay recorded none, so a stake played for is never both refunded and settled.
ApiResult CloudScripts::refund(std::int64_t tier, const std::string& caller) {
    ApiResult result;
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        // Only the newest stake of the tier is considered; older ones may belong to lost matches,
        // which stay open.
        auto stake = context.database.prepare(
            "SELECT id, opened_at FROM open_stakes WHERE player_id = ? AND tier = ? ORDER BY id DESC LIMIT 1");
        stake.bind(1, caller).bind(2, tier);
        if (!stake.step()) {
            result = refused("No open stake of " + std::to_string(tier) + " to give back.");
            return false;
        }
        const std::int64_t stakeId = stake.integer(0);
        const std::int64_t openedAt = stake.integer(1);
        // With the default of 45 seconds, a stake opened 44 seconds ago can still come back and
        // one of 45 cannot. settle() uses the same limit the other way round for stakes without a
        // record, so at a given moment such a stake can be refunded or settled but not both.
        if (now - openedAt >= context.options.minimumMatchSeconds || MatchRecords::forStake(context.database, caller, openedAt, now)) {
            result = refused("The stake of " + std::to_string(tier) + " went into a match.");
            return false;
        }
        // Removing the row is what stops a second refund of the same stake.
        context.database.prepare("DELETE FROM open_stakes WHERE id = ?").bind(1, stakeId).run();
        Wallet::change(context.database, caller, tier, "refund" + std::to_string(tier), now);
        result = balanceResult(caller, tier);
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

// A prize settles the newest open stake of the tier that it can be for: one whose relay-recorded match gives
// that result, or the newest stake without a record (a match against the bot). Stakes of lost matches stay
// open and are passed over. A bot match's prize waits for a plausible match length, and none is paid for a
// stake older than the last prize: a claim sent again after it was paid finds nothing more to settle.
ApiResult CloudScripts::settle(std::int64_t tier, bool won, const std::string& rewardType, const std::string& caller) {
    ApiResult result;
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        auto stakes = context.database.prepare(
            "SELECT id, opened_at FROM open_stakes WHERE player_id = ? AND tier = ? ORDER BY id DESC");
        stakes.bind(1, caller).bind(2, tier);
        // Collects why stakes were passed over while the search goes on. The first reason, from
        // the newest stake that gave one, is kept for the answer; a pending match takes precedence
        // over it.
        std::optional<ApiResult> refusal;
        bool pending = false;
        bool botStakeSeen = false;
        std::optional<std::int64_t> stakeId;
        // Runs from the newest stake to the oldest and stops once stakeId is set, so each continue
        // below either passes over a stake or, after a choice, ends the loop.
        while (!stakeId && stakes.step()) {
            const std::int64_t id = stakes.integer(0);
            const std::int64_t openedAt = stakes.integer(1);
            if (const auto match = MatchRecords::forStake(context.database, caller, openedAt, now)) {
                using Outcome = MatchRecords::Outcome;
                // A draw claim also covers a disputed result, so the player gets the stake back
                // but no winnings. A win needs the record to say Won.
                const bool allowed = won ? match->outcome == Outcome::Won
                                         : match->outcome == Outcome::Drawn || match->outcome == Outcome::Disputed;
                // A win pays twice the tier, so the opponent must have put in the same tier for
                // this match. Draws skip the test because they return only the caller's own stake.
                if (allowed && won && !MatchRecords::staked(context.database, match->opponent, tier, match->startedAt)) {
                    ServiceLog::warning("backend: " + caller + " claimed " + rewardType + " for match " + match->matchId +
                                        " against " + match->opponent + ", who staked nothing of that tier");
                    if (!refusal) refusal = refused("The opponent staked nothing of that tier in this match.");
                    continue;
                }
                if (!allowed) {
                    const bool noResultYet = match->outcome == Outcome::Pending;
                    ServiceLog::warning("backend: " + caller + " claimed " + rewardType + " for match " + match->matchId +
                                        (noResultYet ? ", which has no result yet" : ", which the boards do not bear out"));
                    pending = pending || noResultYet;
                    if (!refusal && !noResultYet) refusal = refused("The recorded match does not give that result.");
                    continue;
                }
                // Marks the match for this caller in the same transaction that removes the stake
                // and pays the prize.
                MatchRecords::claim(context.database, match->matchId, caller);
                stakeId = id;
                continue;
            }
            // Only the newest stake without a record may count as a bot match. Older ones are
            // skipped, but the loop goes on, since an older stake may still have a recorded match
            // that fits.
            if (botStakeSeen) continue;
            botStakeSeen = true;
            // The ledger serves as the record of prizes, so the reasons written for them must keep
            // starting with "win" or "draw". MAX over no rows still returns one row, holding NULL,
            // hence the isNull test.
            auto last = context.database.prepare(
                "SELECT MAX(at) FROM coin_ledger WHERE player_id = ? AND (reason LIKE 'win%' OR reason LIKE 'draw%')");
            last.bind(1, caller);
            const std::int64_t lastPrize = last.step() && !last.isNull(0) ? last.integer(0) : 0;
            const std::int64_t minimum = context.options.minimumMatchSeconds;
            // With a minimum of 45, a stake opened at 1000 and claimed at 1040 has to wait, and at
            // 1045 it can be paid. If the last prize came at 1010, the stake is refused however
            // late the claim is, because that prize is newer than the stake.
            if (now - openedAt < minimum || now - lastPrize < minimum || lastPrize > openedAt) {
                if (!refusal) refusal = refused("No match of that stake has lasted long enough to be settled.");
                continue;
            }
            stakeId = id;
        }
        if (!stakeId) {
            // A pending result has its own code: the client asks again once the boards are in.
            if (pending)
                result = ApiResult::failure(ApiErrorCode::MatchResultPending, "The match has no result yet.");
            else
                result = refusal ? *refusal : refused("No open stake of " + std::to_string(tier) + " to settle.");
            return false;
        }
        // Deleted together with the payment, so one stake pays at most one prize.
        context.database.prepare("DELETE FROM open_stakes WHERE id = ?").bind(1, *stakeId).run();
        // pay() took the stake already. For a tier of 500 a win credits 1000, a net gain of 500,
        // and a draw credits 500, which leaves the player even.
        const std::int64_t prize = won ? 2 * tier : tier;
        if (!Wallet::change(context.database, caller, prize, rewardType, now)) {
            result = refused("The balance cannot hold the prize.");
            return false;
        }
        // The win statistics count the wins the back end paid, nothing a client writes.
        if (won)
            for (const char* name : Statistics::kWinStatistics) Statistics::add(context.database, caller, name, 1, now);
        result = balanceResult(caller, prize);
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

// Pays once per player. The claim row is checked and written in one transaction, and the primary
// key of reward_claims on player and kind allows no second row.
ApiResult CloudScripts::tutorialDone(const std::string& caller) {
    ApiResult result;
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        auto claimed = context.database.prepare("SELECT 1 FROM reward_claims WHERE player_id = ? AND kind = 'tutorialDone'");
        claimed.bind(1, caller);
        if (claimed.step()) {
            result = refused("The tutorial reward was already paid.");
            return false;
        }
        context.database.prepare("INSERT INTO reward_claims (player_id, kind, at) VALUES (?, 'tutorialDone', ?)")
            .bind(1, caller).bind(2, now).run();
        Wallet::change(context.database, caller, kTutorialReward, "tutorialDone", now);
        result = balanceResult(caller, kTutorialReward);
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

// An ad hook that is not set counts as no completed video, so without an ad network wired in every
// claim is refused. The amount is a constant, and the client supplies nothing but the reward type.
ApiResult CloudScripts::rewardedAd(const std::string& caller) {
    ApiResult result;
    const bool done = context.database.transaction([&] {
        // Taken last, right before the commit, so a failure above cannot lose a completion.
        if (!context.takeAdCompletion || !context.takeAdCompletion(caller)) {
            result = refused("No completed rewarded video waits to be paid.");
            return false;
        }
        Wallet::change(context.database, caller, kRewardedAdReward, "rewardedAd", context.clock.now());
        result = balanceResult(caller, kRewardedAdReward);
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

ApiResult CloudScripts::daily(int day, const std::string& rewardType, const std::string& caller) {
    ApiResult result;
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        auto state = context.database.prepare("SELECT claimed, last_at FROM daily_rewards WHERE player_id = ?");
        state.bind(1, caller);
        // A player without a row has claimed nothing, so there is no wait and the first reward due
        // is daily1.
        std::int64_t claimed = 0;
        if (state.step()) {
            claimed = state.integer(0);
            const std::int64_t waited = now - state.integer(1);
            if (waited < kDailyWaitSeconds) {
                // Rounds up to whole minutes: 61 seconds left give (61 + 59) / 60 = 2 and a single
                // second gives 1, so the message does not say 0 while the reward is still locked.
                result = refused("The next daily reward is due in " + std::to_string((kDailyWaitSeconds - waited + 59) / 60) +
                                 " minutes.");
                return false;
            }
        }
        // The count of claims keeps growing and the day is derived from it: after 7 claims 7 % 7 +
        // 1 gives day 1 again, after 9 it gives day 3. A long pause does not reset the cycle,
        // since only too short a wait is checked.
        const int expected = static_cast<int>(claimed % 7) + 1;
        if (day != expected) {
            result = refused("The next daily reward is daily" + std::to_string(expected) + ".");
            return false;
        }
        // Inserts the row on the first claim and updates it later, storing the total count, not
        // the day.
        context.database
            .prepare("INSERT INTO daily_rewards (player_id, claimed, last_at) VALUES (?, ?, ?) "
                     "ON CONFLICT (player_id) DO UPDATE SET claimed = excluded.claimed, last_at = excluded.last_at")
            .bind(1, caller).bind(2, claimed + 1).bind(3, now).run();
        // The caller passes only days 1 to 7, and day equals the expected one here, so the index
        // runs from 0 to 6.
        const std::int64_t amount = kDailyRewards[day - 1];
        Wallet::change(context.database, caller, amount, rewardType, now);
        result = balanceResult(caller, amount);
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

ApiResult CloudScripts::giveBotStats(const nlohmann::json& arguments) {
    const auto bot = ApiRequest::textOf(arguments, "PID");
    const auto hasWon = ApiRequest::integerOf(arguments, "hasWon");
    const auto points = ApiRequest::integerOf(arguments, "botPoints");
    // Kept optional so that a missing or non-boolean isFullGame can be told from false and
    // refused.
    const auto fullGame = arguments.is_object() && arguments.contains("isFullGame") && arguments["isFullGame"].is_boolean()
                              ? std::optional<bool>(arguments["isFullGame"].get<bool>())
                              : std::nullopt;
    if (!bot || !hasWon || *hasWon < -1 || *hasWon > 1 || !points || *points < 0 || *points > 100000 || !fullGame)
        return refused("giveBotStats needs PID, hasWon (-1, 0 or 1), botPoints (0 or more) and isFullGame.");
    ApiResult result;
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        // Limits the function to accounts that carry the bots statistic, which seeding gives them.
        // Without this test a client could rewrite the public record of another player by naming
        // that player's PID.
        if (!Statistics::value(context.database, *bot, Statistics::kBots, now)) {
            result = refused("Only bot accounts take bot statistics.");
            return false;
        }
        // Parsing with exceptions turned off yields a discarded value for malformed text. That is
        // not an object, so the record then starts afresh.
        auto stats = nlohmann::json::parse(UserData::valueOf(context.database, *bot, "publicStats"), nullptr, false);
        if (!stats.is_object()) stats = nlohmann::json::object();
        // Reads the current state of stats on each call, so later lines see the updates made
        // before them. A missing or non-integer field counts as 0.
        auto number = [&](const char* key) -> std::int64_t {
            return stats.contains(key) && stats[key].is_number_integer() ? stats[key].get<std::int64_t>() : 0;
        };
        // Writes every field back as an integer first, so the stored record is complete even if
        // the old one lacked some.
        for (const char* key : {"gamesPlayed", "gamesWon", "gamesLost", "gamesDrawn", "currentStreak", "highestScore",
                                "averageScore", "longestStreak", "rankIndex", "rankStars", "allScore", "fullGamesPlayed"})
            stats[key] = number(key);
        stats["gamesPlayed"] = number("gamesPlayed") + 1;
        if (*hasWon == 1) {
            stats["gamesWon"] = number("gamesWon") + 1;
            stats["currentStreak"] = number("currentStreak") + 1;
            // Must follow the line that raises the current streak: with both streaks at 4, a win
            // makes them 5 and 5.
            stats["longestStreak"] = std::max(number("longestStreak"), number("currentStreak"));
        } else {
            stats[*hasWon == -1 ? "gamesLost" : "gamesDrawn"] = number(*hasWon == -1 ? "gamesLost" : "gamesDrawn") + 1;
            stats["currentStreak"] = 0;
        }
        stats["highestScore"] = std::max(number("highestScore"), *points);
        // Points of an unfinished game can raise the highest score but stay out of the total, so
        // the average covers full games only.
        if (*fullGame) {
            stats["fullGamesPlayed"] = number("fullGamesPlayed") + 1;
            stats["allScore"] = number("allScore") + *points;
        }
        const auto full = number("fullGamesPlayed");
        // Integer division drops the fraction. A total of 1178 over 38 full games plus a full game
        // of 70 gives 1248 / 39 = 32. Without a full game the average is 0, which avoids dividing
        // by zero.
        stats["averageScore"] = full > 0 ? number("allScore") / full : 0;
        UserData::write(context.database, *bot, "publicStats", stats.dump(), "Public", now);
        result = ApiResult::success({{"FunctionResult", {{"publicStats", stats}}}});
        return true;
    });
    return done || !result.ok() ? result : internalError();
}

// Moves a guest's coins, items, missing records and current statistics to the caller, then marks
// the guest as merged, all in one transaction, so a refusal half way leaves both accounts as they
// were.
ApiResult CloudScripts::mergeAccounts(const nlohmann::json& arguments, const std::string& caller, const std::string& ticket) {
    const auto guest = ApiRequest::textOf(arguments, "guestPID");
    if (!guest || guest->empty()) return refused("guestPID is required.");
    const auto session = context.sessions.find(ticket);
    // The proof: this session was opened by a sign-in that carried the guest's own valid ticket.
    if (!session || session->provenGuestId.empty() || session->provenGuestId != *guest || *guest == caller)
        return refused("This session has not shown control of that guest account.");
    ApiResult result;
    const auto now = context.clock.now();
    const bool done = context.database.transaction([&] {
        if (!Accounts::isGuest(context.database, *guest)) {
            result = refused("Only a guest account can be merged.");
            return false;
        }
        // Moves the whole balance as a debit and a credit with their own reasons, so each player's
        // history shows where the coins went. A zero balance is skipped. If the credit is refused,
        // returning false also gives up the debit.
        const auto coins = Wallet::balance(context.database, *guest);
        if (coins > 0) {
            Wallet::change(context.database, *guest, -coins, "merged into " + caller, now);
            if (!Wallet::change(context.database, caller, coins, "merged from " + *guest, now)) {
                result = refused("The balance cannot hold the guest's coins.");
                return false;
            }
        }
        // Items the guest bought come over with its coins.
        for (const std::string& id : ItemCatalogue::ownedBy(context.database, *guest))
            ItemCatalogue::grant(context.database, caller, id, now);
        // Records the account does not have yet come over; its own records win.
        const auto own = UserData::read(context.database, caller, true);
        // The caller's records were read before the loop, so they are compared by key as they
        // stood before the merge.
        for (const auto& record : UserData::read(context.database, *guest, true)) {
            const bool present = std::any_of(own.begin(), own.end(), [&](const auto& mine) { return mine.key == record.key; });
            if (!present) UserData::write(context.database, caller, record.key, record.value, record.permission, now);
        }
        auto statistics = context.database.prepare("SELECT name, value, period FROM statistics WHERE player_id = ?");
        statistics.bind(1, *guest);
        // Values are added to the caller's own. The bots statistic is left out because it would
        // turn a player into a bot account for giveBotStats, and a value from an earlier period
        // must not count towards the current one.
        while (statistics.step())
            if (statistics.text(0) != Statistics::kBots && statistics.text(2) == Statistics::periodOf(statistics.text(0), now))
                Statistics::add(context.database, caller, statistics.text(0), statistics.integer(1), now);
        Accounts::markMerged(context.database, *guest, caller);
        result = ApiResult::success({{"FunctionResult", {{"merged", *guest}, {"coins", coins}}}});
        return true;
    });
    // The proof is dropped only once the merge is committed. After a refusal or a failed commit
    // the same session can try again, while a finished merge cannot be repeated with it.
    if (done) context.sessions.forgetProvenGuest(ticket);
    return done || !result.ok() ? result : internalError();
}

}  // namespace services::backend
