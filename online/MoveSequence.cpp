/*
 * Appends own moves to a list and releases the opponent's in order, parking early ones in a map.
 */
#include "online/MoveSequence.h"

namespace tallowmir {

int MoveSequence::recordSent(Move move) {
    sent.push_back(move);
    return sentCount();
}

MoveSequence::Arrival MoveSequence::receive(int sequence, Move move, std::vector<Move>& ready) {
    if (sequence <= received) return Arrival::Duplicate;
    if (sequence > received + kMaxAhead) return Arrival::OutOfRange;
    if (sequence > received + 1) {
        early.emplace(sequence, move);
        return Arrival::Early;
    }
    // With 3 received, move 5 is parked; when 4 arrives, 4 and 5 both become due and the count is
    // 5.
    ready.push_back(move);
    ++received;
    for (auto next = early.find(received + 1); next != early.end(); next = early.find(received + 1)) {
        ready.push_back(next->second);
        early.erase(next);
        ++received;
    }
    // Anything still kept is ahead of the new count.
    return Arrival::Applied;
}

std::vector<std::pair<int, MoveSequence::Move>> MoveSequence::sentAfter(int count) const {
    std::vector<std::pair<int, Move>> missing;
    // Index i holds move i + 1: count 2 of 4 yields 3 and 4.
    for (int i = count < 0 ? 0 : count; i < sentCount(); ++i) missing.emplace_back(i + 1, sent[i]);
    return missing;
}

}  // namespace tallowmir
