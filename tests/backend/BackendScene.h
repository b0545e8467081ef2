#pragma once

#include <memory>

#include "backend/BackendComponents.h"
#include "backend/PlayFabManager.h"
#include "backend/RankController.h"
#include "match/MatchComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Engine.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "platform/services/ServiceSettings.h"
#include "startup/GlobalVars.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/SceneHarness.h"

namespace tallowmir::backendtest {

// The shipped templates, the back-end client over a scripted transport, and the run's rank controller made
// from its template.
class BackendScene {
public:
    BackendScene();
    ~BackendScene();

    static void resetStatistics();

    RankController& rank() { return *RankController::instance; }
    // The public statistics records the client wrote.
    int publicRecordsSent() const;

    platform::services::ScriptedHttpTransport* transport = nullptr;
    platform::services::ServiceConnection connection;
    tests::SceneHarness h;
    tests::PointerDriver driver;
};

}  // namespace tallowmir::backendtest
