/*
 * Builds the game for tests that work the menu and match scenes by pointer, registering the
 * component types before a scene that holds them is loaded.
 */
#include "tests/menu/MenuOverServicesFixture.h"

#include "match/MatchComponents.h"
#include "menu/MenuComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/physics/PhysicsComponents.h"

namespace tallowmir {

void MenuOverServicesFixture::startMenuGame(Wire wire) {
    startGame(wire);
    tests::SceneHarness& h = harness();
    platform::anim::registerComponents(h.registry());
    platform::physics::registerComponents(h.registry());
    registerMatchComponents(h.registry());
    registerMenuComponents(h.registry());
    pointer = std::make_unique<tests::PointerDriver>(h);
}

// Instance is checked first, as the manager may not exist in the early frames.
bool MenuOverServicesFixture::backEndClientStarted() {
    return runUntil([] { return PlayFabManager::Instance && PlayFabManager::Instance->hasInt; });
}

}  // namespace tallowmir
