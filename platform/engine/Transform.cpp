/*
 * Stores only local values and works out world ones by walking up the parents on each call, so a
 * moved parent needs no update of its children. A root has no parent, and its local values are its
 * world values.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace platform::engine {

const Transform* Transform::parentTransform() const {
    const GameObject* parent = object.parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::setLocalEulerAngles(Vector3 degrees) {
    // Kept as given, since angles read back from the quaternion may come out in another equivalent
    // form.
    localEulerValue = degrees;
    localRotationValue = Quaternion::fromEuler(degrees);
}

void Transform::setLocalRotation(Quaternion value) {
    localRotationValue = value.normalized();
    localEulerValue = localRotationValue.eulerAngles();
}

Vector3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(localPositionValue) : localPositionValue;
}

void Transform::setPosition(Vector3 world) {
    const Transform* parent = parentTransform();
    localPositionValue = parent ? parent->inverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent ? parent->rotation() * localRotationValue : localRotationValue;
}

void Transform::setRotation(Quaternion world) {
    const Transform* parent = parentTransform();
    // World is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(parent ? parent->rotation().inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    return parent ? parent->lossyScale().scaled(localScaleValue) : localScaleValue;
}

Vector3 Transform::transformPoint(Vector3 local) const {
    // The order is scale, rotate, then move: with scale 2, no rotation and position (5, 0, 0), the
    // point (1, 0, 0) becomes (7, 0, 0).
    const Vector3 inParent = localPositionValue + localRotationValue * local.scaled(localScaleValue);
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(inParent) : inParent;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    const Transform* parent = parentTransform();
    // The parents are undone first, from the root down, then this object's own steps in reverse.
    // An axis with scale 0 comes back as 0.
    const Vector3 inParent = parent ? parent->inverseTransformPoint(world) : world;
    return (localRotationValue.inverse() * (inParent - localPositionValue)).divided(localScaleValue);
}

}  // namespace platform::engine
