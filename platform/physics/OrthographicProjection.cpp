/*
 * Converts between pixels and world space by measuring from the screen's centre along the camera's
 * rotated axes, with one scale for both directions.
 */
#include "platform/physics/OrthographicProjection.h"

namespace platform::physics {

float OrthographicProjection::unitsPerPixel() const {
    // Twice orthographicSize is the full view height: 5 on a screen 1920 pixels high gives 10 /
    // 1920, about 0.0052. A screen without height gives 0, which worldToScreenPoint checks before
    // dividing.
    return screenSize.y > 0 ? 2 * orthographicSize / screenSize.y : 0;
}

Vector3 OrthographicProjection::screenToWorldPoint(Vector3 screen) const {
    const float scale = unitsPerPixel();
    const float x = (screen.x - screenSize.x / 2) * scale;
    const float y = (screen.y - screenSize.y / 2) * scale;
    return position + right() * x + up() * y + forward() * screen.z;
}

Ray OrthographicProjection::screenPointToRay(Vector2 screen) const {
    return Ray{screenToWorldPoint(Vector3(screen.x, screen.y, nearClip)), forward()};
}

Vector3 OrthographicProjection::worldToScreenPoint(Vector3 world) const {
    const Vector3 offset = world - position;
    const float scale = unitsPerPixel();
    const float x = scale > 0 ? Vector3::dot(offset, right()) / scale : 0;
    const float y = scale > 0 ? Vector3::dot(offset, up()) / scale : 0;
    return {x + screenSize.x / 2, y + screenSize.y / 2, Vector3::dot(offset, forward())};
}

}  // namespace platform::physics
