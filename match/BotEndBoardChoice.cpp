/*
 * Settles the bot's final board by scoring the real one, asking the generator for a rearrangement
 * when the result contradicts the bot's wish, and scoring that candidate through the same callback
 * so that the two numbers are comparable.
 */
#include "match/BotEndBoardChoice.h"

namespace tallowmir {

std::vector<char16_t> BotEndBoardChoice::lettersOf(const BotBoard& board) {
    std::vector<char16_t> letters;
    for (const auto& row : board) letters.insert(letters.end(), row.begin(), row.end());
    return letters;
}

std::vector<std::u16string> BotEndBoardChoice::rowStrings(const BotBoard& board) {
    std::vector<std::u16string> rows;
    for (const auto& row : board) rows.emplace_back(row.begin(), row.end());
    return rows;
}

BotEndBoard BotEndBoardChoice::choose_AI_method(const BotBoard& realBoard, bool wantToWin, int playerScore, int level,
                                                AI_GenerateBoardController& generator, const BotLetterWeights& weights,
                                                const std::function<int(const BotBoard&)>& scoreFreshBoard) {
    BotEndBoard result{realBoard, scoreFreshBoard(realBoard), false};
    const bool behindButWantsToWin = wantToWin && result.score < playerScore;
    const bool aheadButWantsToLose = !wantToWin && result.score > playerScore;
    if (!behindButWantsToWin && !aheadButWantsToLose) return result;

    const BotBoard candidate = generator.generateBoardWithWordsWithMoreOrLessPointsInRange(
        lettersOf(realBoard), playerScore, behindButWantsToWin, level, weights);
    const int candidateScore = scoreFreshBoard(candidate);
    // The comparison is with the bot's own first score, not the player's: wanting to win with 30
    // against 40, a candidate of 35 is taken though it still trails, and one of 30 is dropped.
    if (behindButWantsToWin ? candidateScore > result.score : candidateScore < result.score) {
        result = {candidate, candidateScore, true};
    }
    return result;
}

}  // namespace tallowmir
