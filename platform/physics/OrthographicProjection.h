#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Intersection.h"

namespace platform::physics {

using engine::Vector2;

// An orthographic view: the camera at `position` looks along its rotated +z with +y up and +x right. The
// screen is `screenSize` pixels with (0, 0) at the bottom left, the y axis pointing up, and shows
// `orthographicSize` world units from its centre to its top edge; the width follows the screen's aspect.
struct OrthographicProjection {
    Vector3 position;
    Quaternion rotation;
    float orthographicSize = 5;
    Vector2 screenSize{1080, 1920};
    float nearClip = 0.3f;
    float farClip = 1000;

    // World units per screen pixel.
    float unitsPerPixel() const;
    Vector3 forward() const { return rotation * Vector3::forward(); }
    Vector3 up() const { return rotation * Vector3::up(); }
    Vector3 right() const { return rotation * Vector3::right(); }

    // The ray from the near plane through a screen point, along the view direction.
    Ray screenPointToRay(Vector2 screen) const;
    // A world point on the screen: x and y in pixels, z its depth in world units in front of the camera.
    Vector3 worldToScreenPoint(Vector3 world) const;
    // The world point at a screen point and a depth in front of the camera.
    Vector3 screenToWorldPoint(Vector3 screen) const;
};

}  // namespace platform::physics
