#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"

namespace tallowmir {

// The in-match events of an online or invite match, reduced to the sending side until the room relay
// carries them: every event is kept in `sent` (code and content) in the order raised.
class InGameMultiplayerEventHandler : public platform::engine::Behaviour {
public:
    struct SentEvent {
        int code = 0;
        std::vector<std::u16string> content;
    };

    std::vector<SentEvent> sent;
    int leaveRoomCalls = 0;
    int showOpponentDataCalls = 0;

    void raisePlayerHasLoadedEvent() { send(0, {}); }
    void raiseTurnChosenEvent(bool isLocalFirst) { send(1, {isLocalFirst ? u"1" : u"0"}); }
    void raiseLocalLetterPlacedEvent(char16_t letter) { send(2, {std::u16string(1, letter)}); }
    void raiseOpponentLetterPlacedLocally() { send(3, {}); }
    void raisePlayerInLastLetterState() { send(5, {}); }
    void raiseOpponentBoardSentEvent(const std::array<std::u16string, 5>& rows) {
        send(6, std::vector<std::u16string>(rows.begin(), rows.end()));
    }
    void raiseForfeitEvent() { send(10, {}); }
    void raiseSynchonysationEventsEvent(int secondsLeft) { send(9, {std::u16string(u"0"), toText(secondsLeft)}); }
    void leaveRoom() { ++leaveRoomCalls; }
    void showOpponentData() { ++showOpponentDataCalls; }

    bool hasSent(int code) const {
        for (const SentEvent& e : sent)
            if (e.code == code) return true;
        return false;
    }
    int countSent(int code) const {
        int n = 0;
        for (const SentEvent& e : sent)
            if (e.code == code) ++n;
        return n;
    }

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<InGameMultiplayerEventHandler>("InGameMultiplayerEventHandler");
    }

private:
    void send(int code, std::vector<std::u16string> content) { sent.push_back({code, std::move(content)}); }
    static std::u16string toText(int value) {
        const std::string s = std::to_string(value);
        return std::u16string(s.begin(), s.end());
    }
};

}  // namespace tallowmir
