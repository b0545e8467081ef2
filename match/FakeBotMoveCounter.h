#pragma once

namespace tallowmir {

// Counts the bot's delayed moves in a fake match. Near the last letter the match can ask for the bot's
// choice twice; the count lets only the first 25 moves through.
class FakeBotMoveCounter {
public:
    static constexpr int kMoves = 25;

    // Counts a delayed request; false when the bot has already made all its moves and it must be dropped.
    bool startMove() { return ai_turns++ < kMoves; }
    // After a move: the bot's board holds 24 letters, so the player may go on to the last letter.
    bool isOpponentInLastLetterState() const { return ai_turns == kMoves - 1; }
    // The end of the match may take the bot's board.
    bool allMovesDone() const { return ai_turns >= kMoves; }
    int turns() const { return ai_turns; }

private:
    int ai_turns = 0;
};

}  // namespace tallowmir
