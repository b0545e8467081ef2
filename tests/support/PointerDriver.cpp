/*
 * Feeds pointer and keyboard input to the engine's InputSystem and runs a frame after each input,
 * so the scene reacts before the next one. Methods that take a path turn it into a screen point
 * through pointOf, and the longer gestures are built from press, moveTo and release. A missing
 * object is recorded as a test failure without stopping the test: a tap then goes on at the
 * default point. textShown reads the result back from the scene.
 */
#include "tests/support/PointerDriver.h"

#include <gtest/gtest.h>

#include "platform/engine/TextEncoding.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiSystem.h"

namespace tests {

using platform::input::InputSystem;

PointerDriver::PointerDriver(SceneHarness& harness) : h(harness) { platform::ui::install(h.engine()); }

PointerDriver::Vector2 PointerDriver::pointOf(std::string_view path) const {
    const platform::engine::GameObject* object = h.find(path);
    if (!object) {
        ADD_FAILURE() << "no object '" << path << "' to point at";
        return {};
    }
    // Layout runs first, so the centre takes in changes made since the last frame.
    if (platform::ui::UiSystem* ui = platform::ui::UiSystem::of(h.engine())) ui->layout(h.engine());
    Vector2 centre;
    if (const platform::ui::RectTransform* area = platform::ui::RectTransform::of(*object)) {
        centre = area->worldCenter();
    } else {
        const platform::engine::Vector3 p = object->transform().position();
        centre = {p.x, p.y};
    }
    const platform::ui::Canvas* canvas = platform::ui::Canvas::rootOf(*object);
    // Only a screen canvas already gives pixels; without a mapping a world point is returned as it
    // is.
    const bool onScreen = canvas && !canvas->worldSpace;
    return onScreen || !worldToScreen ? centre : worldToScreen(centre);
}

void PointerDriver::tap(std::string_view path) { tapAt(pointOf(path)); }

void PointerDriver::tapAt(Vector2 point) {
    // The press and the release get a frame each, so the scene sees the pointer down before it
    // goes up.
    press(point);
    release();
}

void PointerDriver::press(Vector2 point) {
    InputSystem::of(h.engine()).pointer().press(point);
    h.step();
}

void PointerDriver::moveTo(Vector2 point) {
    InputSystem::of(h.engine()).pointer().moveTo(point);
    h.step();
}

void PointerDriver::release() {
    InputSystem::of(h.engine()).pointer().release();
    h.step();
}

void PointerDriver::drag(std::string_view from, std::string_view to, int frames) {
    // Both points are taken before the press, so an object that moves during the drag is not
    // followed.
    dragAlong({pointOf(from), pointOf(to)}, frames);
}

void PointerDriver::dragAlong(const std::vector<Vector2>& points, int framesPerLeg) {
    if (points.empty()) return;
    press(points.front());
    // At least one step a leg, so each point is reached even when 0 frames are asked for.
    const int steps = framesPerLeg < 1 ? 1 : framesPerLeg;
    // i starts at 1 because the press already stands on the first point, and ends at `steps`,
    // exactly on the next. Four steps from x = 0 to 100 visit 25, 50, 75 and 100. A whole drag
    // takes two frames more than its moves.
    for (std::size_t leg = 1; leg < points.size(); ++leg)
        for (int i = 1; i <= steps; ++i)
            moveTo(Vector2::lerp(points[leg - 1], points[leg], static_cast<float>(i) / static_cast<float>(steps)));
    release();
}

void PointerDriver::pressAndHold(std::string_view path, float seconds) {
    press(pointOf(path));
    // The press has already run a frame of its own, so the pointer is down for that frame as well
    // as for these seconds.
    h.stepSeconds(seconds);
    release();
}

void PointerDriver::type(std::u16string_view text) {
    InputSystem::of(h.engine()).keyboard().type(std::u16string(text));
    h.step();
}

void PointerDriver::submit() {
    InputSystem::of(h.engine()).keyboard().submit();
    h.step();
}

std::u16string PointerDriver::textShown(std::string_view path) const {
    const platform::engine::GameObject* object = h.find(path);
    if (!object) {
        ADD_FAILURE() << "no object '" << path << "' to read";
        return {};
    }
    // An object with both kinds of text is read through Text. Text that is not drawn gives an
    // empty string without a failure; having neither kind is a failure.
    if (const auto* text = object->getComponent<platform::ui::Text>())
        return text->isDrawn() ? text->shownText() : std::u16string();
    if (const auto* mesh = object->getComponent<platform::ui::TextMesh>())
        return mesh->isDrawn() ? mesh->text : std::u16string();
    ADD_FAILURE() << "'" << path << "' has no text";
    return {};
}

std::string PointerDriver::textShownUtf8(std::string_view path) const {
    return platform::engine::toUtf8(textShown(path));
}

}  // namespace tests
