/*
 * Turns drag events into a turning speed and spends that speed on the model frame by frame.
 * onDragSurface sets speed from how far the scroll content moved, while update shrinks it and
 * applies it, so motion outlasts the last event. onDropSurface clears only the drag position and
 * leaves speed alone; stopRotation clears both. resetToOriginal depends on the rotation that start
 * stored.
 */
#include "customisation/RotateObjectController.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/OrthographicCamera.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Quaternion;
using platform::engine::Vector2;
using platform::engine::Vector3;

void RotateObjectController::registerType(platform::engine::ComponentRegistry& registry) {
    using C = RotateObjectController;
    using platform::ui::pointerMethod;
    registry.add<C>("RotateObjectController")
        .field("rotationFactor", &C::rotationFactor)
        .field("scrollContentInst", &C::scrollContentInst)
        .field("objToRotate", &C::objToRotate)
        .field("rotationSpeed", &C::rotationSpeed)
        .method("onDragSurface", pointerMethod<C>(&C::onDragSurface))
        .method("onDropSurface", pointerMethod<C>(&C::onDropSurface))
        .method("stopRotation", &C::stopRotation)
        .method("resetToOriginal", &C::resetToOriginal);
}

void RotateObjectController::start() {
    if (objToRotate) originalRotatiton = objToRotate->transform().localRotation();
    started = true;
}

void RotateObjectController::onDragSurface(platform::ui::PointerEventData&) {
    if (!scrollContentInst) return;
    const Vector2 at = scrollContentInst->anchoredPosition();
    const Vector2 p(at.x * rotationFactor.x * GlobalVars::UIScale_factor_width,
                    at.y * rotationFactor.y * GlobalVars::UIScale_factor_height);
    // A zero oldMove marks a new drag, so its first event yields a zero delta instead of a jump
    // from the origin.
    if (oldMove == Vector2()) oldMove = p;
    const Vector2 delta = p - oldMove;
    oldMove = p;
    // With factors and UI scale of 1, content moving from x 10 to x 14 gives delta.x 4 and speed.x
    // -4. The event replaces the speed and does not add to it.
    speed = Vector3(-delta.x, delta.y, 0);
}

void RotateObjectController::onDropSurface(platform::ui::PointerEventData&) {
    oldMove = {};
    // The surface only measures the finger; it goes back for the next drag.
    if (scrollContentInst) scrollContentInst->setAnchoredPosition({0, 0});
}

void RotateObjectController::update() {
    // At a deltaTime of 0.02 s the factor is 0.03, so a speed of 4 drops to 3.88. A factor capped
    // at 1 means a very long frame ends the motion and cannot reverse it.
    speed = Vector3::lerp(speed, Vector3(), std::clamp(time().deltaTime() * 1.5f, 0.0f, 1.0f));
    if (!objToRotate || speed == Vector3()) return;
    Vector3 up = Vector3::up();
    Vector3 right = Vector3::right();
    // Without a main camera the default up and right axes set above stay in use.
    if (const auto* camera = platform::physics::OrthographicCamera::main(engine())) {
        up = camera->gameObject().transform().up();
        right = camera->gameObject().transform().right();
    }
    platform::engine::Transform& turned = objToRotate->transform();
    // Each turn is in the model's own space, the spin before the tilt.
    turned.setLocalRotation(turned.localRotation() * Quaternion::fromEuler(up * (speed.x * rotationSpeed)));
    turned.setLocalRotation(turned.localRotation() * Quaternion::fromEuler(right * (speed.y * rotationSpeed)));
}

void RotateObjectController::onDisable() {
    stopRotation();
    resetToOriginal();
}

void RotateObjectController::stopRotation() {
    speed = {};
    oldMove = {};
}

void RotateObjectController::resetToOriginal() {
    // The flag keeps a disable that comes before start from writing a rotation that was never
    // captured.
    if (started && objToRotate) objToRotate->transform().setLocalRotation(originalRotatiton);
}

}  // namespace tallowmir
