#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace platform::engine {

class GameObject;

// Where a game object is: local position, rotation and scale relative to its parent, and the world
// values derived through the parents (world = parent's world applied to local). Every GameObject has one.
class Transform {
public:
    explicit Transform(GameObject& owner) : object(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return object; }

    Vector3 localPosition() const { return localPositionValue; }
    void setLocalPosition(Vector3 value) { localPositionValue = value; }
    Vector3 localScale() const { return localScaleValue; }
    void setLocalScale(Vector3 value) { localScaleValue = value; }
    // Degrees; what was set is what reads back.
    Vector3 localEulerAngles() const { return localEulerValue; }
    void setLocalEulerAngles(Vector3 degrees);
    Quaternion localRotation() const { return localRotationValue; }
    void setLocalRotation(Quaternion value);

    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // World scale, ignoring the skew a rotated non-uniform parent would add.
    Vector3 lossyScale() const;

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 forward() const { return transformDirection(Vector3::forward()); }
    Vector3 up() const { return transformDirection(Vector3::up()); }
    Vector3 right() const { return transformDirection(Vector3::right()); }

private:
    const Transform* parentTransform() const;

    GameObject& object;
    Vector3 localPositionValue;
    Vector3 localScaleValue = Vector3::one();
    Vector3 localEulerValue;
    Quaternion localRotationValue;
};

}  // namespace platform::engine
