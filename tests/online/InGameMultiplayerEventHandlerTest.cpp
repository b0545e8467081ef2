/*
 * Runs the in-match event handler inside a loaded match scene over a fake relay, with the test
 * playing the opponent. OnlineMatch loads the scene, scripts the opponent's announcement and
 * starts the match, in that order. From there a test scripts an event under an actor number, steps
 * the scene and reads the result from the controller's state, the handler's chronology and sync
 * flag, and the relay's sent events. Each side numbers its own moves from 1, and the
 * resynchronisation tests compare those sent and received counts.
 */
#include "online/InGameMultiplayerEventHandler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "match/GameplayController.h"
#include "online/EventHistory.h"
#include "startup/PublicCloudDataJsonFormat.h"
#include "tests/match/MatchPlay.h"
#include "tests/match/MatchSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace tallowmir::matchtest {
namespace {

using platform::services::RealtimeValue;
using State = GameplayController::GameState;
using Handler = InGameMultiplayerEventHandler;

// Actor number of the other player. The malformed-event cases use 1 for the player itself and 7
// for somebody who is neither of the two.
constexpr int kOpponent = 2;

// Event contents are arrays read by position, so the order of the values matters as much as their
// types.
RealtimeValue items(std::vector<RealtimeValue> values) { return RealtimeValue::ofArray(std::move(values)); }
RealtimeValue text(const char16_t* t) { return RealtimeValue::ofText(t); }
RealtimeValue integer(int v) { return RealtimeValue::ofInt(v); }

// The three positions are the id, the outfit and the interface items. A test that needs a bad
// announcement builds its own array instead of changing this one.
RealtimeValue announcement() { return items({text(u"id-rival"), text(u"hat;face;top;shoes"), text(u"grid;font;table")}); }

// An online match whose opponent has announced itself; roll 90 lets the opponent choose first.
struct OnlineMatch {
    // The scene has to be loaded before the announcement is scripted, because an event sent before
    // the match listens is lost. A roll of 10 instead of 90 gives the player the first choice.
    // EXPECT is used since ASSERT cannot return from a constructor, so a failed load is reported
    // and the lines after it still run.
    explicit OnlineMatch(int firstChooserRoll = 90) : s(MatchKind::Online, firstChooserRoll) {
        EXPECT_TRUE(s.load());
        opponentSends(Handler::opponentHasLoadedEvenet, announcement());
        s.startMatch();
    }
    // Scripts the event and steps once. Tests that look at the match's reaction, such as a changed
    // game state, add a further step of their own.
    void opponentSends(uint8_t code, RealtimeValue content, int actor = kOpponent) {
        s.relay().scriptEvent(code, std::move(content), actor);
        s.step();
    }
    // Dereferences the controller's pointer without a check, so it needs a loaded match.
    Handler& handler() { return *s.controller().mpGameControllerInstance; }
    // The events sent since the last look, as code and items.
    std::vector<platform::services::RelayFake::SentEvent> sentSince(size_t from) {
        // The list is read by reference but the tail is returned as a copy, so a result stays
        // valid while later events are sent.
        const auto& all = s.relay().sentEvents();
        // The start is clamped to the size: a mark of 5 with 3 events sent gives an empty result
        // instead of an iterator past the end.
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
    MatchScene s;
};

// The announcement was already delivered by the OnlineMatch constructor, so the test only reads
// what the handler kept from each position.
TEST(InGameEvents, AnnouncementReadiesTheOpponentAndKeepsItsIdAndOutfit) {
    OnlineMatch m;
    GameplayController& c = m.s.controller();
    EXPECT_TRUE(c.isOpponentReady);
    EXPECT_EQ(m.handler().opponentPlayFabID, u"id-rival");
    EXPECT_EQ(m.handler().opponentItemsEquipped, u"hat;face;top;shoes");
    EXPECT_EQ(m.handler().opponentUiItemsEquiped, u"grid;font;table");
    // Taking the front of the list proves the order: the match's own announcement goes out before
    // anything else it sends, with the same three positions as the opponent's.
    const auto& first = m.s.relay().sentEvents().front();
    EXPECT_EQ(first.code, Handler::opponentHasLoadedEvenet) << "the match announces itself first";
    ASSERT_NE(first.content.asArray(), nullptr);
    EXPECT_EQ(first.content.asArray()->size(), 3u);
}

// The relay keeps no event for a match that loads later: the opponent that loads second never heard the
// first announcement, so the first one heard back is answered once, and only once.
TEST(InGameEvents, AnAnnouncementSentBeforeTheOpponentListenedGoesOutAgainWhenTheirsArrives) {
    // Uses the bare scene because OnlineMatch would already have delivered the opponent's first
    // announcement, which is the one under test.
    MatchScene s(MatchKind::Online, 90);
    ASSERT_TRUE(s.load());
    ASSERT_EQ(s.countSent(Handler::opponentHasLoadedEvenet), 1);
    s.relay().scriptEvent(Handler::opponentHasLoadedEvenet, announcement(), kOpponent);
    s.step();
    EXPECT_TRUE(s.controller().isOpponentReady);
    // One announcement from loading plus one answer makes 2. The second arrival below has to leave
    // the count there, or two clients would answer each other without end.
    EXPECT_EQ(s.countSent(Handler::opponentHasLoadedEvenet), 2);
    s.relay().scriptEvent(Handler::opponentHasLoadedEvenet, announcement(), kOpponent);
    s.step();
    EXPECT_EQ(s.countSent(Handler::opponentHasLoadedEvenet), 2) << "an answer to the answer would never end";
}

// The id travels from the announcement through the handler into the back-end request, and the
// answer comes back as the pop-up.
TEST(InGameEvents, TappingTheOpponentsNameShowsTheirPublicStatistics) {
    OnlineMatch m;
    PublicCloudDataJsonFormat stats;
    stats.gamesPlayed = 12;
    stats.gamesWon = 7;
    // The statistics are stored as JSON text inside the JSON answer, so they are encoded twice.
    // The answer is set up before the request that needs it.
    m.s.services().answerBackend("GetUserData", {{"Data", {{"publicStats", {{"Value", stats.toJson()}, {"Permission", "Public"}}}}}});
    m.handler().showOpponentData();
    m.s.step(3);
    ASSERT_NE(m.s.find("PlayerStatsPopUp"), nullptr);
    bool askedForTheOpponent = false;
    // Searches the requests instead of checking one position, so a request for another player's
    // data does not disturb the test. The default given to value() keeps a body without the id
    // from throwing.
    for (const auto& body : m.s.services().sentBackendBodies("GetUserData"))
        if (body.value("PlayFabId", "") == "id-rival") askedForTheOpponent = true;
    EXPECT_TRUE(askedForTheOpponent) << "the id from the opponent's announcement";
}

// The flag is written from the receiver's point of view. With a roll of 10 the host chooses first,
// so its own value is true and false is sent; sending it unchanged would have both sides choosing.
TEST(InGameEvents, HostSendsTheNegationOfItsOwnFirstTurn) {
    OnlineMatch localFirst(10);
    // Without this flag the test would pass when no turn event was sent at all, since the loop
    // would then check nothing.
    bool sawTurn = false;
    for (const auto& e : localFirst.s.relay().sentEvents())
        if (e.code == Handler::turnChosenEvent) {
            sawTurn = true;
            EXPECT_EQ(e.content, items({RealtimeValue::ofBool(false)})) << "the opponent does not choose first";
        }
    EXPECT_TRUE(sawTurn);
    EXPECT_EQ(localFirst.s.controller().currentGameState, State::LOCAL_PLAYER_CHOOSING_LETTER);
}

// Follows one letter through the match: 'd' arrives as move 1, the controller holds 'D', and the
// chronology keeps 'd' as it was received.
TEST(InGameEvents, OpponentsMovesReachTheMatchInUpperCaseAndAreRecorded) {
    OnlineMatch m;
    GameplayController& c = m.s.controller();
    ASSERT_EQ(c.currentGameState, State::OPPONENT_PLAYER_CHOOSING_LETTER);
    m.opponentSends(Handler::opponentHasPlacedOwnLetterEvent, items({text(u"d"), integer(1)}));
    m.s.step();
    EXPECT_EQ(c.opponentLetterChosen, u'D');
    EXPECT_EQ(c.currentGameState, State::LOCAL_PLAYER_PLACING_OPPONENT_LETTER);
    const auto& history = m.handler().localEventChronology.eventChrono;
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].getCharSent(), u'd') << "recorded as received";
    EXPECT_FALSE(history[0]._isLocal);

    // The size is noted before the placement so that the event it causes can be told from those
    // sent earlier.
    const size_t before = m.s.relay().sentEvents().size();
    m.s.confirmOpponentLetter(0, 0);
    const auto sent = m.sentSince(before);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().code, Handler::opponentPlacedLocalLetterEvent);
    // The number is 1 although the opponent's letter was also move 1, because the two sides count
    // separately. The chronology mixes both sides and therefore holds 2.
    EXPECT_EQ(sent.back().content, items({integer(1)})) << "the player's first move";
    EXPECT_EQ(m.handler().localEventChronology.getEventsLenght(), 2);
}

// The cases share one match on purpose: a bad event that changed anything would also upset the
// checks of the cases after it.
TEST(InGameEvents, HostileOrMalformedEventsAreDroppedWithALogLine) {
    OnlineMatch m;
    GameplayController& c = m.s.controller();
    // In this state a good letter would be accepted, so a refusal below comes from the content or
    // the sender and not from the turn.
    ASSERT_EQ(c.currentGameState, State::OPPONENT_PLAYER_CHOOSING_LETTER);
    struct Case {
        const char* what;
        uint8_t code;
        RealtimeValue content;
        // Cases that leave the actor out come from the opponent, so they are refused for their
        // content alone.
        int actor = kOpponent;
    };
    // Several cases are nearly right. The row with a Cyrillic letter has the proper five
    // characters, and the single text holds 25 characters but is not a list of rows. The last two
    // carry a well-formed letter and differ from a good move only in the actor.
    const Case cases[] = {
        {"letter without content", Handler::opponentHasPlacedOwnLetterEvent, RealtimeValue{}},
        {"empty letter", Handler::opponentHasPlacedOwnLetterEvent, items({text(u""), integer(1)})},
        {"letter as a number", Handler::opponentHasPlacedOwnLetterEvent, items({integer(4), integer(1)})},
        {"letter outside the alphabet", Handler::opponentHasPlacedOwnLetterEvent, items({text(u"ж"), integer(1)})},
        {"digit as a letter", Handler::opponentHasPlacedOwnLetterEvent, items({text(u"7"), integer(1)})},
        {"letter without its move number", Handler::opponentHasPlacedOwnLetterEvent, items({text(u"d")})},
        {"move number as text", Handler::opponentPlacedLocalLetterEvent, items({text(u"1")})},
        {"four rows", Handler::opponentBoardSentEvent, items({RealtimeValue::ofTexts({u"abcde", u"abcde", u"abcde", u"abcde"})})},
        {"short row", Handler::opponentBoardSentEvent,
         items({RealtimeValue::ofTexts({u"abcde", u"abcd", u"abcde", u"abcde", u"abcde"})})},
        {"foreign letters in a row", Handler::opponentBoardSentEvent,
         items({RealtimeValue::ofTexts({u"abcde", u"abвde", u"abcde", u"abcde", u"abcde"})})},
        {"rows as one text", Handler::opponentBoardSentEvent, items({text(u"abcdeabcdeabcdeabcdeabcde")})},
        {"turn as a number", Handler::turnChosenEvent, items({integer(1)})},
        {"timer without seconds", Handler::timerSentEvent, items({})},
        {"sync sub-code as text", Handler::syncEvent, items({text(u"0"), integer(0), integer(30)})},
        {"a letter from a stranger", Handler::opponentHasPlacedOwnLetterEvent, items({text(u"d"), integer(1)}), 7},
        {"a letter from the player itself", Handler::opponentHasPlacedOwnLetterEvent, items({text(u"d"), integer(1)}), 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new capture for each case keeps the warning of an earlier case from satisfying this
        // one.
        tests::LogCapture log;
        m.opponentSends(k.code, k.content, k.actor);
        m.s.step();
        // to_string widens the uint8_t to int, so the code appears as a decimal number in the
        // expected text and not as a character.
        EXPECT_TRUE(log.contains(platform::engine::LogLevel::Warning, "dropped event " + std::to_string(k.code)));
        EXPECT_EQ(c.opponentLetterChosen, 0);
        EXPECT_EQ(c.currentGameState, State::OPPONENT_PLAYER_CHOOSING_LETTER);
        EXPECT_FALSE(c.isOpponentBoardRecieved);
        EXPECT_EQ(m.handler().localEventChronology.getEventsLenght(), 0);
        EXPECT_FALSE(m.handler().isSyncing);
    }
    // The number is 1 again: the refused letters that carried a 1 did not use it up. Otherwise
    // this move would be dropped as a duplicate.
    m.opponentSends(Handler::opponentHasPlacedOwnLetterEvent, items({text(u"d"), integer(1)}));
    m.s.step();
    EXPECT_EQ(c.opponentLetterChosen, u'D') << "a well-formed move still goes through after them";
}

TEST(InGameEvents, AnnouncementWithMissingItemsLeavesTheOpponentUnready) {
    // The contents are no array at all, one item where three are needed, an empty id, and a number
    // in place of the id.
    for (const RealtimeValue& bad : {RealtimeValue{}, items({text(u"id-rival")}),
                                     items({text(u""), text(u"a"), text(u"b")}),
                                     items({integer(5), text(u"a"), text(u"b")})}) {
        // A new scene for each content, because readiness gained in one round would hide a failure
        // in the next.
        MatchScene s(MatchKind::Online, 90);
        ASSERT_TRUE(s.load());
        tests::LogCapture log;
        s.relay().scriptEvent(Handler::opponentHasLoadedEvenet, bad, kOpponent);
        s.step(2);
        EXPECT_FALSE(s.controller().isOpponentReady);
        EXPECT_TRUE(log.contains("dropped event 0"));
    }
}

// Three events arrive but only two moves exist. 'q' as move 2 is held back, 'd' as move 1 is
// applied and releases it, and the second 'd' is recognised as a duplicate.
TEST(InGameEvents, MovesArrivingOutOfOrderOrTwiceAreAppliedOnceInTheSendersOrder) {
    OnlineMatch m;
    GameplayController& c = m.s.controller();
    // Move 1 was lost on its first way; move 2 comes first and waits for it.
    m.opponentSends(Handler::opponentHasPlacedOwnLetterEvent, items({text(u"q"), integer(2)}));
    m.s.step();
    EXPECT_EQ(c.opponentLetterChosen, 0) << "not applied before the missing move";
    m.opponentSends(Handler::opponentHasPlacedOwnLetterEvent, items({text(u"d"), integer(1)}));
    m.opponentSends(Handler::opponentHasPlacedOwnLetterEvent, items({text(u"d"), integer(1)}));  // replayed again
    m.s.step();
    // The released 'q' reaches the chronology but does not replace the letter the player is now
    // placing.
    EXPECT_EQ(c.opponentLetterChosen, u'D');
    const auto& history = m.handler().localEventChronology.eventChrono;
    ASSERT_EQ(history.size(), 2u) << "each move recorded once";
    EXPECT_EQ(history[0].getCharSent(), u'd');
    EXPECT_EQ(history[1].getCharSent(), u'q');
    EXPECT_EQ(m.handler().moves().receivedCount(), 2);
}

// The player has sent 1 move and received 0 throughout. The sides agree when the opponent's sent
// count is 0 and its received count is 1; a difference in either is answered with true.
TEST(InGameEvents, ChronologyCheckAnswersWhetherEitherSideMissedMoves) {
    OnlineMatch m(10);
    struct Case {
        const char* what;
        int theirSent, theirReceived;
        RealtimeValue answer;
    };
    m.s.confirmOwnLetter(0, 0, u'A');  // the player's move 1
    // The two unequal cases expect the same answer, so the answer tells that something is missing
    // but not on which side.
    const Case cases[] = {
        {"both in step", 0, 1, items({RealtimeValue::ofBool(false)})},
        {"they lack the player's move", 0, 0, items({RealtimeValue::ofBool(true), integer(1)})},
        {"the player lacks theirs", 1, 1, items({RealtimeValue::ofBool(true), integer(1)})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m.opponentSends(Handler::chronicSyncEvent, items({integer(1), integer(k.theirSent), integer(k.theirReceived)}));
        const auto& last = m.s.relay().sentEvents().back();
        EXPECT_EQ(last.code, Handler::chronicSyncEventAnswer);
        EXPECT_EQ(last.content, k.answer);
    }
}

// Plays a whole exchange opened by this client: the answer true starts it, the opponent reports
// its counts, the missing moves go out again and the done code closes it.
TEST(InGameEvents, ResyncResendsOnlyThePlayersOwnMovesAndEndsTheExchange) {
    OnlineMatch m(10);
    GameplayController& c = m.s.controller();
    m.s.confirmOwnLetter(0, 0, u'A');  // own move 1: event 2 "A"
    ASSERT_EQ(c.currentGameState, State::OPPONENT_PLAYER_PLACING_LOCAL_LETTER);
    m.opponentSends(Handler::opponentPlacedLocalLetterEvent, items({integer(1)}));  // their move 1
    m.s.step(2);

    // The opponent's check found a difference: this client opens the exchange.
    size_t mark = m.s.relay().sentEvents().size();
    // True means the counts differ, which makes this client send the initial sync event and set
    // isSyncing. The same answer again has to be ignored while that flag is set.
    m.opponentSends(Handler::chronicSyncEventAnswer, items({RealtimeValue::ofBool(true), integer(1)}));
    auto sent = m.sentSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, Handler::syncEvent);
    EXPECT_EQ((*sent[0].content.asArray())[0], RealtimeValue::ofByte(Handler::syncEventInitial));
    EXPECT_TRUE(m.handler().isSyncing);
    m.opponentSends(Handler::chronicSyncEventAnswer, items({RealtimeValue::ofBool(true), integer(1)}));
    EXPECT_EQ(m.sentSince(mark).size(), 1u) << "no second exchange while one is open";

    // The opponent says it has none of the player's moves.
    mark = m.s.relay().sentEvents().size();
    // The last item is how many of the player's moves the opponent has. With 0, the moves from
    // number 1 on are resent; the opponent's own placement is in the chronology too but stays out.
    m.opponentSends(Handler::syncEvent, items({RealtimeValue::ofByte(Handler::syncEventAnswer), integer(1), integer(0)}));
    sent = m.sentSince(mark);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].code, Handler::opponentHasPlacedOwnLetterEvent);
    EXPECT_EQ(sent[0].content, items({text(u"A"), integer(1)})) << "the player's own letter, with its number";
    // The done code follows the resent moves, so the opponent has them before it treats the
    // exchange as closed.
    EXPECT_EQ(sent[1].content, items({RealtimeValue::ofByte(Handler::syncEventDone)}));
    EXPECT_FALSE(m.handler().isSyncing);
    EXPECT_EQ(m.handler().localEventChronology.getEventsLenght(), 2) << "resent moves are not recorded again";
}

// The same exchange seen from the answering side. The player again has sent 1 move and received
// none, and the opponent opens with its own counts.
TEST(InGameEvents, AnsweringAResyncReplaysWhatTheOpponentLacksAndResumes) {
    OnlineMatch m(10);
    m.s.confirmOwnLetter(0, 0, u'A');
    struct Case {
        const char* what;
        // The received count comes first here, while the chronology check above carries the sent
        // count first. Swapping the two would turn one case into another.
        int theirReceived, theirSent;
        size_t resent;
        uint8_t answer;
    };
    const Case cases[] = {
        {"in step", 1, 0, 0, Handler::syncEventDone},
        {"they lack the player's letter", 0, 0, 1, Handler::syncEventDone},
        {"the player lacks their move", 1, 1, 0, Handler::syncEventAnswer},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const size_t mark = m.s.relay().sentEvents().size();
        m.opponentSends(Handler::syncEvent, items({RealtimeValue::ofByte(Handler::syncEventInitial), integer(1), integer(12),
                                                   integer(k.theirReceived), integer(k.theirSent)}));
        const auto sent = m.sentSince(mark);
        // The resent moves come first and one sync event follows them, so a case with one missing
        // letter gives 2 events and the others give 1.
        ASSERT_EQ(sent.size(), k.resent + 1);
        if (k.resent) {
            EXPECT_EQ(sent[0].content, items({text(u"A"), integer(1)}));
        }
        EXPECT_EQ((*sent.back().content.asArray())[0], RealtimeValue::ofByte(k.answer));
        // Answering with the own counts leaves the exchange open, because this side still waits
        // for a move. Answering with done closes it here at once.
        EXPECT_EQ(m.handler().isSyncing, k.answer == Handler::syncEventAnswer);
        // Closes the exchange left open by the last case and checks that a done for an already
        // closed one does no harm.
        m.opponentSends(Handler::syncEvent, items({RealtimeValue::ofByte(Handler::syncEventDone)}));
        EXPECT_FALSE(m.handler().isSyncing);
    }
}

// The interval varies between 8 and 11 seconds, so the waits are chosen longer than 11 and the
// checks ask for at least one event instead of an exact number.
TEST(InGameEvents, ChronologyCheckRunsEveryEightToElevenSecondsUnlessSyncing) {
    OnlineMatch m;
    const int before = m.s.countSent(Handler::chronicSyncEvent);
    m.s.stepSeconds(11.5f);
    const int afterOne = m.s.countSent(Handler::chronicSyncEvent);
    EXPECT_GE(afterOne - before, 1);
    m.handler().raiseSynchonysationEventsEvent(20);
    // Twelve seconds are longer than the longest interval, so at least one check fell due in this
    // time and was held back by the open exchange.
    m.s.stepSeconds(12);
    EXPECT_EQ(m.s.countSent(Handler::chronicSyncEvent), afterOne) << "skipped while an exchange is open";
    // Nobody answers, and 26 seconds after the exchange was opened the checks have to be running
    // again.
    m.s.stepSeconds(14);
    EXPECT_GT(m.s.countSent(Handler::chronicSyncEvent), afterOne) << "an answer that never came stops blocking";
}

// The opponent can be missed and then give up for good. The forfeit has to take over from the
// countdown, and a repeated forfeit must not pay a second win.
TEST(InGameEvents, ForfeitDuringTheCountdownRemovesItAndWinsOnce) {
    OnlineMatch m;
    GameplayController& c = m.s.controller();
    c.playerDisconnected(u"Rival");
    m.s.step();
    ASSERT_NE(m.s.find("IngameInformationPopUp"), nullptr);
    // A forfeit carries no items, so the empty content that gets a letter dropped is valid here.
    m.opponentSends(Handler::forfeitEvent, RealtimeValue{});
    m.opponentSends(Handler::forfeitEvent, RealtimeValue{});
    m.s.step(2);
    EXPECT_EQ(m.s.find("IngameInformationPopUp"), nullptr);
    EXPECT_TRUE(c.wasOpponentRetired);
    EXPECT_EQ(std::count(m.s.online()->calls.begin(), m.s.online()->calls.end(), "playerWon"), 1);
    // A countdown still running behind the removed pop-up could award the win again at its end, so
    // the count is taken once more after a long wait.
    m.s.stepSeconds(45);
    EXPECT_EQ(std::count(m.s.online()->calls.begin(), m.s.online()->calls.end(), "playerWon"), 1);
}

TEST(InGameEvents, BackgroundingARunningMatchDropsTheConnectionButNotAfterTheEnd) {
    OnlineMatch m;
    // Counts anew at each call, so one check can be compared with the next.
    const auto disconnects = [&m] {
        const auto& calls = m.s.relay().calls();
        return std::count(calls.begin(), calls.end(), "disconnect");
    };
    m.handler().onApplicationPause(false);
    EXPECT_EQ(disconnects(), 0);
    m.handler().onApplicationPause(true);
    EXPECT_EQ(disconnects(), 1);
    // Once the match is done there is nothing left to rejoin, and a further pause leaves the count
    // at 1.
    m.s.controller().isGameDone = true;
    m.handler().onApplicationPause(true);
    EXPECT_EQ(disconnects(), 1);
}

// The second row consists of five zero characters. It needs the count constructor, because a
// literal passed as a pointer would end at its first zero and give an empty row.
TEST(InGameEvents, EndOfMatchBoardTravelsAsFiveRowsOfFiveCells) {
    OnlineMatch m;
    m.handler().raiseOpponentBoardSentEvent({u"abcde", std::u16string(5, u'\0'), u"fghij", u"klmno", u"pqrst"});
    const auto& last = m.s.relay().sentEvents().back();
    EXPECT_EQ(last.code, Handler::opponentBoardSentEvent);
    ASSERT_NE(last.content.asArray(), nullptr);
    // The rows are one list of texts inside the first item, not five separate items.
    const auto* rows = (*last.content.asArray())[0].asTexts();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ((*rows)[0], u"abcde");
    EXPECT_EQ((*rows)[1], std::u16string(5, u'\0')) << "an empty cell travels as character 0";
}

}  // namespace
}  // namespace tallowmir::matchtest
