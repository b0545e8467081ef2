#pragma once

// The emote panel of the match scene: the player's four emotes, the opponent's, and the heroes' result
// animations, each with its hero's speech bubble while the animation runs.
//
// Scene-data fields: angryAnimationBubbleText, thinkingAnimationBubbleText, sadAnimationBubbleText,
// laughAnimationBubbleText (texts); sendEmoteButton (Button), sendEmotesHolder (the picker object);
// yourAnimatior, opponentAnimator (the heroes' Animators); yourSpeechBubble, opponentSpeechBubble (objects
// holding one Text). Bound in the layout: sendEmotesClicked, angryEmoteClicked, thinkingEmoteClicked,
// sadEmoteClicked, laughEmoteClicked.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
class GameObject;
}  // namespace platform::engine
namespace platform::ui {
class Button;
}
namespace platform::anim {
class Animator;
}

namespace tallowmir {

class EmoteSystemController : public platform::engine::Behaviour {
public:
    static constexpr const char* ANGRY_ANIMATION = "Angry";
    static constexpr const char* THINKING_ANIMATION = "Thinking";
    static constexpr const char* SAD_ANIMATION = "Sad";
    static constexpr const char* LAUGHING_ANIMATION = "Laugh";
    static constexpr const char* LOSING_ANIMATION = "Loose";
    static constexpr const char* WIN_ANIMATION = "Win";
    static constexpr const char* IDLE_CLIP = "Varnek_Idle";
    static constexpr int PLAYER_WON = 1;
    static constexpr int PLAYER_LOST = -1;
    static constexpr int DRAW = 0;

    static inline platform::engine::Ref<EmoteSystemController> instance;

    std::u16string angryAnimationBubbleText;
    std::u16string thinkingAnimationBubbleText;
    std::u16string sadAnimationBubbleText;
    std::u16string laughAnimationBubbleText;
    platform::engine::Ref<platform::ui::Button> sendEmoteButton;
    platform::engine::Ref<platform::engine::GameObject> sendEmotesHolder;
    platform::engine::Ref<platform::anim::Animator> yourAnimatior;
    platform::engine::Ref<platform::anim::Animator> opponentAnimator;
    platform::engine::Ref<platform::engine::GameObject> yourSpeechBubble;
    platform::engine::Ref<platform::engine::GameObject> opponentSpeechBubble;

    void awake() override;
    void onDestroy() override;

    // Online, invite and fake matches show the panel; the tutorial shows it without its send button; a
    // practice match hides it.
    void checkIfNeededToActivate();
    void sendEmotesClicked();
    void angryEmoteClicked() { emoteClicked(ANGRY_ANIMATION); }
    void thinkingEmoteClicked() { emoteClicked(THINKING_ANIMATION); }
    void sadEmoteClicked() { emoteClicked(SAD_ANIMATION); }
    void laughEmoteClicked() { emoteClicked(LAUGHING_ANIMATION); }
    void opponentSentEmoteMessage(const std::string& message, bool speechBubbleActive);
    // PLAYER_WON, PLAYER_LOST or DRAW: both heroes' result animations.
    void endOfGame(int state);
    // Plays on the local hero and, unless a fake match runs or isEnd, sends it to the opponent.
    void sendEmote(const std::string& message, bool isEnd);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void emoteClicked(const char* name);
    // The hero's own fields are read inside, so the routine's frame holds no handle of its own.
    platform::engine::Routine bubble(std::string name, bool bubbleAllowed, bool isLocal);
    bool heroIdle(bool isLocal) const;
    const std::u16string* bubbleText(const std::string& name) const;
};

}  // namespace tallowmir
