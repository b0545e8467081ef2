#pragma once

#include <functional>
#include <string>
#include <vector>

#include "match/AI_GenerateBoardController.h"
#include "match/BotBoard.h"

namespace tallowmir {

// The board the bot hands over at the end of a match and its score.
struct BotEndBoard {
    BotBoard board{};
    int score = 0;
    bool rebuilt = false;
};

// Decides whether the bot's final board is rebuilt towards the player's score: only a bot on the side it
// does not want (and never on equal scores), and the new board counts only if it moves the score the
// wanted way.
class BotEndBoardChoice {
public:
    // scoreFreshBoard scores a board as a newly received opponent board.
    static BotEndBoard choose_AI_method(const BotBoard& realBoard, bool wantToWin, int playerScore, int level,
                                        AI_GenerateBoardController& generator, const BotLetterWeights& weights,
                                        const std::function<int(const BotBoard&)>& scoreFreshBoard);

    static std::vector<char16_t> lettersOf(const BotBoard& board);
    // The board's text form: five strings of five characters, row 0 first.
    static std::vector<std::u16string> rowStrings(const BotBoard& board);
};

}  // namespace tallowmir
