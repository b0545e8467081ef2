#pragma once

namespace tallowmir {

// What the bot reports to the match controller once it has made a move.
class BotMoveListener {
public:
    virtual ~BotMoveListener() = default;

    // The bot has placed the local player's letter on its own board.
    virtual void opponentPlacedLocalLetter() = 0;
    // The bot has chosen this letter (upper case) and already placed it on its own board.
    virtual void opponentChosedLetter(char16_t letter) = 0;
};

}  // namespace tallowmir
