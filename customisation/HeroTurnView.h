#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform::engine {
class ComponentRegistry;
class GameObject;
}  // namespace platform::engine

namespace tallowmir {

// The flat hero seen from behind: once the model has turned its front away from the viewer, its face
// gives way to the back of its head, and comes back when the front turns towards the viewer again.
//
// Scene-data fields: front (the face), back (the back of the head).
class HeroTurnView : public platform::engine::Behaviour {
public:
    platform::engine::Ref<platform::engine::GameObject> front;
    platform::engine::Ref<platform::engine::GameObject> back;

    void lateUpdate() override;
    // Whether the model's front points away from the viewer.
    bool isTurnedAway() const;

    static void registerType(platform::engine::ComponentRegistry& registry);
};

}  // namespace tallowmir
