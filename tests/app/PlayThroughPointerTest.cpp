#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "match/GameplayController.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController.h"
#include "match/LetterController_3D.h"
#include "platform/input/InputSystem.h"
#include "app/AppGame.h"
#include "platform/sdl/PointerTranslator.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/SceneHarness.h"
#include "tests/sdl/RenderFixture.h"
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
    app::AppGame game{folder / "data"};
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

namespace {

// WCAG contrast of two colours (1 to 21).
double contrast(sdltest::Rgb a, sdltest::Rgb b) {
    auto luminance = [](sdltest::Rgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a window pixel square around a point shows: its commonest colour (the ground) and how many pixels
// are near `ink`.
struct Patch {
    sdltest::Rgb ground;
    int inkPixels = 0;
};

Patch patchAround(const sdltest::RenderFixture& picture, SDL_Point centre, int half, sdltest::Rgb ink) {
    std::map<std::tuple<int, int, int>, int> counts;
    Patch patch;
    for (int y = centre.y - half; y <= centre.y + half; ++y)
        for (int x = centre.x - half; x <= centre.x + half; ++x) {
            const sdltest::Rgb p = picture.pixel(x, y);
            ++counts[{p.r, p.g, p.b}];
            if (p.near(ink, 40)) ++patch.inkPixels;
        }
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    patch.ground = {std::get<0>(commonest->first), std::get<1>(commonest->first), std::get<2>(commonest->first)};
    return patch;
}

sdltest::Rgb rgbOf(platform::ui::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// Both kinds of confirmed letter, the player's own from the bar and the bot's from below the board, are
// drawn with their ink on a ground that reads clearly, as the screenshot shows them; so is the hint under a
// letter set but not yet confirmed.
TEST_F(PlayThroughPointer, ConfirmedLettersReadClearlyOnTheBoard) {
    ASSERT_TRUE(GameplayController::Instance);
    GameplayController& controller = *GameplayController::Instance;
    using State = GameplayController::GameState;
    controller.newGameState = State::LOCAL_PLAYER_CHOOSING_LETTER;
    harness.stepSeconds(3.6f);
    ASSERT_EQ(controller.currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
    const auto view = platform::sdl::SceneRenderer::viewOf(harness.engine(), platform::sdl::SdlApp::kGameScreen);
    auto windowPointOfWorld = [&](platform::engine::Vector3 world) {
        const auto onScreen = view.worldToScreenPoint(world);
        return windowPoint({onScreen.x, onScreen.y});
    };
    auto cellPoint = [&](int row, int column) {
        auto* cell = harness.find("BoardCanvas/Board/Grid_Cell_" + std::to_string(row) + "_" + std::to_string(column));
        EXPECT_TRUE(cell);
        return cell ? windowPointOfWorld(cell->transform().position()) : SDL_Point{};
    };
    auto doubleClick = [&](SDL_Point at) {
        send(SDL_MOUSEBUTTONDOWN, at.x, at.y);
        send(SDL_MOUSEBUTTONUP, at.x, at.y);
        harness.step(6);
        send(SDL_MOUSEBUTTONDOWN, at.x, at.y);
        send(SDL_MOUSEBUTTONUP, at.x, at.y);
        harness.stepSeconds(1);
    };
    auto dragTo = [&](SDL_Point from, SDL_Point to) {
        send(SDL_MOUSEBUTTONDOWN, from.x, from.y);
        for (int i = 1; i <= 10; ++i) send(SDL_MOUSEMOTION, from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
        send(SDL_MOUSEBUTTONUP, to.x, to.y);
        harness.step(3);
    };

    // The bar's first letter, straight up out of the bar and across to (2, 2).
    auto* bar = harness.engine().findObjectOfType<tallowmir::InGameBottomBarController>();
    ASSERT_TRUE(bar && !bar->letters.empty() && bar->letters[0]);
    const SDL_Point letter = windowPoint(platform::ui::RectTransform::of(bar->letters[0]->gameObject())->worldCenter());
    const SDL_Point own = cellPoint(2, 2);
    send(SDL_MOUSEBUTTONDOWN, letter.x, letter.y);
    for (int i = 1; i <= 6; ++i) send(SDL_MOUSEMOTION, letter.x, letter.y - 20 * i);
    for (int i = 1; i <= 10; ++i)
        send(SDL_MOUSEMOTION, letter.x + (own.x - letter.x) * i / 10, letter.y - 120 + (own.y - letter.y + 120) * i / 10);
    send(SDL_MOUSEBUTTONUP, own.x, own.y);
    harness.step(3);
    ASSERT_TRUE(controller.currentLockedLetterController_3D);
    tallowmir::LetterController_3D* ownTile = controller.currentLockedLetterController_3D.get();
    {
        // The hint under the set letter reads on whatever cell it lies over.
        ASSERT_TRUE(ownTile->tutorialAnimator && ownTile->tutorialAnimator->activeInHierarchy());
        const auto* hint = ownTile->tutorialAnimator->getComponent<platform::ui::TextMesh>();
        ASSERT_TRUE(hint);
        sdltest::RenderFixture picture(540, 960);
        picture.render(harness.engine(), folder / "set.png", 0.5f);
        const sdltest::Rgb ink = rgbOf(hint->color);
        const Patch patch = patchAround(picture, windowPointOfWorld(hint->gameObject().transform().position()), 8, ink);
        EXPECT_GE(contrast(patch.ground, ink), 4.5) << "hint ink " << ink.r << "," << ink.g << "," << ink.b << " on "
                                                    << patch.ground.r << "," << patch.ground.g << "," << patch.ground.b;
        EXPECT_GT(patch.inkPixels, 10) << "the hint is drawn";
    }
    doubleClick(own);
    ASSERT_EQ(controller.lettersCountOnBoard(), 1);

    // The bot places that letter, chooses one, and the player carries it next door, to (2, 3).
    for (int i = 0; i < 600 && controller.currentGameState != State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER; ++i)
        harness.step();
    ASSERT_EQ(controller.currentGameState, State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER);
    ASSERT_TRUE(controller.opponentLetterInstance);
    tallowmir::LetterController_3D* botTile = controller.opponentLetterInstance.get();
    harness.stepSeconds(1);  // past its reveal spin
    const SDL_Point bot = cellPoint(2, 3);
    dragTo(windowPointOfWorld(botTile->gameObject().transform().position()), bot);
    ASSERT_TRUE(controller.currentLockedLetterController_3D);
    doubleClick(bot);
    ASSERT_EQ(controller.lettersCountOnBoard(), 2);

    sdltest::RenderFixture picture(540, 960);
    picture.render(harness.engine(), folder / "board.png", 0.5f);
    struct Shown {
        const char* what;
        tallowmir::LetterController_3D* tile;
        SDL_Point at;
    };
    for (const Shown& s : {Shown{"own letter", ownTile, own}, Shown{"bot's letter", botTile, bot}}) {
        const sdltest::Rgb ink = rgbOf(s.tile->Text3D->color);
        // The middle of the cell, inside its square (148 of the game's pixels, 74 of the window's).
        const Patch patch = patchAround(picture, s.at, 30, ink);
        EXPECT_GE(contrast(patch.ground, ink), 4.5)
            << s.what << ": ink " << ink.r << "," << ink.g << "," << ink.b << " on " << patch.ground.r << ","
            << patch.ground.g << "," << patch.ground.b;
        EXPECT_GT(patch.inkPixels, 40) << s.what << ": the letter is drawn";
    }
    // The two letters stay in their own cells: the board's frame shows between them, as between empty cells.
    auto* frame = harness.find("BoardCanvas/Board/Frame");
    ASSERT_TRUE(frame && frame->getComponent<platform::ui::Image>());
    const sdltest::Rgb frameColour = rgbOf(frame->getComponent<platform::ui::Image>()->color);
    const int between = (own.x + bot.x) / 2;
    for (int y = own.y - 25; y <= own.y + 25; y += 5) {
        const sdltest::Rgb p = picture.pixel(between, y);
        EXPECT_TRUE(p.near(frameColour)) << "between the letters at " << between << "," << y << ": " << p.r << ","
                                         << p.g << "," << p.b;
    }
}

}  // namespace
