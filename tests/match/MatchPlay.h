#pragma once

#include <string>
#include <vector>

#include "tests/match/MatchSceneFixture.h"

namespace tallowmir::matchtest {

using State = GameplayController::GameState;

// The letter the scripted players put on cell k (row-major): "cat" across row 0, then letters that form no
// listed word, so the player's board is worth exactly 3 points.
char16_t letterForCell(int k);

// The opponent's final board for each result against the player's 3 points.
std::vector<std::u16string> opponentBoardScoring(int points);

// Plays the turns of both sides, through the controller's incoming calls, until the player's board holds
// `letters` letters; each own or opponent letter goes to the next free cell. Records every state entered.
void playSharedLetters(MatchScene& s, int letters, std::vector<State>* states = nullptr);

// From the start to END_OF_GAME: 24 shared letters, the opponent announces its last letter, one own letter.
void playToEnd(MatchScene& s, std::vector<State>* states = nullptr);

// Steps frames until the state is `wanted` (at most `frames`); false when it never came.
bool stepUntilState(MatchScene& s, State wanted, int frames = 120, std::vector<State>* states = nullptr);

std::string stateName(State state);

}  // namespace tallowmir::matchtest
