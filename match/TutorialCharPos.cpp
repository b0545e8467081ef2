/*
 * Reads and writes tutorial steps as JSON for the engine's field system. The letter and cell go
 * through the same helpers for the step itself and for the entries of its skip list. Reading is
 * strict about unknown keys but lets known ones be absent, and it stops at the first error with
 * the reason left in the context. A key added to the step has to be added to the list of known
 * keys, to the reading and to the writing alike.
 */
#include "match/TutorialCharPos.h"

#include <algorithm>

namespace platform::engine {

namespace {

bool readCharacter(const nlohmann::json& value, char16_t& out, FieldReadContext& context) {
    std::u16string text;
    if (!FieldCodec<std::u16string>::read(value, text, context)) return false;
    // The size counts UTF-16 units, so a character outside the basic plane, which takes two, is
    // refused too.
    if (text.size() > 1) return context.fail("a tutorial letter is one character");
    // An empty string means no letter and is stored as 0; writeCharPos turns 0 back into an empty
    // string.
    out = text.empty() ? u'\0' : text[0];
    return true;
}

bool readCell(const nlohmann::json& value, tallowmir::GridPosition& out, FieldReadContext& context) {
    Vector2 cell;
    if (!FieldCodec<Vector2>::read(value, cell, context)) return false;
    out = {cell.x, cell.y};
    return true;
}

bool readCharPos(const nlohmann::json& value, tallowmir::CharPos& out, FieldReadContext& context) {
    if (!value.is_object()) return context.fail("expected a letter and a cell");
    // Refusing unknown keys makes a misspelt one an error instead of a silently kept default.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "character" && it.key() != "position") return context.fail("unknown key '" + it.key() + "'");
    if (auto c = value.find("character"); c != value.end() && !readCharacter(*c, out.character, context)) return false;
    if (auto p = value.find("position"); p != value.end() && !readCell(*p, out.position, context)) return false;
    return true;
}

nlohmann::json writeCharPos(const tallowmir::CharPos& value) {
    const std::u16string letter = value.character ? std::u16string(1, value.character) : std::u16string();
    // The JSON library makes the outer braces an object because each inner pair starts with a
    // string; the two numbers of the position stay an array.
    return {{"character", toUtf8(letter)}, {"position", {value.position.x, value.position.y}}};
}

}  // namespace

bool FieldCodec<tallowmir::TutorialCharPos>::read(const nlohmann::json& value, tallowmir::TutorialCharPos& out,
                                                  FieldReadContext& context) {
    if (!value.is_object()) return context.fail("expected a tutorial step");
    static const char* const known[] = {"action", "character", "position", "isFreePick", "initialText",
                                        "wrongPositionText", "wrongLetterText", "continueToNextStepText",
                                        "skipToCharPoses", "talkTime"};
    for (auto it = value.begin(); it != value.end(); ++it)
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            return context.fail("unknown key '" + it.key() + "' in a tutorial step");
    tallowmir::CharPos letterAndCell;
    // readCharPos rejects keys other than its own two, so it gets an object with just those
    // instead of the whole step. If either is absent, out receives the default of a fresh CharPos.
    nlohmann::json head = nlohmann::json::object();
    if (value.contains("character")) head["character"] = value["character"];
    if (value.contains("position")) head["position"] = value["position"];
    if (!readCharPos(head, letterAndCell, context)) return false;
    out.character = letterAndCell.character;
    out.position = letterAndCell.position;
    // An absent key counts as success and leaves the member as it was. The decay strips the
    // reference from the member's type, which then selects the codec.
    auto field = [&](const char* key, auto& member) {
        auto found = value.find(key);
        return found == value.end() || FieldCodec<std::decay_t<decltype(member)>>::read(*found, member, context);
    };
    if (!field("action", out.action) || !field("isFreePick", out.isFreePick) || !field("initialText", out.initialText) ||
        !field("wrongPositionText", out.wrongPositionText) || !field("wrongLetterText", out.wrongLetterText) ||
        !field("continueToNextStepText", out.continueToNextStepText) || !field("talkTime", out.talkTime))
        return false;
    if (auto skips = value.find("skipToCharPoses"); skips != value.end()) {
        if (!skips->is_array()) return context.fail("skipToCharPoses must be a list");
        // A list in the data replaces the one already in out instead of adding to it.
        out.skipToCharPoses.clear();
        for (const auto& entry : *skips) {
            tallowmir::CharPos skip;
            if (!readCharPos(entry, skip, context)) return false;
            out.skipToCharPoses.push_back(skip);
        }
    }
    const int action = static_cast<int>(out.action);
    // The check comes after the other fields are read, so a step refused for action 6 has already
    // been filled in; callers must go by the result.
    if (action < 0 || action > 5) return context.fail("a tutorial action is 0 to 5");
    return true;
}

nlohmann::json FieldCodec<tallowmir::TutorialCharPos>::write(const tallowmir::TutorialCharPos& value) {
    nlohmann::json out = writeCharPos(value);
    out["action"] = static_cast<int>(value.action);
    out["isFreePick"] = value.isFreePick;
    out["initialText"] = toUtf8(value.initialText);
    out["wrongPositionText"] = toUtf8(value.wrongPositionText);
    out["wrongLetterText"] = toUtf8(value.wrongLetterText);
    out["continueToNextStepText"] = toUtf8(value.continueToNextStepText);
    out["skipToCharPoses"] = nlohmann::json::array();
    for (const auto& skip : value.skipToCharPoses) out["skipToCharPoses"].push_back(writeCharPos(skip));
    out["talkTime"] = value.talkTime;
    return out;
}

}  // namespace platform::engine
