#pragma once

#include <string>
#include <vector>

#include "match/CharPos.h"
#include "platform/engine/FieldCodec.h"

namespace tallowmir {

// One step of the scripted tutorial match: its letter (upper case, as the bar shows it) and cell, what
// the player is told, and what the step does.
struct TutorialCharPos : CharPos {
    enum class TutorialAction : int {
        PLAYER_TURN = 0,
        OPPONENT_TURN = 1,
        SKIP_TO = 2,
        VARNEK_TALK = 3,
        HIDE_TEXT_BUBBLE = 4,
        END_OF_INGAME_TUTORIAL = 5,
    };

    TutorialAction action = TutorialAction::PLAYER_TURN;
    // Any letter on any cell.
    bool isFreePick = false;
    std::u16string initialText;
    std::u16string wrongPositionText;
    std::u16string wrongLetterText;
    std::u16string continueToNextStepText;
    std::vector<CharPos> skipToCharPoses;
    int talkTime = 5;
};

}  // namespace tallowmir

// {"action": 0..5, "character": "C", "position": [row, column], "isFreePick": false, "initialText": "...",
//  "wrongPositionText": "...", "wrongLetterText": "...", "continueToNextStepText": "...",
//  "skipToCharPoses": [{"character": "O", "position": [1, 0]}], "talkTime": 5}; every key is optional.
template <>
struct platform::engine::FieldCodec<tallowmir::TutorialCharPos> {
    static bool read(const nlohmann::json& value, tallowmir::TutorialCharPos& out, FieldReadContext& context);
    static nlohmann::json write(const tallowmir::TutorialCharPos& value);
};
