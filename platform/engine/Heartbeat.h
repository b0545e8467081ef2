#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace platform::engine {

// Logs a line every `interval` seconds of game time, so a headless run shows that frames and routines go on.
class Heartbeat : public Behaviour {
public:
    void start() override;
    void beat();

    float interval = 5;
    std::string message = "alive";
    int beats = 0;

private:
    Routine run();
};

}  // namespace platform::engine
