/*
 * Times frames of a match played to its middle, plain or with dressed heroes and an emote, and
 * times dressing the hero on its own. MidMatch does the untimed work: it loads the scene, then
 * steers the game controller through its states by making both players' moves. Each benchmark
 * builds its own MidMatch and skips itself when ready is false. The game's objects are reached
 * through static instances, so they are looked up after MidMatch has loaded the scene.
 */
#include <benchmark/benchmark.h>

#include "bench/match/HeadlessMatch.h"
#include "customisation/HeroVisualData.h"
#include "customisation/HeroVisualsController.h"
#include "match/EmoteSystemController.h"
#include "match/GameplayController.h"
#include "platform/anim/Animator.h"
#include "match/LetterController_3D.h"
#include "platform/engine/Engine.h"
#include "startup/GlobalVars.h"

namespace {

using namespace tallowmir;
using State = GameplayController::GameState;

// The shipped "InGame" scene, played headless to its middle: 12 confirmed letters, the opponent's letter
// shown and waiting to be placed.
class MidMatch {
public:
    MidMatch() {
        for (const char16_t* w : {u"cat", u"dog", u"sun"}) GlobalVars::DictionaryWords_3.add(w);
        ready = match.engine().loadSceneNow("InGame");
        if (!ready) return;
        for (int i = 0; i < 200; ++i) frame();
        // play runs first: it returns false when there is no controller, so the state is read only
        // after one was found.
        ready = play(12) && controller()->currentGameState == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER;
    }

    bool ready = false;

    void frame() { match.frame(); }
    platform::engine::Engine& engine() { return match.engine(); }

private:
    GameplayController* controller() const { return GameplayController::Instance.get(); }

    void confirm(int cell, char16_t letter, LetterController_3D* tile) {
        GameplayController& c = *controller();
        // The cell number is split for a board five wide: cell 7 becomes {1, 2}.
        c.setCurrentLockedCharPosAndLetter3DController(
            {static_cast<float>(cell / 5), static_cast<float>(cell % 5)}, letter, tile);
        c.placeLetterWithAnimation();
        // Locking can take several frames, so they are run here until the flag drops, 30 at most,
        // before play looks at the state again.
        for (int i = 0; i < 30 && c.isLockingLetter; ++i) frame();
    }

    // Makes one move or runs one frame per pass, chosen by the controller's state, until enough
    // letters are down and the opponent is to choose. With letters = 12 and 12 on the board, that
    // last choice is kLetters[12], a j. Gives false when the controller or a tile is missing, or
    // when 500 passes were not enough.
    bool play(int letters) {
        static const char16_t kLetters[] = u"catxzqjvxzzqjvxxzqjvvxzqj";
        for (int guard = 0; guard < 500; ++guard) {
            GameplayController* c = controller();
            if (!c) return false;
            const int cell = c->lettersCountOnBoard();
            if (cell >= letters && c->currentGameState == State::OPPONENT_PLAYER_CHOOSING_LETTER) {
                c->opponentChosedLetter(kLetters[cell]);
                for (int i = 0; i < 3; ++i) frame();
                return true;
            }
            // A requested state has not taken over yet, so a frame is run and the pass starts
            // afresh; otherwise a move would be made for the state being left.
            if (c->newGameState != c->currentGameState) {
                frame();
                continue;
            }
            switch (c->currentGameState) {
                case State::LOCAL_PLAYER_CHOOSING_LETTER: {
                    platform::engine::GameObject* tile =
                        match.engine().instantiate("Prefabs/InGame/Letter_3D", c->boardInGame.get());
                    if (!tile) return false;
                    tile->getComponent<LetterController_3D>()->setup_3D_letter(kLetters[cell]);
                    confirm(cell, kLetters[cell], tile->getComponent<LetterController_3D>());
                    break;
                }
                case State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER: c->opponentPlacedLocalLetter(); frame(); break;
                case State::OPPONENT_PLAYER_CHOOSING_LETTER: c->opponentChosedLetter(kLetters[cell]); frame(); break;
                case State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER:
                    confirm(cell, c->opponentLetterChosen, c->opponentLetterInstance.get());
                    break;
                default: frame(); break;
            }
        }
        return false;
    }

    bench::HeadlessMatch match;
};

void BM_MatchFrame(benchmark::State& state) {
    MidMatch match;
    if (!match.ready) {
        state.SkipWithError("the InGame scene did not load or play to its middle");
        return;
    }
    for (auto _ : state) match.frame();
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

// The same frame with both heroes dressed (a crown, a face, a coat and boots on the player's) and the
// opponent's hero playing an emote with its speech bubble, started again whenever it ends.
void BM_MatchFrameWithHeroesAndEmote(benchmark::State& state) {
    MidMatch match;
    HeroVisualData* heroes = HeroVisualData::Instance;
    HeroVisualsController* player = HeroVisualsController::ingamePlayerInstance.get();
    platform::engine::GameObject* panel = match.engine().find("Canvas/EmotePanel");
    if (!match.ready || !heroes || !player || !panel) {
        state.SkipWithError("the InGame scene did not load with its heroes and emote panel");
        return;
    }
    // The fixed indexes need a catalogue with at least two head and upper items and four faces and
    // bottoms.
    heroes->headAttachables[1].isAttached = heroes->faces[3].isAttached = heroes->upperClothes[1].isAttached = true;
    heroes->bottomClothes[3].isAttached = true;
    player->equip(false);
    panel->setActive(true);
    EmoteSystemController* emotes = EmoteSystemController::instance.get();
    platform::anim::Animator* opponent = emotes ? emotes->opponentAnimator.get() : nullptr;
    if (!emotes || !opponent) {
        state.SkipWithError("no emote panel or opponent animator");
        return;
    }
    for (auto _ : state) {
        // Both tests are needed: the idle clip with "Laugh" still set means an emote was asked for
        // but has not started, and sending again then would ask twice.
        if (opponent->currentStateName() == EmoteSystemController::IDLE_CLIP && !opponent->getBool("Laugh"))
            emotes->opponentSentEmoteMessage(EmoteSystemController::LAUGHING_ANIMATION, true);
        match.frame();
    }
}
BENCHMARK(BM_MatchFrameWithHeroesAndEmote)->Unit(benchmark::kMicrosecond);

// Dressing the player's hero from the catalogue: two head and bottom lists searched, face and body set.
void BM_HeroDress(benchmark::State& state) {
    MidMatch match;
    HeroVisualData* heroes = HeroVisualData::Instance;
    HeroVisualsController* player = HeroVisualsController::ingamePlayerInstance.get();
    if (!match.ready || !heroes || !player) {
        state.SkipWithError("the InGame scene did not load with its hero");
        return;
    }
    int k = 0;
    // In each list the one item at k modulo that list's size is attached: at k = 5, item 2 of a
    // list of 3 and item 1 of a list of 4. Setting these flags is part of the timed work.
    for (auto _ : state) {
        // A different outfit each time, so no dressing repeats the last one.
        for (auto* list : {&heroes->headAttachables, &heroes->faces, &heroes->upperClothes, &heroes->bottomClothes})
            for (size_t i = 0; i < list->size(); ++i) (*list)[i].isAttached = i == static_cast<size_t>(k) % list->size();
        player->equip(false);
        ++k;
    }
}
BENCHMARK(BM_HeroDress)->Unit(benchmark::kMicrosecond);

}  // namespace
