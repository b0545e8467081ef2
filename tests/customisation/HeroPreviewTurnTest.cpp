#include <gtest/gtest.h>

#include <cmath>

#include "customisation/RotateObjectController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/menu/MainMenuFixture.h"

namespace tallowmir {
namespace {

using platform::engine::Vector2;
using platform::engine::Vector3;

// The hero screen's preview turned by a finger on the shipped menu, at 60 frames a second.
class HeroPreviewTurn : public MainMenuFixture {
protected:
    static constexpr const char* kHero = "MenuCanvas/CustomizeHeroMenu/PreviewHero";
    static constexpr const char* kSurface = "MenuCanvas/CustomizeHeroMenu/RotateSurface";

    void SetUp() override {
        MainMenuFixture::SetUp();
        pointer.tap("MenuCanvas/MenuHolder/HomePanel/CustomizeHeroButton");
        h.stepSeconds(0.5f);
        ASSERT_NE(h.find(kHero), nullptr);
        ASSERT_NE(h.find(kSurface), nullptr);
    }

    platform::engine::Transform& hero() { return h.find(kHero)->transform(); }
    // Degrees the hero has spun about the vertical axis, in (-180, 180]: positive turns its front to the right.
    float spin() {
        const Vector3 front = hero().rotation() * Vector3(0, 0, -1);
        return std::atan2(-front.x, -front.z) * 180.0f / 3.14159265f;
    }
    // Degrees its top leans away from the viewer (positive) or towards them (negative).
    float lean() {
        const Vector3 up = hero().rotation() * Vector3::up();
        return std::atan2(up.z, up.y) * 180.0f / 3.14159265f;
    }
    // Degrees spun since the last call, following the spin across the back.
    float spunSince(float& last) {
        const float now = spin();
        const float turned = std::remainder(now - last, 360.0f);
        last = now;
        return turned;
    }
    // Drags across the surface from its centre by (dx, dy) pixels in steps of `step` pixels a frame, and lets go.
    void drag(float dx, float dy, int frames) {
        const Vector2 from = pointer.pointOf(kSurface);
        pointer.dragAlong({from, {from.x + dx, from.y + dy}}, frames);
    }
    bool shown(const char* piece) { return h.find(std::string(kHero) + "/" + piece)->activeInHierarchy(); }
};

TEST_F(HeroPreviewTurn, ADragTurnsTheHeroDegreeForPixelOneWayOrTheOtherAndAVerticalOneTiltsIt) {
    struct Case {
        float dx, dy;
        float spinSign, leanSign;
    } cases[] = {{120, 0, -1, 0}, {-120, 0, 1, 0}, {0, 120, 0, 1}, {0, -120, 0, -1}};
    for (const Case& c : cases) {
        const Vector2 from = pointer.pointOf(kSurface);
        pointer.press(from);
        // Twelve frames of ten pixels; the first one only takes hold of the surface.
        for (int i = 1; i <= 12; ++i) pointer.moveTo({from.x + c.dx * i / 12, from.y + c.dy * i / 12});
        const float turned = c.dx != 0 ? spin() : lean();
        // Each frame turns by the frame's drag, less the frame's slowing (1.5 of it per second).
        EXPECT_NEAR(std::fabs(turned), 110 * (1 - 1.5f / 60), 6) << c.dx << "," << c.dy;
        if (c.spinSign != 0) EXPECT_EQ(std::signbit(spin()), c.spinSign < 0) << c.dx;
        if (c.leanSign != 0) EXPECT_EQ(std::signbit(lean()), c.leanSign < 0) << c.dy;
        else EXPECT_NEAR(lean(), 0, 0.05f) << "a horizontal drag does not tilt";
        pointer.release();
        h.component<RotateObjectController>(kSurface)->stopRotation();
        h.component<RotateObjectController>(kSurface)->resetToOriginal();
        h.step();
    }
}

TEST_F(HeroPreviewTurn, AfterReleaseTheTurnGoesOnSlowerAndSlowerUntilItStops) {
    drag(60, 0, 6);
    EXPECT_EQ(h.component<platform::ui::RectTransform>(std::string(kSurface) + "/Content")->anchoredPosition(), Vector2())
        << "the surface went back for the next drag";
    float last = spin();
    float previousStep = 1e9f;
    for (int window = 0; window < 4; ++window) {
        float step = 0;
        for (int frame = 0; frame < 15; ++frame) {
            h.step();
            step -= spunSince(last);
        }
        EXPECT_GT(step, 0) << "still turning the same way in window " << window;
        EXPECT_LT(step, previousStep) << "slower in window " << window;
        previousStep = step;
    }
    h.stepSeconds(8);
    const float settled = spin();
    h.stepSeconds(1);
    EXPECT_NEAR(spin(), settled, 0.05f) << "the turn has died out";
    EXPECT_NEAR(h.component<RotateObjectController>(kSurface)->speed.x, 0, 0.01f);
}

TEST_F(HeroPreviewTurn, TurnedPastTheSideTheBackOfTheHeadShowsAndHidingTheScreenPutsTheHeroBack) {
    const Vector2 from = pointer.pointOf(kSurface);
    pointer.press(from);
    for (int i = 1; i <= 20; ++i) pointer.moveTo({from.x + 10.0f * i, from.y});
    EXPECT_GT(std::fabs(spin()), 150) << "about half a turn: " << spin();
    h.step();
    EXPECT_TRUE(shown("Back"));
    EXPECT_FALSE(shown("Face"));
    pointer.release();

    pointer.tap("MenuCanvas/BottomMenuCloseButton/CloseCustomizeHeroButton");
    h.stepSeconds(0.8f);
    ASSERT_FALSE(h.find("MenuCanvas/CustomizeHeroMenu")->activeSelf());
    EXPECT_NEAR(std::fabs(spin()), 0, 1e-3) << "back to its start rotation";
    EXPECT_EQ(h.component<RotateObjectController>(kSurface)->speed, Vector3()) << "and no longer turning";

    pointer.tap("MenuCanvas/MenuHolder/HomePanel/CustomizeHeroButton");
    h.stepSeconds(1);
    EXPECT_NEAR(std::fabs(spin()), 0, 1e-3);
    EXPECT_TRUE(shown("Face"));
    EXPECT_FALSE(shown("Back"));
}

}  // namespace
}  // namespace tallowmir
