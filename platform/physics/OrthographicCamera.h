#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/OrthographicProjection.h"

namespace platform::engine {
class ComponentRegistry;
class Engine;
}  // namespace platform::engine

namespace platform::physics {

// The camera of a 3D view, placed by its object's transform (it looks along the object's forward). Turns
// screen points into rays for the casts, and world points into screen points for the renderer. Screen
// points are pixels from the bottom left, y up, like pointer positions.
class OrthographicCamera : public engine::Component {
public:
    float orthographicSize = 5;  // world units from the centre of the view to its top edge
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Vector2 screenSize{1080, 1920};  // the app sets the real screen's pixels

    static void registerType(engine::ComponentRegistry& registry);
    // The first camera of an active object, or none.
    static OrthographicCamera* main(engine::Engine& engine);

    OrthographicProjection projection() const;
    Ray screenPointToRay(Vector2 screen) const { return projection().screenPointToRay(screen); }
    Vector3 worldToScreenPoint(Vector3 world) const { return projection().worldToScreenPoint(world); }
    Vector3 screenToWorldPoint(Vector3 screen) const { return projection().screenToWorldPoint(screen); }
};

}  // namespace platform::physics
