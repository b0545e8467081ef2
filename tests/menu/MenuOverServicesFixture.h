#pragma once

#include <memory>

#include "tests/backend/BackendFixture.h"
#include "tests/support/PointerDriver.h"

namespace tallowmir {

// The shipped menu and match scenes over the real back-end client and the stand-in services, worked with
// the pointer.
class MenuOverServicesFixture : public BackendFixture {
protected:
    // Starts the game with what the shipped main menu and match scenes hold registered.
    void startMenuGame(Wire wire = Wire::Live);
    // Whether the back-end client has started within the time.
    bool backEndClientStarted();

    std::unique_ptr<tests::PointerDriver> pointer;
};

}  // namespace tallowmir
