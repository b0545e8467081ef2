/*
 * Plays an emote on one of two heroes, with a speech bubble that lasts as long as the hero's
 * animation. A button goes through emoteClicked() and sendEmote(), which can also pass the emote
 * to the opponent; a received one enters at opponentSentEmoteMessage(). Both paths set an Animator
 * flag and start bubble(), which clears the flag and waits for the hero to return to idle. The
 * emote's name serves as Animator parameter, message and key to the bubble text, so it must be the
 * same in those places.
 */
#include "match/EmoteSystemController.h"

#include "match/GameplayController.h"
#include "online/InGameMultiplayerEventHandler.h"
#include "online/MultiplayerGameController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::anim::Animator;
using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Routine;

void EmoteSystemController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<EmoteSystemController>("EmoteSystemController")
        .field("angryAnimationBubbleText", &EmoteSystemController::angryAnimationBubbleText)
        .field("thinkingAnimationBubbleText", &EmoteSystemController::thinkingAnimationBubbleText)
        .field("sadAnimationBubbleText", &EmoteSystemController::sadAnimationBubbleText)
        .field("laughAnimationBubbleText", &EmoteSystemController::laughAnimationBubbleText)
        .field("sendEmoteButton", &EmoteSystemController::sendEmoteButton)
        .field("sendEmotesHolder", &EmoteSystemController::sendEmotesHolder)
        .field("yourAnimatior", &EmoteSystemController::yourAnimatior)
        .field("opponentAnimator", &EmoteSystemController::opponentAnimator)
        .field("yourSpeechBubble", &EmoteSystemController::yourSpeechBubble)
        .field("opponentSpeechBubble", &EmoteSystemController::opponentSpeechBubble)
        .method("sendEmotesClicked", &EmoteSystemController::sendEmotesClicked)
        .method("angryEmoteClicked", &EmoteSystemController::angryEmoteClicked)
        .method("thinkingEmoteClicked", &EmoteSystemController::thinkingEmoteClicked)
        .method("sadEmoteClicked", &EmoteSystemController::sadEmoteClicked)
        .method("laughEmoteClicked", &EmoteSystemController::laughEmoteClicked);
}

void EmoteSystemController::awake() {
    // The newest panel takes over and destroys the earlier one; the check in onDestroy() keeps a
    // late destruction of the old panel from clearing the new handle.
    if (instance && instance.get() != this) instance->gameObject().destroy();
    instance = this;
}

void EmoteSystemController::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void EmoteSystemController::checkIfNeededToActivate() {
    const GameplayController* match = GameplayController::Instance.get();
    // Both flags are needed: GameplayController::setUp() clears the global one as soon as it has
    // taken over the tutorial.
    const bool tutorial = (match && match->isTutorial) || GlobalVars::startTutorial;
    const bool shown = (match && match->isMP) || MultiplayerGameController::isFakeStarting || tutorial;
    gameObject().setActive(shown);
    if (shown && sendEmoteButton) sendEmoteButton->gameObject().setActive(!tutorial);
}

void EmoteSystemController::sendEmotesClicked() {
    if (sendEmotesHolder) sendEmotesHolder->setActive(!sendEmotesHolder->activeSelf());
}

void EmoteSystemController::emoteClicked(const char* name) {
    sendEmote(name, false);
    if (sendEmoteButton) {
        sendEmoteButton->gameObject().setActive(true);
        // Blocks a second emote until bubble() finds the hero idle again and re-enables the
        // button.
        sendEmoteButton->interactable = false;
    }
    if (sendEmotesHolder) sendEmotesHolder->setActive(false);
}

void EmoteSystemController::sendEmote(const std::string& message, bool isEnd) {
    // Without a match or an event handler nothing is sent, but the emote still plays locally.
    if (!MultiplayerGameController::isFakeStarting && !isEnd)
        if (GameplayController* match = GameplayController::Instance.get())
            if (InGameMultiplayerEventHandler* events = match->mpGameControllerInstance.get())
                events->raiseSendEmoteMessageEvent(platform::engine::fromUtf8(message));
    if (yourAnimatior) yourAnimatior->setBool(message, true);
    startRoutine(bubble(message, true, true));
}

void EmoteSystemController::opponentSentEmoteMessage(const std::string& message, bool speechBubbleActive) {
    if (opponentAnimator) opponentAnimator->setBool(message, true);
    startRoutine(bubble(message, speechBubbleActive, false));
}

// Null for a name without a text, such as the result animations; bubble() then shows nothing but
// still goes through its waits.
const std::u16string* EmoteSystemController::bubbleText(const std::string& name) const {
    if (name == ANGRY_ANIMATION) return &angryAnimationBubbleText;
    if (name == THINKING_ANIMATION) return &thinkingAnimationBubbleText;
    if (name == SAD_ANIMATION) return &sadAnimationBubbleText;
    if (name == LAUGHING_ANIMATION) return &laughAnimationBubbleText;
    return nullptr;
}

bool EmoteSystemController::heroIdle(bool isLocal) const {
    Animator* animator = (isLocal ? yourAnimatior : opponentAnimator).get();
    // A missing Animator counts as idle, otherwise the wait loop in bubble() would not end.
    return !animator || animator->currentClipName() == IDLE_CLIP;
}

Routine EmoteSystemController::bubble(std::string name, bool bubbleAllowed, bool isLocal) {
    // Gives the Animator time to see the flag before it is cleared below. The flag so works as a
    // one-time trigger, and the emote does not start again when it ends.
    co_await waitSeconds(0.1f);
    GameObject* speechBubble = (isLocal ? yourSpeechBubble : opponentSpeechBubble).get();
    if (const std::u16string* text = bubbleText(name); text && speechBubble) {
        if (auto* label = speechBubble->getComponentInChildren<platform::ui::Text>(true)) label->text = *text;
        // "Thinking" is also the tutorial opponent's silent pondering.
        if (name != THINKING_ANIMATION || bubbleAllowed) speechBubble->setActive(true);
    }
    if (Animator* animator = (isLocal ? yourAnimatior : opponentAnimator).get(); animator && animator->hasParameter(name))
        animator->setBool(name, false);
    // First waits for the hero to leave the idle clip. Without this step the loop below could find
    // the hero still idle before the emote has begun and hide the bubble at once.
    co_await waitWhile([this, isLocal] {
        Animator* animator = (isLocal ? yourAnimatior : opponentAnimator).get();
        return animator && animator->currentClipName() == IDLE_CLIP;
    });
    while (!heroIdle(isLocal)) co_await waitSeconds(0.5f);
    if (GameObject* shown = (isLocal ? yourSpeechBubble : opponentSpeechBubble).get()) shown->setActive(false);
    // The end of an opponent's emote must not re-enable the button while the local hero may still
    // be playing.
    if (isLocal && sendEmoteButton) sendEmoteButton->interactable = true;
}

// A draw gives both heroes the angry animation, and an unknown state changes nothing. No bubble()
// is started here, so the flags stay set and the result animation is not taken back as an emote
// is.
void EmoteSystemController::endOfGame(int state) {
    auto set = [](const Ref<Animator>& animator, const char* name) {
        if (animator) animator->setBool(name, true);
    };
    switch (state) {
        case PLAYER_WON:
            set(yourAnimatior, WIN_ANIMATION);
            set(opponentAnimator, LOSING_ANIMATION);
            break;
        case PLAYER_LOST:
            set(yourAnimatior, LOSING_ANIMATION);
            set(opponentAnimator, WIN_ANIMATION);
            break;
        case DRAW:
            set(yourAnimatior, ANGRY_ANIMATION);
            set(opponentAnimator, ANGRY_ANIMATION);
            break;
        default: break;
    }
}

}  // namespace tallowmir
