#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/BotBoard.h"
#include "match/BotLetterWeights.h"
#include "match/BotMoveListener.h"
#include "match/BotWordSearch.h"
#include "match/CharacterDataInAI_Board.h"
#include "platform/engine/Random.h"

namespace tallowmir {

// The bot of practice and fake matches. It keeps its real board and a plan: the real letters plus the
// letters of the words it means to build. Every move first serves a planned word; when none needs the
// letter, it plans a new word around it, crossing the previous word while the plan is young.
class AI_Controller {
public:
    static constexpr int kLevels = 5;
    // How many 5-letter words a bot that does not want to win may plan, by level.
    static constexpr int kFiveLetterBudget[kLevels] = {1, 2, 4, 5, 100};
    static constexpr int kFiveLetterBudgetToWin = 100;

    AI_Controller(const BotWordSearch& words, const BotLetterWeights& weights, platform::engine::Random& random,
                  int level);

    void setListener(BotMoveListener* listener) { this->listener = listener; }

    // Places the local player's letter (its first character); an empty letter makes the bot choose instead.
    void AI_Turn(std::u16string_view opponentLetter);
    // Chooses a letter, places it and reports it.
    void AI_Turn();

    bool wantToWin() const { return _wantToWin; }
    void wantToWin(bool value);

    const BotBoard& getPlayBoard() const { return AI_gameBoard; }
    // The 25 cells of the real board, row by row, empty cells as 0.
    std::vector<char16_t> getAllCharsOnboard() const;
    char16_t chooseRandomLetterByLevel() const { return weights.chooseRandomLetterByLevel(random); }

    const BotBoard& getVirtualBoard() const { return AI_virtualBoard; }
    const std::vector<CharacterDataInAI_Board>& getVirtualWords() const { return virtualWords; }
    int fiveLetterWordsLeft() const { return _5_letterWordsLeft; }
    int level() const { return difficulty; }

private:
    void updateNeededCharPoses();
    std::optional<BotCharPos> chooseLetterToUseInRemainingWordsByLevel() const;
    std::vector<BotWordSlot> findAllPossiblePlacesForAWord(int length, int orientation) const;
    std::optional<std::u16string> findAWordByLenghtAndCharsAtThePosition(int length, const BotWordSlot& slot,
                                                                         char16_t forced) const;
    bool findAWordByLenghtAndCharsAtPositionsAvailable(int length, char16_t forced);
    void placeCharacterInPosition(const BotCharPos& charPos);
    std::optional<BotCharPos> getRandomFreePositionWithChar(char16_t letter) const;
    std::optional<BotCharPos> getCharPosFromNeededWithLetter(char16_t letter) const;

    const BotWordSearch& words;
    const BotLetterWeights& weights;
    platform::engine::Random& random;
    const int difficulty;
    BotMoveListener* listener = nullptr;

    BotBoard AI_virtualBoard{};
    BotBoard AI_gameBoard{};
    std::vector<BotCharPos> charPosesNeeded;
    std::vector<CharacterDataInAI_Board> virtualWords;
    bool _wantToWin = false;
    int _5_letterWordsLeft = 0;
    std::optional<BotWordSlot> lastWordPosition;
    int wordsFoundNum = 0;
};

}  // namespace tallowmir
