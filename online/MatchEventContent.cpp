/*
 * Builds each match event's content as a flat array whose items are told apart by position and
 * type alone. A change of order, type or length here must therefore be matched where the events
 * are received.
 */
#include "online/MatchEventContent.h"

namespace tallowmir {

namespace {

using Value = MatchEventContent::Value;

// The same numbers as syncEventInitial, syncEventAnswer and syncEventDone in
// InGameMultiplayerEventHandler; they travel as the first item of a sync event.
constexpr uint8_t kSyncInitial = 0;
constexpr uint8_t kSyncAnswer = 1;
constexpr uint8_t kSyncDone = 3;

Value array(std::vector<Value> items) { return Value::ofArray(std::move(items)); }

}  // namespace

Value MatchEventContent::announcement(const std::u16string& playerId, const std::u16string& heroItems,
                                      const std::u16string& boardItems) {
    return array({Value::ofText(playerId), Value::ofText(heroItems), Value::ofText(boardItems)});
}

Value MatchEventContent::turnChosen(bool receiverChoosesFirst) { return array({Value::ofBool(receiverChoosesFirst)}); }

// Letter K with number 4 gives ["K", 4]; letter 0 with number 5 gives [5], so the length tells
// whether a letter is present.
Value MatchEventContent::move(char16_t letter, int number) {
    std::vector<Value> items;
    if (letter != 0) items.push_back(Value::ofText(std::u16string(1, letter)));
    items.push_back(Value::ofInt(number));
    return array(std::move(items));
}

// The rows travel as one nested item, so the outer array has length 1.
Value MatchEventContent::board(const std::vector<std::u16string>& rows) { return array({Value::ofTexts(rows)}); }

Value MatchEventContent::text(const std::u16string& value) { return array({Value::ofText(value)}); }

Value MatchEventContent::number(int value) { return array({Value::ofInt(value)}); }

// Sent comes before received here, the reverse of syncInitial.
Value MatchEventContent::chronologyCheck(int historyCount, int sent, int received) {
    return array({Value::ofInt(historyCount), Value::ofInt(sent), Value::ofInt(received)});
}

// The history count is added only when a resynchronisation is wanted: [false] or [true, 12].
Value MatchEventContent::chronologyAnswer(bool needToSync, int historyCount) {
    if (!needToSync) return array({Value::ofBool(false)});
    return array({Value::ofBool(true), Value::ofInt(historyCount)});
}

Value MatchEventContent::syncInitial(int historyCount, int secondsLeft, int received, int sent) {
    return array({Value::ofByte(kSyncInitial), Value::ofInt(historyCount), Value::ofInt(secondsLeft), Value::ofInt(received),
                  Value::ofInt(sent)});
}

Value MatchEventContent::syncAnswer(int historyCount, int received) {
    return array({Value::ofByte(kSyncAnswer), Value::ofInt(historyCount), Value::ofInt(received)});
}

Value MatchEventContent::syncDone() { return array({Value::ofByte(kSyncDone)}); }

}  // namespace tallowmir
