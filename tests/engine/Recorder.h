#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace tests {

// A behaviour that writes each lifecycle call as "name.call" into a shared journal, and can run a hook
// during update.
class Recorder : public platform::engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag = "r";
    std::function<void(Recorder&)> onUpdate;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (auto hook = onUpdate) hook(*this);
    }
    void lateUpdate() override { note("lateUpdate"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

    void note(const std::string& what) {
        if (journal) journal->push_back(tag + "." + what);
    }
};

}  // namespace tests
