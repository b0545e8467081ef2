#pragma once

// MINIMAL: the word lists the match hands over, until the found-words list itself is built.

#include <vector>

#include "match/PositionAndOrientationOfWordOnGrid.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

class WordsFoundOnGridController : public platform::engine::Behaviour {
public:
    std::vector<PositionAndOrientationOfWordOnGrid> playerWordsFound;
    std::vector<PositionAndOrientationOfWordOnGrid> opponentWordsFound;

    void updateWordList(const std::vector<PositionAndOrientationOfWordOnGrid>& words, bool isPlayer) {
        auto& list = isPlayer ? playerWordsFound : opponentWordsFound;
        list.insert(list.end(), words.begin(), words.end());
    }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<WordsFoundOnGridController>("WordsFoundOnGridController");
    }
};

}  // namespace tallowmir
