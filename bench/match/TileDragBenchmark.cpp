/*
 * Times match frames while a tile is being dragged. DraggedTile loads the scene, lets it run, then
 * presses the pointer on a tile and draws it to a first cell; the timed loop moves it between that
 * cell and a second one. Input goes through the engine's own pointer source, so a frame must
 * follow each pointer change for the game to act on it.
 */
#include <benchmark/benchmark.h>

#include "bench/match/HeadlessMatch.h"
#include "match/GameplayController.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace tallowmir;
using platform::engine::Vector2;
using State = GameplayController::GameState;

// The shipped "InGame" scene with a finger holding a tile over the board: each frame moves the tile, which
// sphere-casts and pushes the cells under it on every physics step.
class DraggedTile {
public:
    DraggedTile() {
        if (!match.engine().loadSceneNow("InGame")) return;
        for (int i = 0; i < 240; ++i) frame();
        ready = pickUpATile();
    }

    bool ready = false;

    void frame() { match.frame(); }

    // Back and forth between two cells of the board, a little further each frame.
    void moveAndFrame() {
        // step runs round 0 to 59 and t is a triangle wave over it: step 15 gives 0.5, step 30
        // gives 1, step 45 gives 0.5 again and step 0 gives 0, so the tile turns without a jump.
        step = (step + 1) % 60;
        const float t = static_cast<float>(step < 30 ? step : 60 - step) / 30.0f;
        pointer().moveTo(Vector2::lerp(from, to, t));
        frame();
    }

private:
    platform::input::PointerSource& pointer() { return platform::input::InputSystem::of(match.engine()).pointer(); }

    Vector2 cellPoint(int row, int column) const {
        GameplayController* c = GameplayController::Instance.get();
        const auto* cell = c->boardInGame->findChild("Grid_Cell_" + std::to_string(row) + "_" + std::to_string(column));
        const auto p = cell->transform().position();
        return {p.x, p.y};
    }

    bool pickUpATile() {
        GameplayController* c = GameplayController::Instance.get();
        if (!c) return false;
        from = cellPoint(1, 1);
        to = cellPoint(3, 3);
        Vector2 start;
        // Where the finger goes down depends on whose letter is to be placed: the first letter of
        // the bar, or the opponent's tile already in the scene. In other states there is nothing
        // to pick up.
        if (c->currentGameState == State::LOCAL_PLAYER_CHOOSING_LETTER) {
            const auto* letter = c->letterBarController->letters.front().get();
            start = platform::ui::RectTransform::of(letter->gameObject())->worldCenter();
        } else if (c->currentGameState == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER && c->opponentLetterInstance) {
            const auto p = c->opponentLetterInstance->gameObject().transform().position();
            start = {p.x, p.y};
        } else {
            return false;
        }
        pointer().press(start);
        frame();
        // Twenty small moves with a frame after each, ending exactly on from, which is where
        // moveAndFrame starts.
        for (int i = 1; i <= 20; ++i) {
            pointer().moveTo(Vector2::lerp(start, from, static_cast<float>(i) / 20.0f));
            frame();
        }
        return c->instantiated3dLetterFromDrag || c->currentGameState == State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER;
    }

    bench::HeadlessMatch match;
    Vector2 from;
    Vector2 to;
    int step = 0;
};

void BM_MatchFrameWithDraggedTile(benchmark::State& state) {
    DraggedTile scene;
    if (!scene.ready) {
        state.SkipWithError("the InGame scene did not load or no tile could be picked up");
        return;
    }
    for (auto _ : state) scene.moveAndFrame();
}
BENCHMARK(BM_MatchFrameWithDraggedTile)->Unit(benchmark::kMicrosecond);

}  // namespace
