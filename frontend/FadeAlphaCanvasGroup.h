#pragma once

#include <functional>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/CanvasGroup.h"

namespace tallowmir {

// Timed fades of an alpha group, optionally scaling an object along. The caller starts the routine on one of
// its own behaviours, so the fade ends with that object. The visible change is complete after one duration;
// the fade settles on the exact end alpha, and reports, on the first frame at which 1.1 durations have passed.
// A duration of 0 or less settles at once. A group that is missing or goes away ends the fade silently.
class FadeAlphaCanvasGroup {
public:
    using FadeAlphaCanvsGrFinishedEventHandler = std::function<void()>;

    // Raised at the end of every alphaFadeTo that does not set dontCallReceiver, whichever fade it was.
    static inline platform::engine::Event<> FadeAlphaCanvsGrFinished;

    static platform::engine::Routine alphaFadeTo(platform::engine::Ref<platform::ui::CanvasGroup> canvsGr,
                                                 float endAlpha, float durationTime,
                                                 platform::engine::Ref<platform::engine::GameObject> objToScale = {},
                                                 platform::engine::Vector3 scaleToVect = {},
                                                 bool dontCallReceiver = false);

    static platform::engine::Routine alphaFadeToWithCallBack(
        platform::engine::Ref<platform::ui::CanvasGroup> canvsGr, float endAlpha, float durationTime,
        std::function<void()> callback, platform::engine::Ref<platform::engine::GameObject> objToScale = {},
        platform::engine::Vector3 scaleToVect = {});

private:
    static platform::engine::Routine fade(platform::engine::Ref<platform::ui::CanvasGroup> canvsGr, float endAlpha,
                                          float durationTime, platform::engine::Ref<platform::engine::GameObject> objToScale,
                                          platform::engine::Vector3 scaleToVect, std::function<void()> atEnd);
};

}  // namespace tallowmir
