/*
 * Turns a started video into one payable completion. start hands out an id with its start time,
 * complete trades that id for an unpaid completion once enough time has passed, and takeCompletion
 * uses up one of those. The records are held per player, in memory only, and a single mutex guards
 * them because requests and the payer may arrive at the same time.
 */
#include "services/ads/AdNetwork.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "services/backend/Secrets.h"
#include "services/http/ServiceLog.h"

namespace services::ads {

using services::http::HttpRequest;
using services::http::HttpResponse;

namespace {
constexpr std::int64_t kHour = 3600;
}

AdNetwork::AdNetwork(const services::backend::ServerClock& clock, std::int64_t videoSeconds, int videosPerHour,
                     PlayerResolver resolver)
    : clock(clock), videoSeconds(videoSeconds), videosPerHour(videosPerHour), resolver(std::move(resolver)) {}

// The caller must hold the mutex. Dropping from the front works because times are appended as
// completions happen. A completion exactly 3600 seconds old no longer counts: one made at 100 is
// dropped at 3700.
bool AdNetwork::underHourlyLimit(PlayerVideos& videos, std::int64_t now) const {
    while (!videos.completedAt.empty() && now - videos.completedAt.front() >= kHour) videos.completedAt.pop_front();
    return static_cast<int>(videos.completedAt.size()) < videosPerHour;
}

void AdNetwork::registerOn(services::http::HttpServer& server) {
    // This answer needs no session and does not look at the hourly limit; start does.
    server.addRoute("POST", "/ads/rewarded/available", [this](const HttpRequest&) {
        return HttpResponse::json({{"available", true}, {"durationSeconds", videoSeconds}});
    });
    server.addRoute("POST", "/ads/rewarded/start", [this](const HttpRequest& r) { return start(r); });
    server.addRoute("POST", "/ads/rewarded/complete", [this](const HttpRequest& r) { return complete(r); });
}

HttpResponse AdNetwork::start(const HttpRequest& request) {
    // Without a resolver nobody counts as signed in. The lookup runs before the lock is taken, so
    // it does not hold up other players.
    const auto player = resolver ? resolver(request.header("x-authorization")) : std::nullopt;
    if (!player) return HttpResponse::error(401, "NotAuthenticated", 1074, "A rewarded video needs a signed-in player.");
    const std::string adId = services::backend::Secrets::randomHex(16);
    const auto now = clock.now();
    std::lock_guard lock(mutex);
    // The first start of a player creates the record.
    PlayerVideos& videos = players[*player];
    if (!underHourlyLimit(videos, now)) {
        // The oldest completion is the next to expire, and adding 59 rounds up to whole minutes:
        // if it was 1000 seconds ago, 2600 remain, and 2659 / 60 gives 44.
        const auto wait = (kHour - (now - videos.completedAt.front()) + 59) / 60;
        return HttpResponse::error(429, "TooManyVideos", 1199,
                                   "At most " + std::to_string(videosPerHour) + " rewarded videos an hour; the next in " +
                                       std::to_string(wait) + " minutes.");
    }
    // Only the player's own oldest video gives way, never another player's.
    if (videos.started.size() >= kStartedPerPlayer) videos.started.pop_front();
    videos.started.push_back({adId, now});
    return HttpResponse::json({{"adId", adId}, {"durationSeconds", videoSeconds}});
}

HttpResponse AdNetwork::complete(const HttpRequest& request) {
    const auto player = resolver ? resolver(request.header("x-authorization")) : std::nullopt;
    if (!player) return HttpResponse::error(401, "NotAuthenticated", 1074, "A rewarded video needs a signed-in player.");
    // With exceptions switched off, malformed JSON yields a discarded value, which is not an
    // object and so gets the 400 below.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("adId") || !body["adId"].is_string()) {
        services::http::ServiceLog::warning("ads: a completion without an ad id");
        return HttpResponse::error(400, "InvalidParams", 1000, "adId is required.");
    }
    const auto now = clock.now();
    const std::string adId = body["adId"].get<std::string>();
    std::lock_guard lock(mutex);
    const auto found = players.find(*player);
    if (found == players.end())
        return HttpResponse::error(404, "UnknownVideo", 1000, "No such rewarded video for this player.");
    PlayerVideos& videos = found->second;
    // The search covers this player's started videos alone, so another player's id is answered as
    // unknown.
    const auto video = std::find_if(videos.started.begin(), videos.started.end(),
                                    [&](const StartedVideo& v) { return v.adId == adId; });
    if (video == videos.started.end())
        return HttpResponse::error(404, "UnknownVideo", 1000, "No such rewarded video for this player.");
    // Videos play one after the other: the next ends a video's length after the last one did.
    const bool played = now - video->startedAt >= videoSeconds &&
                        (videos.completedAt.empty() || now - videos.completedAt.back() >= videoSeconds);
    // With 30-second videos started at 0 and 1, the first can complete at 30 but the second not
    // before 60. A refused video stays in the list, so the app may try again later.
    if (!played) return HttpResponse::error(400, "VideoNotFinished", 1000, "The video has not played to its end.");
    // Checked again because two videos can be started while only one completion is left in the
    // hour.
    if (!underHourlyLimit(videos, now))
        return HttpResponse::error(429, "TooManyVideos", 1199,
                                   "At most " + std::to_string(videosPerHour) + " rewarded videos an hour.");
    // Removing the video makes a repeated completion answer 404, so one id earns one reward.
    videos.started.erase(video);
    videos.completedAt.push_back(now);
    ++videos.unpaid;
    return HttpResponse::json({{"rewardValid", true}, {"amount", 1}, {"name", "coins"}, {"tag", "rewarded"}});
}

// Checking and decrementing under one lock keeps two callers from taking the same completion. An
// unknown player gets false and no record is created.
bool AdNetwork::takeCompletion(const std::string& playerId) {
    std::lock_guard lock(mutex);
    const auto found = players.find(playerId);
    if (found == players.end() || found->second.unpaid == 0) return false;
    --found->second.unpaid;
    return true;
}

}  // namespace services::ads
