/*
 * Follows a letter tile through its life by simulated touch: pulled out of the bar, dragged, set
 * on a cell, then confirmed by a double tap, sent back or taken by a time-out. Apart from the
 * cell-name check, the tests build an InGameScene, call start(), move the finger and read the
 * outcome from the controller, the bar and the board. Table tests build a new scene per case so
 * that no board or timer state carries over. A set letter is only held in the controller's
 * currentLocked fields; it counts on the board after confirmation, which takes time to run.
 */
#include "match/LetterController_3D.h"

#include <gtest/gtest.h>

#include "frontend/AudioManager.h"
#include "match/InGameBottomBarController.h"
#include "match/LetterController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/TextMesh.h"
#include "platform/physics/OrthographicCamera.h"
#include "platform/ui/UiSystem.h"
#include "startup/GlobalVars.h"
#include "tests/match/InGameScene.h"

namespace tallowmir {
namespace {

using platform::engine::Vector2;
using scenetest::InGameScene;
using State = GameplayController::GameState;

// A point well above the bar and off the board.
constexpr Vector2 kAboveTheBoard{540, 1750};

// The cases sit on both sides of the threshold of 85: 80 leaves the letter in the bar, 95 brings
// out a tile. Letter and tile are checked as opposites, so the letter is never visible twice or
// missing from both places.
TEST(LetterController_3D, PullingALetterUpByHalfItsHeightMakesATile) {
    struct Case {
        float up;
        bool tile;
    };
    // The bar letters are 170 high: half of it is the threshold.
    const Case cases[] = {{60, false}, {80, false}, {95, true}, {400, true}};
    for (const auto& c : cases) {
        InGameScene s;
        s.start();
        const Vector2 from = s.pointOfBarLetter(u'D');
        // The pull is split into six moves, 95 becoming steps of about 16, so the threshold has to
        // work on the total distance from the press and not on a single step.
        s.pullLetterTo(u'D', from + Vector2{0, c.up}, 6);
        EXPECT_EQ(s.tileOut() != nullptr, c.tile) << "moved up by " << c.up;
        EXPECT_EQ(s.barLetter(u'D')->letterObject->activeSelf(), !c.tile) << "the letter leaves the bar with its tile";
        if (c.tile) {
            EXPECT_EQ(s.controller().instantiated3dLetterFromDrag.get(), s.tileOut());
        }
        s.finger().release();
    }
}

TEST(LetterController_3D, ADraggedTileFollowsTheFingerAtDragDepth) {
    InGameScene s;
    s.start();
    const Vector2 from = s.pointOfBarLetter(u'E');
    const Vector2 target = s.pointOfCell(1, 3);
    // Two legs: straight up to the row's height, which brings the tile out, then sideways to the
    // cell. The second leg checks that an existing tile keeps following.
    s.pullLetterTo(u'E', {from.x, target.y});
    for (int i = 1; i <= 6; ++i) s.finger().moveTo(Vector2::lerp({from.x, target.y}, target, i / 6.0f));
    LetterController_3D* tile = s.tileOut();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->gameObject().parent() == s.controller().boardInGame.get()) << "the tile lives under the board";
    const auto world = tile->gameObject().transform().position();
    EXPECT_NEAR(world.x, target.x, 2);
    EXPECT_NEAR(world.y, target.y, 2);
    // Depth and scale are compared exactly because they are assigned constants, while x and y get
    // a tolerance of 2 for the conversion from finger to world.
    EXPECT_EQ(tile->gameObject().transform().localPosition().z, InGameBottomBarController::zDragHeight);
    EXPECT_EQ(tile->gameObject().transform().localScale().x, InGameBottomBarController::DEFAULT_SCALE);
    s.finger().release();
}

// With a factor of 2, a 540 by 960 window stands for 1080 by 1920 reference units. A drag that
// mixes up the two units would land on another cell or off the board.
TEST(LetterController_3D, ATileFollowsTheFingerInAWindowHalfTheReferenceSize) {
    InGameScene s;
    auto& engine = s.harness().engine();
    GlobalVars::UIScale_factor_width = 2;  // reference units per screen pixel
    GlobalVars::UIScale_factor_height = 2;
    auto* ui = platform::ui::UiSystem::of(engine);
    ui->setScreenSize({540, 960});
    // The camera is looked up on each call instead of being captured, because this is installed
    // before the scene, and with it the scene's camera, is loaded.
    ui->setScreenToWorld([&engine](Vector2 p) {
        const auto w = platform::physics::OrthographicCamera::main(engine)->screenToWorldPoint({p.x, p.y, 0});
        return Vector2{w.x, w.y};
    });
    s.start();
    platform::physics::OrthographicCamera::main(engine)->screenSize = {540, 960};
    const Vector2 from = s.pointOfBarLetter(u'A');  // the bar is on the screen: already in pixels
    // Halving turns reference units into pixels: a cell at (540, 960) would be touched at (270,
    // 480). The bar point needs no such step, so the two helpers' results can't be mixed without
    // care.
    const Vector2 cell = s.pointOfCell(2, 2) * 0.5f;  // the board is in the world: reference units
    s.finger().press(from);
    for (int i = 1; i <= 12; ++i) s.finger().moveTo(Vector2::lerp(from, cell, i / 12.0f));
    s.finger().release();
    s.step(2);
    GameplayController& c = s.controller();
    ASSERT_TRUE(c.currentLockedLetterController_3D);
    EXPECT_EQ(c.currentLockedCharPos.position, (GridPosition{2, 2}));
}

TEST(LetterController_3D, DropOnAFreeCellSetsTheLetterThere) {
    InGameScene s;
    s.start();
    // The offset of (30, -25) is what proves the snap. A tile that merely stayed under the finger
    // would miss the centre by far more than the 0.01 allowed below.
    s.dropLetterAt(u'C', s.pointOfCell(3, 1) + Vector2{30, -25});  // off the cell's centre, still on it
    GameplayController& c = s.controller();
    ASSERT_TRUE(c.currentLockedLetterController_3D);
    LetterController_3D& tile = *c.currentLockedLetterController_3D;
    EXPECT_EQ(c.currentLockedCharPos.position, (GridPosition{3, 1}));
    EXPECT_EQ(c.currentLockedCharPos.character, u'C');
    const auto world = tile.gameObject().transform().position();
    const Vector2 cell = s.pointOfCell(3, 1);
    EXPECT_NEAR(world.x, cell.x, 0.01) << "snapped onto the cell";
    EXPECT_NEAR(world.y, cell.y, 0.01);
    // Setting the tile changes its depth and scale from the drag values to the lock values, and
    // clears the flag that lets it push cells.
    EXPECT_EQ(tile.gameObject().transform().localPosition().z, InGameBottomBarController::zLockHeight);
    EXPECT_EQ(tile.gameObject().transform().localScale().x, LetterController_3D::kSetScale);
    EXPECT_FALSE(tile.sphereCastAllFlag) << "a set tile stops pushing cells";
    EXPECT_EQ(c.lettersCountOnBoard(), 0) << "set, not yet confirmed";
    EXPECT_TRUE(tile.tutorialAnimator->activeSelf()) << "the confirmation hint shows";
}

TEST(LetterController_3D, DropOffTheBoardOrOnATakenCellSendsTheLetterBack) {
    struct Case {
        const char* where;
        bool onTakenCell;
    };
    for (const Case c : {Case{"above the board", false}, Case{"a taken cell", true}}) {
        InGameScene s;
        s.start();
        GameplayController& controller = s.controller();
        // The taken cell is made by really placing A there and waiting for the animation. That
        // would pass the turn on, so the state is put back and the bar shown again before B can be
        // pulled.
        if (c.onTakenCell) {
            s.dropLetterAt(u'A', s.pointOfCell(2, 2));
            ASSERT_TRUE(controller.currentLockedLetterController_3D);
            controller.placeLetterWithAnimation();
            s.stepSeconds(1);
            ASSERT_EQ(controller.lettersCountOnBoard(), 1);
            controller.newGameState = State::LOCAL_PLAYER_CHOOSING_LETTER;  // keep the player choosing
            controller.letterBarController->showLetterBar();
            s.step(2);
        }
        // Counted after the set-up, so A's confirmed tile is part of the baseline and only a
        // leftover tile of B would change the number.
        const int tilesBefore = s.tilesOnBoard();
        s.dropLetterAt(u'B', c.onTakenCell ? s.pointOfCell(2, 2) : kAboveTheBoard);
        s.step();
        EXPECT_EQ(s.tilesOnBoard(), tilesBefore) << c.where << ": the tile is gone";
        EXPECT_FALSE(controller.currentLockedLetterController_3D) << c.where;
        EXPECT_TRUE(s.barLetter(u'B')->letterObject->activeSelf()) << c.where << ": the letter is back in the bar";
        EXPECT_FALSE(s.bar().activeLetterController) << c.where;
        EXPECT_EQ(controller.lettersCountOnBoard(), c.onTakenCell ? 1 : 0) << c.where;
    }
}

// Pulled out of the bar on a slant, the tile is under the finger from its first step to the cell it lands
// in: the sideways way the finger went before the tile appeared is not lost.
TEST(LetterController_3D, APulledTileStaysUnderTheFingerAndLandsInTheCellUnderIt) {
    struct Case {
        char16_t letter;
        GridPosition to;
        bool taken;
    };
    const Case cases[] = {{u'A', {4, 4}, true}, {u'A', {4, 4}, false}, {u'A', {0, 4}, false},
                          {u'F', {4, 0}, false}, {u'F', {0, 0}, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(k.letter)) + " to " + std::to_string(int(k.to.x)) + "," +
                     std::to_string(int(k.to.y)) + (k.taken ? " taken" : ""));
        InGameScene s;
        s.start();
        GameplayController& c = s.controller();
        if (k.taken) {
            // Fills the cell through the board alone, without a tile, so the later refusal can
            // only come from the board's contents.
            ASSERT_TRUE(c.placeLetterOnBoard(CharPos(u'z', k.to), true));
        }
        const Vector2 from = s.pointOfBarLetter(k.letter);
        const Vector2 to = s.pointOfCell(static_cast<int>(k.to.x), static_cast<int>(k.to.y));
        s.finger().press(from);
        for (int i = 1; i <= 12; ++i) {
            const Vector2 at = Vector2::lerp(from, to, i / 12.0f);
            s.finger().moveTo(at);
            // During the first steps the finger is still below the pull threshold and there is no
            // tile to compare. The assertion after the loop makes sure one did appear, so the
            // checks can't be skipped for the whole drag.
            if (LetterController_3D* tile = s.tileOut()) {
                const auto world = tile->gameObject().transform().position();
                EXPECT_NEAR(world.x, at.x, 2) << "step " << i;
                EXPECT_NEAR(world.y, at.y, 2) << "step " << i;
            }
        }
        ASSERT_NE(s.tileOut(), nullptr);
        s.finger().release();
        s.step();
        if (k.taken) {
            EXPECT_FALSE(c.currentLockedLetterController_3D) << "a taken cell refuses the tile";
            EXPECT_TRUE(s.barLetter(k.letter)->letterObject->activeSelf());
        } else {
            ASSERT_TRUE(c.currentLockedLetterController_3D);
            EXPECT_EQ(c.currentLockedCharPos.position, k.to);
        }
    }
}

TEST(LetterController_3D, PullingASecondLetterTakesBackTheFirstTile) {
    InGameScene s;
    s.start();
    // A is set but not confirmed. Pulling G must undo that completely: A visible in the bar again,
    // nothing set in the controller, and one tile left on the board.
    s.dropLetterAt(u'A', s.pointOfCell(0, 0));
    ASSERT_TRUE(s.controller().currentLockedLetterController_3D);
    s.pullLetterTo(u'G', s.pointOfCell(4, 4));
    s.step();
    EXPECT_TRUE(s.barLetter(u'A')->letterObject->activeSelf()) << "A is back in the bar";
    EXPECT_FALSE(s.controller().currentLockedLetterController_3D) << "nothing is left set on (0, 0)";
    EXPECT_EQ(s.tilesOnBoard(), 1) << "only G's tile";
    s.finger().release();
}

// Picked up again, the tile moves the whole way the finger does, however few frames the move takes.
TEST(LetterController_3D, DraggingASetTileAgainUnsetsItAndSetsItWhereTheFingerLifts) {
    struct Case {
        GridPosition to;
        int frames;
    };
    // The frame counts go down to 1, where the finger jumps from (0, 0) to (4, 4) in a single
    // move. A tile that lost its first movement would not reach the cell in that case.
    for (const Case k : {Case{{1, 1}, 6}, Case{{2, 0}, 2}, Case{{0, 3}, 3}, Case{{4, 4}, 1}}) {
        InGameScene s;
        s.start();
        GameplayController& c = s.controller();
        s.dropLetterAt(u'A', s.pointOfCell(0, 0));
        ASSERT_TRUE(c.currentLockedLetterController_3D);
        const Vector2 from = s.pointOfCell(0, 0);
        const Vector2 to = s.pointOfCell(static_cast<int>(k.to.x), static_cast<int>(k.to.y));
        s.finger().press(from);
        for (int i = 1; i <= k.frames; ++i) {
            s.finger().moveTo(Vector2::lerp(from, to, static_cast<float>(i) / static_cast<float>(k.frames)));
            // Checked after every move, including the first: the old cell must be released as soon
            // as the drag begins, not when the finger lifts.
            EXPECT_FALSE(c.currentLockedLetterController_3D) << "lifted off (0, 0), nothing is set";
        }
        s.finger().release();
        ASSERT_TRUE(c.currentLockedLetterController_3D) << k.to.x << "," << k.to.y;
        EXPECT_EQ(c.currentLockedCharPos.position, k.to) << "in " << k.frames << " frames";
    }
}

// Two taps on the set tile, `gaps` seconds apart.
void tapTile(InGameScene& s, const std::vector<float>& gaps) {
    // Makes one tap more than there are gaps, so {0.9, 0.5} means three taps. Callers must have
    // set their letter on cell (2, 3), since the taps go there.
    const Vector2 tile = s.pointOfCell(2, 3);
    s.finger().tapAt(tile);
    for (float gap : gaps) {
        s.stepSeconds(gap);
        s.finger().tapAt(tile);
    }
}

TEST(LetterController_3D, ADoubleTapWithinTheGapConfirmsTheSetLetter) {
    struct Case {
        std::vector<float> gaps;
        bool confirmed;
    };
    // The limit lies between 0.7 and 0.9 seconds. With {0.9, 0.5} the second tap comes too late
    // but counts as a new first one, so the third confirms; with {0.9, 0.9} each tap is too late
    // for the one before.
    const Case cases[] = {
        {{0.3f}, true},
        {{0.7f}, true},
        {{0.9f}, false},
        {{0.9f, 0.5f}, true},  // a slow second tap starts again; a quick third one confirms
        {{0.9f, 0.9f}, false},
    };
    for (const auto& c : cases) {
        InGameScene s;
        s.start();
        s.dropLetterAt(u'C', s.pointOfCell(2, 3));
        ASSERT_TRUE(s.controller().currentLockedLetterController_3D);
        tapTile(s, c.gaps);
        // Gives a confirmation time to finish its animation, so a count of 0 means that none was
        // started and not that it is still running.
        s.stepSeconds(1);
        std::string gaps;
        for (float g : c.gaps) gaps += std::to_string(g) + " ";
        EXPECT_EQ(s.controller().lettersCountOnBoard(), c.confirmed ? 1 : 0) << "gaps " << gaps;
    }
}

TEST(LetterController_3D, AConfirmedTileLocksUnderItsCellAndTheTurnMovesOn) {
    InGameScene s;
    s.start();
    GameplayController& c = s.controller();
    s.dropLetterAt(u'C', s.pointOfCell(2, 3));
    // The pointer is kept from before the confirmation so the same tile can be inspected once it
    // has moved under its cell.
    LetterController_3D* tile = c.currentLockedLetterController_3D.get();
    ASSERT_NE(tile, nullptr);
    tapTile(s, {0.2f});
    // Confirming has two stages. Right after the second tap the match is only locking and the bar
    // is locked; 0.6 seconds later the letter is on the board, stored in lower case, so C is read
    // back as 'c'.
    EXPECT_TRUE(c.isLockingLetter) << "the placing animation runs";
    EXPECT_TRUE(s.bar().isLocked());
    s.stepSeconds(0.6f);
    EXPECT_EQ(c.playerBoard()[2][3], u'c');
    EXPECT_EQ(tile->gameObject().parent()->name(), "Grid_Cell_2_3");
    EXPECT_TRUE(s.barLetter(u'C')->letterObject->activeSelf()) << "C can be chosen again";
    EXPECT_FALSE(s.find(InGameScene::cellPath(2, 3))->activeSelf()) << "the cell's spring is off under a letter";
    EXPECT_EQ(s.played(AudioManager::LETTER_CONFIRMED), 1);
    EXPECT_NE(c.currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
}

// A confirmation the board refuses (its cell was taken meanwhile) leaves no tile behind, in the scene or in
// the match's list of locked tiles.
TEST(LetterController_3D, ARefusedConfirmationKeepsNoTile) {
    InGameScene s;
    s.start();
    GameplayController& c = s.controller();
    s.dropLetterAt(u'C', s.pointOfCell(2, 3));
    ASSERT_TRUE(c.currentLockedLetterController_3D);
    // The cell is filled behind the back of the tile already set on it. Confirming then starts as
    // usual and meets the refusal when the letter is to be put on the board.
    ASSERT_TRUE(c.placeLetterOnBoard(CharPos(u'z', {2, 3}), true));
    c.placeLetterWithAnimation();
    s.stepSeconds(1.5f);
    EXPECT_TRUE(s.harness().log().contains("confirmed letter refused"));
    EXPECT_TRUE(c.locked_3D_letters.empty());
    // Zero is right although the board holds 'z': that letter was written to the board directly
    // and has no tile of its own.
    EXPECT_EQ(s.tilesOnBoard(), 0);
    EXPECT_EQ(c.playerBoard()[2][3], u'z');
}

TEST(LetterController_3D, ADragThatEndsOnTheTileIsNoTap) {
    InGameScene s;
    s.start();
    s.dropLetterAt(u'C', s.pointOfCell(2, 3));
    const Vector2 tile = s.pointOfCell(2, 3);
    // This counts as a first tap. If the drag's release 0.2 seconds later were taken for a tap
    // too, it would complete a double tap and the count below would be 1.
    s.finger().tapAt(tile);
    s.stepSeconds(0.2f);
    // Out and back onto the same cell: the tile is set again there, and no second tap is counted.
    s.finger().dragAlong({tile, tile + Vector2{60, 0}, tile}, 4);
    s.stepSeconds(1);
    EXPECT_EQ(s.controller().lettersCountOnBoard(), 0);
    ASSERT_TRUE(s.controller().currentLockedLetterController_3D);
    EXPECT_EQ(s.controller().currentLockedCharPos.position, (GridPosition{2, 3}));
}

TEST(LetterController_3D, TheOpponentsLetterReturnsToItsPlaceWhenDroppedOffTheBoard) {
    // A roll of 80 is not below 50, so the opponent chooses first and the player starts by placing
    // the opponent's letter.
    InGameScene s(/*firstChooserRoll=*/80);
    s.start();
    GameplayController& c = s.controller();
    // The bot chose; its letter waits above the board at the larger scale.
    for (int i = 0; i < 60 && c.currentGameState != State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER; ++i) s.step();
    ASSERT_EQ(c.currentGameState, State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER);
    LetterController_3D* tile = c.opponentLetterInstance.get();
    ASSERT_NE(tile, nullptr);
    s.stepSeconds(1);  // past its reveal spin
    // The resting place is recorded after the spin. An opponent's letter has no slot in the bar to
    // go back to, so a failed drop must restore exactly this position and the larger scale.
    const auto rest = tile->gameObject().transform().localPosition();
    EXPECT_EQ(tile->gameObject().transform().localScale().x, InGameBottomBarController::SPAWN_SCALE);

    const auto at = tile->gameObject().transform().position();
    s.finger().dragAlong({{at.x, at.y}, {at.x, 120}}, 8);  // down over the letter bar
    EXPECT_EQ(tile->gameObject().transform().localPosition(), rest);
    EXPECT_EQ(tile->gameObject().transform().localScale().x, InGameBottomBarController::SPAWN_SCALE);
    EXPECT_FALSE(c.currentLockedLetterController_3D);

    // A second drag from the same point shows that the returned letter can still be picked up and
    // set, and that it keeps the character the opponent chose.
    s.finger().dragAlong({{at.x, at.y}, s.pointOfCell(4, 0)}, 10);
    ASSERT_TRUE(c.currentLockedLetterController_3D);
    EXPECT_EQ(c.currentLockedCharPos.position, (GridPosition{4, 0}));
    EXPECT_EQ(c.currentLockedCharPos.character, c.opponentLetterChosen);
}

// Where the tile's letter is drawn.
Vector2 letterShownAt(const LetterController_3D& tile) {
    // Uses the position of the drawn text, not of the tile's root, because the two may differ and
    // a player aims at what is visible.
    const auto p = tile.Text3D->gameObject().transform().position();
    return {p.x, p.y};
}

// The finger takes the opponent's letter where it is shown (or by a corner), carries it over a cell and lets
// go, then double-taps the letter where it shows: it lands on the cell under the finger and is confirmed
// there, for a slow or a quick swipe. Taken by a corner, the tile comes under the finger.
TEST(LetterController_3D, TheOpponentsLetterLandsWhereItIsCarriedAndIsConfirmedWhereItShows) {
    struct Case {
        int row;
        int column;
        int frames;
        Vector2 grip;  // from the letter's centre
    };
    // Five cases hold the letter at its centre, with 1 to 10 frames for the swipe. The last two
    // hold it near a corner, such as (110, 110) from the centre, and take 30 or 40 frames.
    const Case cases[] = {
        {0, 1, 6, {}}, {0, 4, 3, {}}, {2, 2, 10, {}}, {4, 0, 2, {}}, {1, 3, 1, {}}, {0, 1, 40, {110, 110}},
        {3, 4, 30, {-120, 100}},
    };
    for (const Case& k : cases) {
        InGameScene s(/*firstChooserRoll=*/80);
        s.start();
        GameplayController& c = s.controller();
        for (int i = 0; i < 60 && c.currentGameState != State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER; ++i) s.step();
        ASSERT_TRUE(c.opponentLetterInstance);
        LetterController_3D& tile = *c.opponentLetterInstance;
        s.stepSeconds(1);  // past its reveal spin
        const Vector2 cell = s.pointOfCell(k.row, k.column);
        const std::string where = std::to_string(k.row) + "," + std::to_string(k.column) + " in " +
                                  std::to_string(k.frames) + " frames, held at " + std::to_string(static_cast<int>(k.grip.x)) +
                                  "," + std::to_string(static_cast<int>(k.grip.y));

        s.finger().dragAlong({letterShownAt(tile) + k.grip, cell}, k.frames);
        ASSERT_TRUE(c.currentLockedLetterController_3D) << where;
        EXPECT_EQ(c.currentLockedCharPos.position, (GridPosition{static_cast<float>(k.row), static_cast<float>(k.column)}))
            << where;
        // If a corner grip of (110, 110) were kept as an offset, the letter would show about 156
        // units from the cell's centre. A distance below 1 means the grip is gone and the letter
        // is centred.
        EXPECT_LT((letterShownAt(tile) - cell).length(), 1) << where << ": shown on the cell it is set on";

        const Vector2 shown = letterShownAt(tile);
        // The taps go to where the letter is drawn after the drop, so the confirmation also proves
        // that the touchable area lies under the visible letter.
        s.finger().tapAt(shown);
        s.stepSeconds(0.3f);
        s.finger().tapAt(shown);
        s.stepSeconds(1);
        EXPECT_EQ(c.lettersCountOnBoard(), 1) << where;
        EXPECT_EQ(c.playerBoard()[static_cast<size_t>(k.row)][static_cast<size_t>(k.column)],
                  platform::engine::toLowerChar(c.opponentLetterChosen))
            << where;
        EXPECT_EQ(c.currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER) << where;
    }
}

TEST(LetterController_3D, ADraggedTilePushesTheCellUnderItAndItsSoundPlaysOncePerPush) {
    InGameScene s;
    s.start();
    // Reads the depth of the cell's sinking child, not of the cell itself. It grows as the cell is
    // pushed down and returns towards 0 when the tile moves away.
    auto depth = [&](int r, int col) { return s.find(InGameScene::cellPath(r, col))->transform().localPosition().z; };
    s.pullLetterTo(u'F', s.pointOfCell(1, 1));
    // The finger rests here for a second, so a sound triggered per frame instead of per push would
    // be counted many times.
    s.stepSeconds(1);
    EXPECT_GT(depth(1, 1), 100) << "pushed down past the sound threshold";
    EXPECT_LT(std::abs(depth(1, 2)), 1) << "the neighbour stays";
    EXPECT_EQ(s.played(AudioManager::GRID_CELL_DOWN), 1) << "once while it stays down";

    s.finger().moveTo(s.pointOfCell(3, 3));
    // The longer wait covers both effects: the spring lifting (1, 1) back above the threshold and
    // the tile pushing (3, 3) down. Without that return, the third push would make no new sound.
    s.stepSeconds(1.5f);
    EXPECT_LT(depth(1, 1), 100) << "the spring brought it back";
    EXPECT_EQ(s.played(AudioManager::GRID_CELL_DOWN), 2) << "the next cell sounds too";
    s.finger().moveTo(s.pointOfCell(1, 1));
    s.stepSeconds(1);
    EXPECT_EQ(s.played(AudioManager::GRID_CELL_DOWN), 3) << "and the first again on its next push";
    s.finger().release();
}

TEST(LetterController_3D, AJumpRestartedBeforeItCameDownStillEndsDown) {
    InGameScene s;
    s.start();
    s.dropLetterAt(u'A', s.pointOfCell(0, 0));
    LetterController_3D* tile = s.controller().currentLockedLetterController_3D.get();
    ASSERT_NE(tile, nullptr);
    auto* face = tile->gameObject().findChild("Face");
    // Two jumps overlap: up, up, down, down. The first down belongs to the interrupted jump and
    // must leave isGoingUp set; the second ends the jump. Lowering on the first would cut the
    // restarted jump short, and skipping both would leave the face in the air.
    tile->up();
    s.stepSeconds(0.3f);
    EXPECT_GT(face->transform().localPosition().y, 0.1f) << "up";
    tile->up();  // again before its down
    tile->down();  // the interrupted jump's down is skipped
    s.stepSeconds(0.1f);
    EXPECT_TRUE(tile->animator->getBool("isGoingUp"));
    tile->down();
    s.stepSeconds(1);
    EXPECT_NEAR(face->transform().localPosition().y, 0, 1e-4) << "down at the end";
    EXPECT_FALSE(tile->isAnimationReset);
}

TEST(LetterController_3D, ATimeOutTakesTheDraggedTileAndTheFingerPullsNoOtherUntilLifted) {
    InGameScene s;
    // Set after construction, which resets the timer to 30 seconds, and before start(), so the
    // match begins with the short one.
    GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_15);
    s.start();
    GameplayController& c = s.controller();
    const Vector2 from = s.pointOfBarLetter(u'D');
    s.pullLetterTo(u'D', s.pointOfCell(0, 4));
    ASSERT_NE(s.tileOut(), nullptr);
    // Half a second more than the turn allows, with the finger still pressed all the while.
    s.stepSeconds(15.5f);
    EXPECT_EQ(s.tileOut(), nullptr) << "the time-out took the tile";
    EXPECT_TRUE(s.barLetter(u'D')->letterObject->activeSelf());
    EXPECT_TRUE(s.barLetter(u'D')->isPunished);
    int placedD = 0;
    // The letter may go to any free cell, so the whole board is searched for the lower-case 'd'
    // and exactly one is expected.
    for (const auto& row : c.playerBoard())
        for (char16_t cell : row) placedD += cell == u'd';
    EXPECT_EQ(placedD, 1) << "its letter went to a free cell";

    // The same finger goes on moving: nothing new comes out of the bar until it is lifted.
    s.finger().moveTo(from + Vector2{0, 300});
    // Both moves are far beyond the 85 units that normally bring out a tile, so the punished flag
    // is what holds the letter back. Lifting the finger clears it.
    s.finger().moveTo(from + Vector2{0, 400});
    EXPECT_EQ(s.tileOut(), nullptr);
    s.finger().release();
    EXPECT_FALSE(s.barLetter(u'D')->isPunished);
}

TEST(LetterController_3D, TheOpponentsLetterSpinsOnceWhileThePlaceholderSpinsOnAndTakesNoTouch) {
    InGameScene s(/*firstChooserRoll=*/80);
    s.start();
    GameplayController& c = s.controller();
    // Waits for the letter itself and not for a game state, because the spin is timed from its
    // appearance.
    for (int i = 0; i < 60 && !c.opponentLetterInstance; ++i) s.step();
    LetterController_3D* letter = c.opponentLetterInstance.get();
    ASSERT_NE(letter, nullptr);
    s.stepSeconds(0.8f);
    const auto rest = letter->gameObject().transform().localRotation();
    EXPECT_NEAR(platform::engine::Quaternion::angle(rest, platform::engine::Quaternion::identity()), 0, 0.01)
        << "the reveal spin ends facing the player";
    EXPECT_FALSE(letter->spinningLetters.front()->gameObject().activeSelf()) << "only the real letter is left";

    // Called directly to get a placeholder at a known moment, without playing on to the opponent's
    // next turn.
    c.waitingForOpponentLetterSpawn();
    LetterController_3D* placeholder = c.spinningLetter.get();
    ASSERT_NE(placeholder, nullptr);
    const auto before = placeholder->gameObject().transform().localRotation();
    // Longer than the 0.8 seconds after which the real letter had come to rest, so a placeholder
    // with the same one-time spin would already have stopped.
    s.stepSeconds(1.3f);
    EXPECT_GT(platform::engine::Quaternion::angle(before, placeholder->gameObject().transform().localRotation()), 1)
        << "still turning";
    const auto at = placeholder->gameObject().transform().localPosition();
    // The handlers are called directly with empty event data, so the tile itself has to ignore
    // them; a finger that simply missed it would prove nothing.
    placeholder->onLetter_3D_drag(platform::ui::PointerEventData{});
    placeholder->onLetter_3D_pointerUp(platform::ui::PointerEventData{});
    EXPECT_EQ(placeholder->gameObject().transform().localPosition(), at) << "not interactive";
    EXPECT_FALSE(c.currentLockedLetterController_3D);
}

// A name that does not give two numbers yields (-1, -1), which lies outside the board and so can't
// be mistaken for a cell. The bad cases cover a different name, missing numbers and letters in
// their place.
TEST(LetterController_3D, CellNamesReadAsRowAndColumn) {
    struct Case {
        const char* name;
        GridPosition cell;
    };
    const Case cases[] = {
        {"Grid_Cell_0_0", {0, 0}},
        {"Grid_Cell_3_4", {3, 4}},
        {"Grid_Cell_4_2", {4, 2}},
        {"SinkingElement", {-1, -1}},
        {"Grid_Cell_", {-1, -1}},
        {"Grid_Cell_x_y", {-1, -1}},
    };
    for (const auto& c : cases) EXPECT_EQ(LetterController_3D::parseCellNameToV2(c.name), c.cell) << c.name;
}

}  // namespace
}  // namespace tallowmir
