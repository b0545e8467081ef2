/*
 * Fades a canvas group's alpha over time, optionally scaling an object alongside. Both public
 * entry points hand over to fade and differ only in what runs at the end: a shared finished event
 * or the caller's callback. fade steps once per frame and then settles on exact end values before
 * running that action.
 */
#include "frontend/FadeAlphaCanvasGroup.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace tallowmir {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Routine;
using platform::engine::Vector3;
using platform::ui::CanvasGroup;

namespace {

// The clamp matters because fade lets t run past 1 before it settles.
float lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

Routine FadeAlphaCanvasGroup::alphaFadeTo(Ref<CanvasGroup> canvsGr, float endAlpha, float durationTime,
                                          Ref<GameObject> objToScale, Vector3 scaleToVect, bool dontCallReceiver) {
    std::function<void()> atEnd;
    if (!dontCallReceiver) atEnd = [] { FadeAlphaCanvsGrFinished.raise(); };
    return fade(canvsGr, endAlpha, durationTime, objToScale, scaleToVect, std::move(atEnd));
}

Routine FadeAlphaCanvasGroup::alphaFadeToWithCallBack(Ref<CanvasGroup> canvsGr, float endAlpha, float durationTime,
                                                      std::function<void()> callback, Ref<GameObject> objToScale,
                                                      Vector3 scaleToVect) {
    return fade(canvsGr, endAlpha, durationTime, objToScale, scaleToVect, std::move(callback));
}

Routine FadeAlphaCanvasGroup::fade(Ref<CanvasGroup> canvsGr, float endAlpha, float durationTime,
                                   Ref<GameObject> objToScale, Vector3 scaleToVect, std::function<void()> atEnd) {
    // If the group is missing here or vanishes during the fade, the routine ends without running
    // atEnd, so a caller cannot count on its callback in that case.
    if (!canvsGr) co_return;
    const float startAlpha = canvsGr->alpha;
    const Vector3 startScale = objToScale ? objToScale->transform().localScale() : Vector3{};

    auto apply = [&](float t) {
        canvsGr->alpha = lerp(startAlpha, endAlpha, t);
        if (objToScale) {
            // Scaling is uniform and follows the x components alone: from x 1 to x 2 at t 0.5, all
            // three axes become 1.5.
            const float s = lerp(startScale.x, scaleToVect.x, t);
            objToScale->transform().setLocalScale(Vector3{s, s, s});
        }
    };
    auto settle = [&] {
        canvsGr->alpha = endAlpha;
        // A fade to zero alpha ends with the object at scale 1; any other fade ends at scaleToVect
        // exactly, with its y and z used as given.
        if (objToScale) objToScale->transform().setLocalScale(endAlpha != 0 ? scaleToVect : Vector3{1, 1, 1});
        if (atEnd) atEnd();
    };

    // A fade with no length, or a negative one that would never reach its end, settles in the frame it starts.
    if (!(durationTime > 0)) {
        settle();
        co_return;
    }
    float t = 0;
    apply(t);
    co_await platform::engine::nextFrame();
    while (true) {
        // The group may have been destroyed during the wait, so it is checked again before each
        // use.
        if (!canvsGr) co_return;
        t += canvsGr->engine().time().deltaTime() / durationTime;
        // Running to 1.1 holds the end value briefly: a 0.5 s fade settles after about 0.55 s.
        // With 0.1 s frames, t goes 0.2, 0.4 and on to about 1.0, then settles at about 1.2.
        if (t < 1.1f) {
            apply(t);
            co_await platform::engine::nextFrame();
            continue;
        }
        settle();
        co_return;
    }
}

}  // namespace tallowmir
