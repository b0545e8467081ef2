/*
 * Runs one video at a time: start() requests it, the answer begins the countdown, advance() runs
 * it down and asks for validation, and finish() sets the final state and calls back. Each request
 * remembers the generation it was made under, so answers for a cancelled or replaced video are
 * dropped. The answers also hold a pointer to this session, which must outlive the requests in
 * flight.
 */
#include "platform/services/RewardedVideoSession.h"

#include "platform/engine/Log.h"

namespace platform::services {

void RewardedVideoSession::start(const std::string& sessionTicket, DoneCallback onDone) {
    if (current == State::Starting || current == State::Showing || current == State::Validating) return;
    current = State::Starting;
    ticket = sessionTicket;
    done = std::move(onDone);
    left = 0;
    // If generation was 4, this video gets 5; cancel() then makes it 6, and a late answer holding
    // 5 no longer matches.
    const unsigned mine = ++generation;
    ads.startRewardedVideo(
        ticket,
        [this, mine](const AdNetworkClient::Video& video) {
            if (mine != generation || current != State::Starting) return;
            adId = video.adId;
            left = video.durationSeconds;
            current = State::Showing;
        },
        [this, mine](const ServiceError& error) {
            if (mine != generation) return;
            platform::engine::Log::warning("ads: no rewarded video: " + error.errorMessage);
            finish(false);
        });
}

void RewardedVideoSession::advance(double realSeconds) {
    if (current != State::Showing) return;
    left -= realSeconds;
    if (left > 0) return;
    // Hides the overshoot: 0.5 s left and a 0.6 s frame would otherwise show as -0.1.
    left = 0;
    current = State::Validating;
    const unsigned mine = generation;
    ads.completeRewardedVideo(
        ticket, adId,
        [this, mine](bool valid) {
            if (mine == generation) finish(valid);
        },
        [this, mine](const ServiceError& error) {
            if (mine != generation) return;
            platform::engine::Log::warning("ads: reward not validated: " + error.errorMessage);
            finish(false);
        });
}

void RewardedVideoSession::cancel() {
    // During validation the countdown has already run out, so cancelling does nothing and the
    // server's answer decides.
    if (current != State::Starting && current != State::Showing) return;
    ++generation;
    finish(false);
}

void RewardedVideoSession::finish(bool rewarded) {
    current = rewarded ? State::Rewarded : State::Failed;
    left = 0;
    // The callback is moved to a local after the state is final, so it can call start() for
    // another video without replacing the function that is still running.
    if (auto callback = std::move(done)) callback(rewarded);
}

}  // namespace platform::services
