/*
 * Gives a scene object an orthographic view by combining its transform with the camera's own
 * fields; the conversions themselves are done by OrthographicProjection.
 */
#include "platform/physics/OrthographicCamera.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace platform::physics {

void OrthographicCamera::registerType(engine::ComponentRegistry& registry) {
    registry.add<OrthographicCamera>("OrthographicCamera")
        .field("orthographicSize", &OrthographicCamera::orthographicSize)
        .field("nearClipPlane", &OrthographicCamera::nearClipPlane)
        .field("farClipPlane", &OrthographicCamera::farClipPlane)
        .field("screenSize", &OrthographicCamera::screenSize);
}

OrthographicCamera* OrthographicCamera::main(engine::Engine& engine) {
    return engine.findObjectOfType<OrthographicCamera>();
}

// The result is a snapshot: moving the object or changing a field later does not alter a
// projection already handed out, so one that is kept has to be fetched again.
OrthographicProjection OrthographicCamera::projection() const {
    const engine::Transform& t = gameObject().transform();
    OrthographicProjection p;
    p.position = t.position();
    p.rotation = t.rotation();
    p.orthographicSize = orthographicSize;
    p.screenSize = screenSize;
    p.nearClip = nearClipPlane;
    p.farClip = farClipPlane;
    return p;
}

}  // namespace platform::physics
