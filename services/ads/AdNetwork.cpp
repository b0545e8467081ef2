#include "services/ads/AdNetwork.h"

#include <nlohmann/json.hpp>

#include "services/backend/Secrets.h"
#include "services/http/ServiceLog.h"

namespace services::ads {

using services::http::HttpRequest;
using services::http::HttpResponse;

namespace {
constexpr std::size_t kMaxShownVideos = 10000;
}

AdNetwork::AdNetwork(const services::backend::ServerClock& clock, std::int64_t videoSeconds, PlayerResolver resolver)
    : clock(clock), videoSeconds(videoSeconds), resolver(std::move(resolver)) {}

void AdNetwork::registerOn(services::http::HttpServer& server) {
    server.addRoute("POST", "/ads/rewarded/available", [this](const HttpRequest&) {
        return HttpResponse::json({{"available", true}, {"durationSeconds", videoSeconds}});
    });
    server.addRoute("POST", "/ads/rewarded/start", [this](const HttpRequest& r) { return start(r); });
    server.addRoute("POST", "/ads/rewarded/complete", [this](const HttpRequest& r) { return complete(r); });
}

HttpResponse AdNetwork::start(const HttpRequest& request) {
    const auto player = resolver ? resolver(request.header("x-authorization")) : std::nullopt;
    if (!player) return HttpResponse::error(401, "NotAuthenticated", 1074, "A rewarded video needs a signed-in player.");
    const std::string adId = services::backend::Secrets::randomHex(16);
    std::lock_guard lock(mutex);
    if (shown.size() >= kMaxShownVideos) shown.erase(shown.begin());
    shown[adId] = {*player, clock.now()};
    return HttpResponse::json({{"adId", adId}, {"durationSeconds", videoSeconds}});
}

HttpResponse AdNetwork::complete(const HttpRequest& request) {
    const auto player = resolver ? resolver(request.header("x-authorization")) : std::nullopt;
    if (!player) return HttpResponse::error(401, "NotAuthenticated", 1074, "A rewarded video needs a signed-in player.");
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("adId") || !body["adId"].is_string()) {
        services::http::ServiceLog::warning("ads: a completion without an ad id");
        return HttpResponse::error(400, "InvalidParams", 1000, "adId is required.");
    }
    std::lock_guard lock(mutex);
    const auto video = shown.find(body["adId"].get<std::string>());
    if (video == shown.end() || video->second.playerId != *player)
        return HttpResponse::error(404, "UnknownVideo", 1000, "No such rewarded video for this player.");
    if (clock.now() - video->second.startedAt < videoSeconds)
        return HttpResponse::error(400, "VideoNotFinished", 1000, "The video has not played to its end.");
    shown.erase(video);
    ++unpaidCompletions[*player];
    return HttpResponse::json({{"rewardValid", true}, {"amount", 1}, {"name", "coins"}, {"tag", "rewarded"}});
}

bool AdNetwork::takeCompletion(const std::string& playerId) {
    std::lock_guard lock(mutex);
    const auto found = unpaidCompletions.find(playerId);
    if (found == unpaidCompletions.end() || found->second == 0) return false;
    if (--found->second == 0) unpaidCompletions.erase(found);
    return true;
}

}  // namespace services::ads
