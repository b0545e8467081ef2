/*
 * Plays one rewarded video at a time for the ad mediation and reports whether it was rewarded. A
 * request creates a session and a screen, update drives the session and its countdown, and the end
 * of the video or the close button leads to finish. The session pointer is the shared state: while
 * it is set no other video can start, and finish clears it so that only the first outcome is
 * reported.
 */
#include "menu/StandInAdNetworkController.h"

#include <cmath>
#include <string>

#include "menu/AdMediationController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/RewardedVideoSession.h"
#include "platform/services/ServiceConnection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::services::RewardedVideoSession;
using platform::services::ServiceConnection;

void StandInAdNetworkController::start() { startRoutine(initialiseAfterPrivacy()); }

platform::engine::Routine StandInAdNetworkController::initialiseAfterPrivacy() {
    // Nothing reaches the network before the player has answered the privacy step.
    while (!GlobalVars::isPrivacyAccepted) co_await waitSeconds(0.5f);
    consentGiven = GlobalVars::isPrivacyAccepted;
    initialised = true;
    platform::engine::Log::info("ad network '" + nameOfTheNetwork + "' started with consent " + (consentGiven ? "given" : "refused"));
}

// An ad counts as loaded when the network has started, the player has a session ticket and no
// video is running.
bool StandInAdNetworkController::isRewardedAdLoaded() {
    ServiceConnection* connection = ServiceConnection::current();
    return initialised && connection && !connection->sessionTicket().empty() && !session;
}

void StandInAdNetworkController::callRewardedAd() {
    // The mediation is told of the failure at once, so its request does not stay unanswered.
    if (!isRewardedAdLoaded()) {
        AdMediationController::rewardedFailed();
        return;
    }
    // Dereferencing is allowed here because isRewardedAdLoaded has just found a current
    // connection.
    ServiceConnection& connection = *ServiceConnection::current();
    session = std::make_unique<RewardedVideoSession>(connection.ads());
    screen = engine().instantiate(videoScreen);
    // The screen and its close button are optional: without them the session still starts and can
    // run to its end.
    if (screen)
        if (auto* close = screen->findChild("Panel/CloseButton"))
            if (auto* button = close->getComponent<platform::ui::Button>()) {
                platform::engine::Ref<StandInAdNetworkController> self = this;
                button->onClick.addListener([self] {
                    if (self) self->closeVideo();
                });
            }
    platform::engine::Ref<StandInAdNetworkController> self = this;
    session->start(connection.sessionTicket(), [self](bool rewarded) {
        if (self) self->finish(rewarded);
    });
}

void StandInAdNetworkController::update() {
    if (!session) return;
    // Unscaled time keeps the video running even when the game's time scale is zero.
    session->advance(time().unscaledDeltaTime());
    // Advancing may end the video, and the completion callback then clears the session through
    // finish, so it must be tested again before the countdown reads it.
    if (!session) return;
    if (screen)
        if (auto* countdown = screen->findChild("Panel/Countdown"))
            if (auto* text = countdown->getComponent<platform::ui::Text>()) {
                // Rounded up, so 4.2 seconds left show as 5, and 0 appears only when no time
                // remains.
                const int left = static_cast<int>(std::ceil(session->secondsLeft()));
                text->text = session->state() == RewardedVideoSession::State::Showing
                                 ? platform::engine::fromUtf8(std::to_string(left))
                                 : u"...";
            }
}

void StandInAdNetworkController::closeVideo() {
    if (!session) return;
    session->cancel();
    // Calling finish is harmless even if the cancellation has already reported the end, because
    // the second call finds no session and returns.
    finish(false);
}

void StandInAdNetworkController::finish(bool rewarded) {
    if (!session) return;
    // The session and screen are cleared before the report, so that the mediation could ask for
    // another video from within that call.
    session.reset();
    if (screen) screen->destroy();
    screen.reset();
    if (rewarded) AdMediationController::rewardedApproved();
    else AdMediationController::rewardedFailed();
}

void StandInAdNetworkController::onDestroy() {
    if (session) session->cancel();
    session.reset();
}

void StandInAdNetworkController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<StandInAdNetworkController>("StandInAdNetworkController")
        .extends<AdNetworkClass>()
        .field("videoScreen", &StandInAdNetworkController::videoScreen)
        .method("closeVideo", &StandInAdNetworkController::closeVideo);
}

}  // namespace tallowmir
