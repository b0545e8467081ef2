#pragma once

#include <utility>
#include <vector>

#include "match/PositionAndOrientationOfWordOnGrid.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// The words credited on each board, one tappable row per line (row or column) of the board; a longer word
// later credited on a line takes over that line's row, and its entry moves to the end of the list. A tap
// on a row makes the word's letters jump on its board. The two lists take turns on screen.
class WordsFoundOnGridController : public platform::engine::Behaviour {
public:
    using RowMap = std::vector<std::pair<PositionAndOrientationOfWordOnGrid, platform::engine::Ref<platform::engine::GameObject>>>;

    platform::engine::Ref<platform::engine::GameObject> playerPanel;
    platform::engine::Ref<platform::engine::GameObject> opponentPanel;
    platform::engine::Template rowTemplate;  // a text for the word and a button
    platform::engine::Ref<platform::ui::RectTransform> playerContainer;
    platform::engine::Ref<platform::ui::RectTransform> opponentContainer;
    float heightOfCellInGrid = 70;

    std::vector<PositionAndOrientationOfWordOnGrid> playerWordsFound;
    std::vector<PositionAndOrientationOfWordOnGrid> opponentWordsFound;
    RowMap playerWordsInScroller;
    RowMap opponentWordsInScroller;
    int playerCount = 0;
    int opponentCount = 0;

    void updateWordList(const std::vector<PositionAndOrientationOfWordOnGrid>& words, bool isPlayer);
    void toggleList(bool isPlayer);

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void showWord(platform::engine::GameObject& row, const PositionAndOrientationOfWordOnGrid& word, bool isPlayer);
};

}  // namespace tallowmir
