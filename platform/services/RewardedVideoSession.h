#pragma once

#include <functional>
#include <string>

#include "platform/services/AdNetworkClient.h"

namespace platform::services {

// One rewarded video from request to reward: the network hands out a video, the app shows its countdown
// (secondsLeft) while advance() is fed real time each frame, then the reward is validated. onDone(true) means
// the server recorded the completion, so the "rewardedAd" coin script will pay it.
class RewardedVideoSession {
public:
    enum class State { Idle, Starting, Showing, Validating, Rewarded, Failed };
    using DoneCallback = std::function<void(bool rewarded)>;

    explicit RewardedVideoSession(AdNetworkClient& ads) : ads(ads) {}

    // Ignored unless idle or finished.
    void start(const std::string& sessionTicket, DoneCallback onDone);
    void advance(double realSeconds);
    // The player closed the video early: no reward.
    void cancel();

    State state() const { return current; }
    double secondsLeft() const { return left; }

private:
    void finish(bool rewarded);

    AdNetworkClient& ads;
    State current = State::Idle;
    std::string ticket;
    std::string adId;
    double left = 0;
    DoneCallback done;
    unsigned generation = 0;  // answers of a cancelled video are ignored
};

}  // namespace platform::services
