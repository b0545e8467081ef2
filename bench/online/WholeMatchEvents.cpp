/*
 * Builds the ordered event list of one two-player match in memory, and sends nothing itself. A
 * pair of move counters, one per side, runs through the letter loop into the closing notices, so
 * the order of the pushes fixes the numbers the events carry.
 */
#include "bench/online/WholeMatchEvents.h"

#include <string>

#include "online/InGameMultiplayerEventHandler.h"
#include "online/MatchEventContent.h"

namespace tallowmir::bench {

std::vector<ScriptedEvent> wholeMatchEvents() {
    using Handler = InGameMultiplayerEventHandler;
    std::vector<ScriptedEvent> events;
    events.push_back({0, Handler::opponentHasLoadedEvenet, MatchEventContent::announcement(u"id-a", u"hat;face;top;shoes", u"grid;font;table")});
    events.push_back({1, Handler::opponentHasLoadedEvenet, MatchEventContent::announcement(u"id-b", u"cap;face;top;boots", u"grid;font;table")});
    events.push_back({0, Handler::turnChosenEvent, MatchEventContent::turnChosen(false)});
    int moves[2] = {0, 0};
    const std::u16string letters = u"abcdefghijklmnopqrstuvwx";
    for (int letter = 0; letter < 24; ++letter) {
        const int chooser = letter % 2;
        events.push_back({chooser, Handler::opponentHasPlacedOwnLetterEvent, MatchEventContent::move(letters[letter], ++moves[chooser])});
        events.push_back({1 - chooser, Handler::opponentPlacedLocalLetterEvent, MatchEventContent::move(0, ++moves[1 - chooser])});
        // The chooser is side 1 at letters 3, 7 and so on to 23, so side 1 asks and side 0
        // answers. At letter 3 the check carries 6, 4 and 4, and the answer repeats the 6.
        if (letter % 4 == 3) {
            events.push_back({chooser, Handler::chronicSyncEvent, MatchEventContent::chronologyCheck(2 * letter, moves[chooser], moves[1 - chooser])});
            events.push_back({1 - chooser, Handler::chronicSyncEventAnswer, MatchEventContent::chronologyAnswer(false, 2 * letter)});
        }
    }
    // Both sides have counted 24 moves by now, so both notices carry 25.
    for (int side = 0; side < 2; ++side)
        events.push_back({side, Handler::lastLetterToPlaceEvent, MatchEventContent::move(0, ++moves[side])});
    for (int side = 0; side < 2; ++side)
        events.push_back({side, Handler::opponentBoardSentEvent, MatchEventContent::board({u"abcde", u"fghij", u"klmno", u"pqrst", u"uvwxy"})});
    return events;
}

}  // namespace tallowmir::bench
