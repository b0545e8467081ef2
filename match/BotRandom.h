#pragma once

namespace tallowmir {

// The bot's source of chance, injected so that a seed replays a whole match. Shaped like the engine's
// seedable source: the integer range excludes hi, the float range includes both ends.
class BotRandom {
public:
    virtual ~BotRandom() = default;

    // An integer in [lo, hi); lo when the range is empty.
    virtual int range(int lo, int hi) = 0;
    virtual float range(float lo, float hi) = 0;
};

}  // namespace tallowmir
