/*
 * Keeps, for each side, a list of credited words and a parallel set of rows keyed by the same
 * words. An update compares each incoming word with the list by line: a word on a new line gets a
 * new row, a longer word on a known line takes over the row, and others change nothing. The list
 * and the row keys must stay in step, since a row is looked up by its list entry.
 */
#include "match/WordsFoundOnGridController.h"

#include <algorithm>

#include "frontend/TapTarget.h"
#include "match/GameplayController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Ref;
using Word = PositionAndOrientationOfWordOnGrid;

namespace {

// Position y names the line of a vertical word and x that of a horizontal one. Vertical words
// starting at (0, 2) and (1, 2) thus share a line, while a vertical and a horizontal word don't,
// even from the same cell.
bool sameLine(const Word& a, const Word& b) {
    if (a.isVertical != b.isVertical) return false;
    return a.isVertical ? a.position.y == b.position.y : a.position.x == b.position.x;
}

}  // namespace

void WordsFoundOnGridController::showWord(GameObject& row, const Word& word, bool isPlayer) {
    if (auto* label = row.getComponentInChildren<platform::ui::Text>(true)) label->text = word.word;
    // The tap goes to the row's button if it has one, otherwise to the row itself.
    GameObject* target = &row;
    if (auto* button = row.getComponentInChildren<platform::ui::Button>(true)) target = &button->gameObject();
    makeTappable(*target, [word, isPlayer] {
        if (GameplayController* match = GameplayController::Instance.get())
            match->animateWordFound(word.isVertical, word.position, static_cast<int>(word.word.size()), isPlayer, false);
    });
}

void WordsFoundOnGridController::updateWordList(const std::vector<Word>& words, bool isPlayer) {
    std::vector<Word>& list = isPlayer ? playerWordsFound : opponentWordsFound;
    RowMap& rows = isPlayer ? playerWordsInScroller : opponentWordsInScroller;
    int& count = isPlayer ? playerCount : opponentCount;
    const Ref<platform::ui::RectTransform>& container = isPlayer ? playerContainer : opponentContainer;
    std::vector<Word> toRemove;
    std::vector<Word> toAdd;

    for (const Word& w : words) {
        bool isNew = true;
        for (const Word& e : list) {
            if (!sameLine(e, w)) continue;
            isNew = false;
            // An equally long word keeps the old one in place: after a word of 4 letters, only one
            // of 5 or more takes over the line.
            if (e.word.size() >= w.word.size()) continue;
            auto row = std::find_if(rows.begin(), rows.end(), [&e](const auto& entry) { return entry.first == e; });
            if (row == rows.end()) continue;
            if (row->second) showWord(*row->second, w, isPlayer);
            row->first = w;
            // The loop is walking the list and e refers into it, so the exchange is put off until
            // all words have been compared.
            toRemove.push_back(e);
            toAdd.push_back(w);
        }
        if (!isNew) continue;
        ++count;
        Ref<GameObject> row;
        if (container) {
            platform::engine::Vector2 size = container->sizeDelta();
            // The container grows by one cell for each new line: at a cell height of 70, the third
            // row makes it 210 high.
            size.y = heightOfCellInGrid * static_cast<float>(count);
            container->setSizeDelta(size);
            if (!rowTemplate.empty()) row = engine().instantiate(rowTemplate, &container->gameObject());
        }
        if (row) showWord(*row, w, isPlayer);
        // Recorded even when no row object could be made, so that a longer word can still find the
        // entry and replace its key.
        rows.emplace_back(w, row);
        list.push_back(w);
    }
    list.insert(list.end(), toAdd.begin(), toAdd.end());
    for (const Word& gone : toRemove)
        if (auto found = std::find(list.begin(), list.end(), gone); found != list.end()) list.erase(found);
}

void WordsFoundOnGridController::toggleList(bool isPlayer) {
    if (playerPanel) playerPanel->setActive(isPlayer);
    if (opponentPanel) opponentPanel->setActive(!isPlayer);
}

void WordsFoundOnGridController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<WordsFoundOnGridController>("WordsFoundOnGridController")
        .field("playerPanel", &WordsFoundOnGridController::playerPanel)
        .field("opponentPanel", &WordsFoundOnGridController::opponentPanel)
        .field("rowTemplate", &WordsFoundOnGridController::rowTemplate)
        .field("playerContainer", &WordsFoundOnGridController::playerContainer)
        .field("opponentContainer", &WordsFoundOnGridController::opponentContainer)
        .field("heightOfCellInGrid", &WordsFoundOnGridController::heightOfCellInGrid)
        .method("toggleList", &WordsFoundOnGridController::toggleList);
}

}  // namespace tallowmir
