#pragma once

#include <string>

#include "match/MatchComponents.h"
#include "menu/AdMediationController.h"
#include "menu/MenuCanvasController.h"
#include "platform/anim/AnimComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/RectTransform.h"
#include "tests/startup/StartFlowFixture.h"

namespace tallowmir {

// The shipped "MainMenu" over the real stores, with the match scene's components so that a practice start
// really opens the match; the clock stepped at 60 frames a second.
class MainMenuFixture : public StartFlowFixture {
protected:
    static constexpr float kWidth = 1080;

    void SetUp() override {
        StartFlowFixture::SetUp();
        platform::anim::registerComponents(h.registry());
        platform::physics::registerComponents(h.registry());
        registerMatchComponents(h.registry());
        AdMediationController::gameAdsXML.clear();
        AdMediationController::adsData.reset();
        beforeMenu();
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step();
        ASSERT_TRUE(MenuCanvasController::Instance);
    }

    // What a test sets up for the menu to find when it loads.
    virtual void beforeMenu() {}

    MenuCanvasController& menu() { return *MenuCanvasController::Instance; }
    float stripX() { return menu().menuHolder->anchoredPosition().x; }

    // Lets a slide (or a slide back) end.
    void settle() { h.stepSeconds(1.5f); }

    // A horizontal drag across the middle of the screen by dx pixels, in even steps of `frames` frames.
    void swipe(float dx, int frames) {
        const platform::engine::Vector2 from{540 - dx / 2, 1100};
        pointer.dragAlong({from, {from.x + dx, from.y}}, frames);
    }
};

}  // namespace tallowmir
