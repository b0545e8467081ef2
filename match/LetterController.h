#pragma once

// MINIMAL: only what the match controller calls, until the bar letters themselves are built.

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace tallowmir {

class LetterController : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::engine::GameObject> letterObject;
    bool is_3D = false;
    // The finger's dragging is ignored until it is lifted.
    bool isPunished = false;

    // Brings the bar letter back after its tile is gone.
    void reactivateLetter_2D(bool isPunish);

    static void registerType(platform::engine::ComponentRegistry& registry) {
        registry.add<LetterController>("LetterController").field("letterObject", &LetterController::letterObject);
    }
};

}  // namespace tallowmir
