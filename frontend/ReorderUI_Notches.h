#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace platform::engine {
class ComponentRegistry;
}

namespace tallowmir {

// Keeps a screen's edge elements out of a notch: when the screen starts and whenever the orientation changes,
// the authored elements on the side of the notch move in by the gap between the resolution and the safe area,
// and the ones to resize shrink by 1.2 gaps and move in by half a gap. Places are always worked out from the
// ones recorded at start, so turning the device back restores them.
class ReorderUI_Notches : public platform::engine::Behaviour {
public:
    using Orientation = platform::engine::Screen::Orientation;

    float moveDistance_Left_X = 0;
    float moveDistance_Up_Y = 0;
    float moveDistance_Right_X = 0;
    float moveDistance_Bottom_Y = 0;

    std::vector<platform::engine::Ref<platform::engine::GameObject>> upperOrLeftObjectsToMove;
    std::vector<platform::engine::Vector3> upperOrLeftObjOriginalLocalPositions;
    std::vector<platform::engine::Ref<platform::ui::RectTransform>> upperOrLeftObjects_ToResize;
    std::vector<platform::engine::Vector2> upperOrLeftObj_ToResize_OriginalSize;
    std::vector<platform::engine::Vector3> upperOrLeftObj_ToResize_OriginalLocalPositions;

    std::vector<platform::engine::Ref<platform::engine::GameObject>> bottomOrRightObjectsToMove;
    std::vector<platform::engine::Vector3> bottomOrRightObjOriginalLocalPositions;
    std::vector<platform::engine::Ref<platform::ui::RectTransform>> bottomOrRightObjects_ToResize;
    std::vector<platform::engine::Vector2> bottomOrRightObj_ToResize_OriginalSize;
    std::vector<platform::engine::Vector3> bottomOrRightObj_ToResize_OriginalLocalPositions;

    platform::engine::Vector2 screenResolution;
    // Measured once per run, at the first reorder of any screen.
    static inline platform::engine::Vector2 screenResolutionSafeArea;
    Orientation lastOrientation = Orientation::Portrait;

    void start() override;
    void update() override;

    static void registerType(platform::engine::ComponentRegistry& registry);

private:
    void reorder();
    void placeSide(const std::vector<platform::engine::Ref<platform::engine::GameObject>>& moved,
                   const std::vector<platform::engine::Vector3>& movedFrom,
                   const std::vector<platform::engine::Ref<platform::ui::RectTransform>>& resized,
                   const std::vector<platform::engine::Vector2>& sizes,
                   const std::vector<platform::engine::Vector3>& resizedFrom, platform::engine::Vector2 shift);
};

}  // namespace tallowmir
