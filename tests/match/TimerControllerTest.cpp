/*
 * Plays short matches in a test scene and checks the turn countdown: its text, colour, fill and
 * warning cue, pausing, the duration for each kind of match, resync with the opponent and what
 * happens at zero. Each test builds its own MatchScene, loads it and then moves time on with
 * stepSeconds. The practice duration comes from the static GlobalVars::timerChosen, which is set
 * before load() because the loaded scene already shows it. Seconds are shown rounded up, so 9.5 s
 * left reads "00:10", and the expected texts below depend on that.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "match/GameplayController.h"
#include "match/TimerController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"
#include "tests/match/MatchPlay.h"

namespace tallowmir::matchtest {
namespace {

using platform::ui::Color;

TimerController& timerOf(MatchScene& s) { return *s.controller().timerController; }

Color timerColour(MatchScene& s) { return s.find("Canvas/Timer")->getComponent<platform::ui::Text>()->color; }

// Callers pass the bare cue name, since the "Audio/" prefix is added here. It counts plays rather
// than testing for one, so a cue that fired twice would give 2 and fail the checks for a single
// play.
int cuePlays(MatchScene& s, const std::string& cue) {
    const auto played = s.audio().played();
    return static_cast<int>(std::count(played.begin(), played.end(), "Audio/" + cue));
}

TEST(Countdown, ShowsSecondsColoursAndTheSevenSecondCueThroughTwoPauses) {
    GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_15);
    MatchScene s(MatchKind::Practice, 10);
    GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_15);
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.text("Canvas/Timer"), "00:15");
    s.startMatch();
    ASSERT_EQ(s.controller().currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
    TimerController& timer = timerOf(s);
    ASSERT_TRUE(timer.isTimerActive) << "the first letter of the match starts the player's countdown";

    // 15 - 5.5 leaves 9.5 s, shown as 10 and still white. One more second leaves 8.5 s, shown as
    // 09, and by then the colour has changed.
    s.stepSeconds(5.5f);
    EXPECT_EQ(s.text("Canvas/Timer"), "00:10");
    EXPECT_EQ(timerColour(s), Color::white());
    s.stepSeconds(1.0f);
    EXPECT_EQ(s.text("Canvas/Timer"), "00:09");
    EXPECT_NE(timerColour(s), Color::white()) << "yellow below 10";
    EXPECT_EQ(cuePlays(s, "timer7sec"), 0);
    // The fill is the share of time left, here 8.5 / 15 or about 0.57. The tolerance of 0.05 is
    // worth 0.75 s of a 15 s countdown. The other player's fill stays at 0 because it is not their
    // turn.
    const float fillBefore = s.find("Canvas/Player1Fill")->getComponent<platform::ui::Image>()->fillAmount();
    EXPECT_NEAR(fillBefore, 8.5f / 15, 0.05f);
    EXPECT_EQ(s.find("Canvas/Player2Fill")->getComponent<platform::ui::Image>()->fillAmount(), 0);

    // First pause, 20 s: the countdown stands still.
    timer.pauseTimer();
    s.stepSeconds(20);
    EXPECT_EQ(s.text("Canvas/Timer"), "00:09");
    timer.resumeTimer();
    // 8.5 s were left before the pause, so half a second after it 8.0 s remain. Had the 20 s pause
    // been counted, the time would already be up.
    s.stepSeconds(0.5f);
    EXPECT_EQ(s.text("Canvas/Timer"), "00:08");

    // Second pause, with a pause asked for again while paused: neither loses nor adds time.
    timer.pauseTimer();
    s.stepSeconds(3);
    // This pause falls 3 s into one that lasts 7 s in all. After the resume a single frame is
    // stepped, so the text must still read 08.
    timer.pauseTimer();
    s.stepSeconds(4);
    timer.resumeTimer();
    s.step();
    EXPECT_EQ(s.text("Canvas/Timer"), "00:08");
    // Just under 8 s were left, so this second takes the countdown below 7 and sets off the cue
    // that had not played at 8.5 s.
    s.stepSeconds(1.0f);
    EXPECT_EQ(s.text("Canvas/Timer"), "00:07");
    EXPECT_EQ(cuePlays(s, "timer7sec"), 1);
    const Color yellow = timerColour(s);
    s.stepSeconds(3);
    EXPECT_EQ(s.text("Canvas/Timer"), "00:04");
    EXPECT_NE(timerColour(s), yellow) << "red below 5";
    EXPECT_EQ(cuePlays(s, "timer7sec"), 1) << "the cue plays once";

    // At zero the time-out places a random own letter and the countdown stops.
    s.stepSeconds(4.2f);
    s.settle(30);
    EXPECT_EQ(s.controller().lettersCountOnBoard(), 1);
    EXPECT_EQ(s.controller().currentGameState, State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER);
    EXPECT_FALSE(timer.isplayer) << "the opponent's countdown has taken over";
    EXPECT_EQ(timerColour(s), Color::white());
}

TEST(Countdown, ThePracticeOptionSetsTheDuration) {
    struct Case {
        TimeChosen option;
        const char* shown;
    };
    for (const Case& k : {Case{TimeChosen::SEC_45, "00:45"}, Case{TimeChosen::SEC_30, "00:30"},
                          Case{TimeChosen::SEC_15, "00:15"}, Case{TimeChosen::INFINITE, "8"}}) {
        MatchScene s(MatchKind::Practice, 10);
        GlobalVars::timerChosen = static_cast<int>(k.option);
        ASSERT_TRUE(s.load());
        EXPECT_EQ(s.text("Canvas/Timer"), k.shown);
        s.startMatch();
        // 50 s outlasts even the longest option, 45 s. The 15 s option also ends with one letter,
        // not three, because after the first time-out the turn is the opponent's.
        s.stepSeconds(50);
        EXPECT_EQ(s.controller().lettersCountOnBoard(), k.option == TimeChosen::INFINITE ? 0 : 1)
            << "only a timed match times out";
    }
}

TEST(Countdown, OnlineInviteAndFakeMatchesAlwaysCountFortyFiveSeconds) {
    for (MatchKind kind : {MatchKind::Online, MatchKind::Invite, MatchKind::Fake}) {
        MatchScene s(kind, 10);
        // A choice of 15 s is planted here to show that a fake match ignores it and still starts
        // at 45.
        if (kind == MatchKind::Fake) GlobalVars::timerChosen = static_cast<int>(TimeChosen::SEC_15);
        ASSERT_TRUE(s.load());
        EXPECT_EQ(s.text("Canvas/Timer"), "00:45") << nameOf(kind);
    }
}

TEST(Countdown, OneCountdownCoversPlacingTheOpponentsLetterAndChoosingOne) {
    MatchScene s(MatchKind::Practice, 60);
    ASSERT_TRUE(s.load());
    s.startMatch();
    GameplayController& c = s.controller();
    c.opponentChosedLetter(u'C');
    ASSERT_TRUE(stepUntilState(s, State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER, 5));
    // These 10 s are spent on placing the opponent's letter. They come off the 30 s that also
    // cover choosing an own letter, which is why 20 are left after the placement.
    s.stepSeconds(10);
    s.confirmOpponentLetter(0, 0);
    ASSERT_EQ(c.currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
    EXPECT_TRUE(timerOf(s).isTimerActive);
    EXPECT_EQ(s.text("Canvas/Timer"), "00:20") << "the same countdown runs on";
    s.confirmOwnLetter(0, 1, u'A');
    EXPECT_FALSE(timerOf(s).isplayer) << "an own choice ends it; the opponent's starts in full";
    s.step();
    EXPECT_EQ(s.text("Canvas/Timer"), "00:30");
}

TEST(Countdown, ResyncAddsTheSignedDifference) {
    MatchScene s(MatchKind::Practice, 10);
    ASSERT_TRUE(s.load());
    s.startMatch();
    TimerController& timer = timerOf(s);
    s.stepSeconds(10.2f);
    ASSERT_EQ(timer.getTimeLeft(), 20);
    // 19.8 s are left, reported as 20. Receiving 15 applies a difference of -5, and receiving 25
    // afterwards applies +10, so the correction has to work in both directions.
    s.controller().timerRecieved(15);
    EXPECT_EQ(timer.getTimeLeft(), 15) << "the opponent has less time left: ours follows";
    s.controller().timerRecieved(25);
    EXPECT_EQ(timer.getTimeLeft(), 25);
}

TEST(Countdown, ComingBackFromTheBackgroundAfterItStoppedStartsNoTimeOut) {
    MatchScene s(MatchKind::Online, 10);
    ASSERT_TRUE(s.load());
    GameplayController& c = s.controller();
    c.isOpponentReady = true;
    s.startMatch();
    ASSERT_EQ(c.currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
    s.confirmOwnLetter(0, 0, u'C');
    // The opponent's countdown runs out and stops at "00:00" on this side.
    s.stepSeconds(46);
    ASSERT_FALSE(timerOf(s).isTimerActive);
    EXPECT_EQ(s.text("Canvas/Timer"), "00:00");
    // The 60 s spent in the background are longer than a whole 45 s countdown. If coming back
    // restarted the stopped timer or ran a time-out, the active flag or the letter count would
    // change.
    s.harness().engine().setApplicationPaused(true);
    s.stepSeconds(60);
    s.harness().engine().setApplicationPaused(false);
    s.stepSeconds(1);
    EXPECT_FALSE(timerOf(s).isTimerActive);
    EXPECT_EQ(c.lettersCountOnBoard(), 1);
}

}  // namespace
}  // namespace tallowmir::matchtest
