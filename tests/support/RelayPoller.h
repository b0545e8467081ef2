#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/services/RelayClient.h"

namespace tests {

// Delivers a relay client's reports once a frame, as the service connection does in the app.
class RelayPoller : public platform::engine::Behaviour {
public:
    platform::services::RelayClient* relay = nullptr;
    void update() override {
        if (relay) relay->service();
    }
};

}  // namespace tests
