#include <gtest/gtest.h>

#include <SDL.h>

#include "match/GameplayController.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "platform/input/InputSystem.h"
#include "platform/sdl/AppGame.h"
#include "platform/sdl/PointerTranslator.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using tallowmir::GameplayController;

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// The shipped match scene in a 540 x 960 window, played with the mouse the way the app feeds it: the bar's
// letters are pulled up onto the board's world canvas through the camera, and a double click confirms.
class PlayThroughPointer : public testing::Test {
protected:
    void SetUp() override {
        harness.addAssetRoot(TALLOWMIR_ASSETS_DIR);
        game.attach(harness.engine(), harness.clockSource());
        platform::sdl::AppOptions options;
        options.scene = "InGame";
        options.botLevel = 0;
        options.timer = 0;
        options.practice = true;
        ASSERT_EQ(game.prepareStart(harness.engine(), options), "InGame");
        platform::ui::UiSystem::of(harness.engine())->setScreenSize(platform::sdl::SdlApp::kGameScreen);
        platform::ui::UiSystem::of(harness.engine())->setScreenToWorld(platform::sdl::SceneRenderer::screenToWorld(harness.engine()));
        translator.setView(platform::sdl::Viewport::fit(540, 960), 1, platform::sdl::SdlApp::kGameScreen);
        ASSERT_TRUE(harness.loadScene("InGame"));
        platform::sdl::SceneRenderer::fitCameras(harness.engine(), platform::sdl::SdlApp::kGameScreen);
    }
    void TearDown() override { game.detach(); }

    void send(Uint32 type, int x, int y) {
        translator.handle(mouse(type, x, y), platform::input::InputSystem::of(harness.engine()).pointer());
        harness.step();
    }

    // Where the window shows a point of the game's 1080 x 1920 screen (half size, y down).
    static SDL_Point windowPoint(platform::engine::Vector2 screen) {
        return {static_cast<int>(screen.x / 2), static_cast<int>(960 - screen.y / 2)};
    }

    tests::TempFolder folder;
    tests::SceneHarness harness;
    platform::sdl::AppGame game{folder / "data"};
    platform::sdl::PointerTranslator translator;
};

TEST_F(PlayThroughPointer, DragALetterOntoTheBoardAndDoubleClickToConfirmIt) {
    ASSERT_TRUE(GameplayController::Instance);
    GameplayController& controller = *GameplayController::Instance;
    controller.newGameState = GameplayController::GameState::LOCAL_PLAYER_CHOOSING_LETTER;
    harness.stepSeconds(3.6f);
    ASSERT_EQ(controller.currentGameState, GameplayController::GameState::LOCAL_PLAYER_CHOOSING_LETTER);

    // The first letter of the bar, and the middle cell of the board as the camera shows it.
    auto* bar = harness.engine().findObjectOfType<tallowmir::InGameBottomBarController>();
    ASSERT_TRUE(bar && !bar->letters.empty() && bar->letters[0]);
    const auto* letterRect = platform::ui::RectTransform::of(bar->letters[0]->gameObject());
    ASSERT_TRUE(letterRect);
    const SDL_Point letter = windowPoint(letterRect->worldCenter());
    auto* cellObject = harness.find("BoardCanvas/Board/Grid_Cell_2_2");
    ASSERT_TRUE(cellObject);
    const auto view = platform::sdl::SceneRenderer::viewOf(harness.engine(), platform::sdl::SdlApp::kGameScreen);
    const auto cellOnScreen = view.worldToScreenPoint(cellObject->transform().position());
    const SDL_Point cell = windowPoint({cellOnScreen.x, cellOnScreen.y});
    const int letterX = letter.x, letterY = letter.y, cellX = cell.x, cellY = cell.y;  // window points

    // Straight up out of the bar first, as a finger does (sideways movement in the bar scrolls it), then
    // across to the cell.
    send(SDL_MOUSEBUTTONDOWN, letterX, letterY);
    for (int i = 1; i <= 6; ++i) send(SDL_MOUSEMOTION, letterX, letterY - 20 * i);
    for (int i = 1; i <= 10; ++i)
        send(SDL_MOUSEMOTION, letterX + (cellX - letterX) * i / 10, letterY - 120 + (cellY - letterY + 120) * i / 10);
    ASSERT_TRUE(controller.instantiated3dLetterFromDrag) << "pulling the letter up made no tile";
    send(SDL_MOUSEBUTTONUP, cellX, cellY);
    harness.step(3);
    ASSERT_TRUE(controller.currentLockedLetterController_3D) << "the tile was not set on a cell";
    EXPECT_EQ(controller.currentLockedCharPos.position.x, 2);
    EXPECT_EQ(controller.currentLockedCharPos.position.y, 2);

    send(SDL_MOUSEBUTTONDOWN, cellX, cellY);
    send(SDL_MOUSEBUTTONUP, cellX, cellY);
    harness.step(6);
    send(SDL_MOUSEBUTTONDOWN, cellX, cellY);
    send(SDL_MOUSEBUTTONUP, cellX, cellY);
    harness.stepSeconds(2);
    EXPECT_EQ(controller.lettersCountOnBoard(), 1);
    EXPECT_EQ(controller.playerBoard()[2][2], u'a');
}

}  // namespace
