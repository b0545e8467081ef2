#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform::engine {
class ComponentRegistry;
class GameObject;
}  // namespace platform::engine
namespace platform::ui {
class RectTransform;
struct PointerEventData;
}  // namespace platform::ui

namespace tallowmir {

// Turns the customisation screen's preview hero by dragging: the content of a scroll view follows the
// finger, and each drag event turns the hero by how far the content moved since the last one (a
// horizontal drag spins it, a vertical one tilts it). The turn goes on after release and slows down to a
// stop; hiding the screen puts the hero back as it was.
//
// Scene-data fields: rotationFactor, scrollContentInst (the scroll view's content), objToRotate,
// rotationSpeed. The screen data binds onDragSurface and onDropSurface to the drag surface's drag and
// end-of-drag events.
class RotateObjectController : public platform::engine::Behaviour {
public:
    platform::engine::Vector2 rotationFactor{1, 1};
    platform::engine::Ref<platform::ui::RectTransform> scrollContentInst;
    platform::engine::Ref<platform::engine::GameObject> objToRotate;
    float rotationSpeed = 1;
    // The turn per frame: x spins about the camera's up axis, y tilts about its right axis (degrees).
    platform::engine::Vector3 speed;
    // The last drag position; (0, 0) until the drag's first event.
    platform::engine::Vector2 oldMove;
    platform::engine::Quaternion originalRotatiton;

    void start() override;
    void update() override;
    void onDisable() override;

    void onDragSurface(platform::ui::PointerEventData& data);
    void onDropSurface(platform::ui::PointerEventData& data);
    void stopRotation();
    void resetToOriginal();

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    bool started = false;
};

}  // namespace tallowmir
