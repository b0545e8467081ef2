#pragma once

#include <functional>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycaster.h"

namespace platform::engine {
class ComponentRegistry;
class Engine;
class GameObject;
}

namespace platform::ui {

class Canvas;
class Graphic;
class InputField;
class LayoutGroup;
class RectTransform;
using engine::Vector2;

// The UI's frame system. In the input stage it turns the frame's touch (from the input system) into pointer
// events, laying the canvases out first when there is a touch, and hands typed keys to the focused text
// field; in the render stage it lays out for the current screen size, so that the renderer (added with a
// higher order) draws what this frame's code left. A screen canvas is fitted to the screen when it wakes.
class UiSystem : public engine::FrameSystem {
public:
    static constexpr int kOrder = -100;

    UiSystem();

    Vector2 screenSize() const { return screen; }
    // Screen pixels; the app sets the window's size, tests keep the reference 1080 x 1920.
    void setScreenSize(Vector2 size) { screen = size; }
    // How a screen point maps to the world for canvases in the world (the scene's camera); identity by
    // default, which matches screen canvases.
    void setScreenToWorld(UiRaycaster::ScreenToWorld mapping) { screenToWorld = std::move(mapping); }

    PointerDispatcher& dispatcher() { return pointer; }
    const PointerDispatcher& dispatcher() const { return pointer; }
    // The topmost element under a screen point that catches the pointer, or none.
    Graphic* raycast(const engine::Engine& engine, Vector2 screenPoint) const;

    // Sizes the screen canvases, runs the layout groups and brings every rectangle in line with its
    // Transform, parents first.
    void layout(engine::Engine& engine);

    // Elements announce themselves when they wake; the layout visits only these.
    void track(RectTransform& area) { rects.emplace_back(&area); }
    void track(LayoutGroup& group) { groups.emplace_back(&group); }
    void track(Canvas& canvas) { canvases.emplace_back(&canvas); }

    InputField* focusedField() const { return focused.get(); }
    void setFocus(InputField* field);
    void clearFocus(InputField* field);

    void input(engine::Engine& engine) override;
    void render(engine::Engine& engine) override;

    static UiSystem* of(engine::Engine& engine);

private:
    Vector2 screen{1080, 1920};
    UiRaycaster::ScreenToWorld screenToWorld;
    PointerDispatcher pointer;
    engine::Ref<InputField> focused;
    std::vector<engine::Ref<RectTransform>> rects;
    std::vector<engine::Ref<LayoutGroup>> groups;
    std::vector<engine::Ref<Canvas>> canvases;
    std::vector<std::pair<int, const RectTransform*>> byDepth;  // kept to reuse its storage
};

// Registers the UI components and the "rect" object key, and adds the input and UI systems (once).
void install(engine::Engine& engine);
void registerComponents(engine::ComponentRegistry& registry);

}  // namespace platform::ui
