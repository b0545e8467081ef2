#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace tallowmir {

// Numbers the move events (letter chosen, letter placed, last letter) each player sends, 1, 2, 3, ..., so
// that the receiver applies the opponent's moves exactly once and in the sender's order, whatever the relay
// lost or a resynchronisation sent again. A replay carries only the sender's own moves.
class MoveSequence {
public:
    struct Move {
        uint8_t code = 0;
        char16_t letter = 0;
        bool operator==(const Move&) const = default;
    };
    enum class Arrival { Applied, Duplicate, Early, OutOfRange };
    // How far ahead of the next expected move an early one may be kept; a match has fewer moves.
    static constexpr int kMaxAhead = 128;

    // Records an own move and gives its number.
    int recordSent(Move move);
    int sentCount() const { return static_cast<int>(sent.size()); }
    int receivedCount() const { return received; }
    bool waitsForMissing() const { return !early.empty(); }

    // Takes the opponent's move number `sequence`; the moves now due, in order, are appended to `ready`.
    Arrival receive(int sequence, Move move, std::vector<Move>& ready);
    // The own moves after the first `count`, with their numbers: what an opponent that has `count` lacks.
    std::vector<std::pair<int, Move>> sentAfter(int count) const;

private:
    std::vector<Move> sent;
    int received = 0;
    std::map<int, Move> early;
};

}  // namespace tallowmir
