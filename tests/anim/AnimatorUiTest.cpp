/*
 * Plays one animator on real UI parts and reads the results from their members. Tracks reach
 * Image, CanvasGroup and TextMesh through the fields those types register, so a renamed or retyped
 * field breaks the link and shows up here. Both sets of components must be registered before the
 * scene is loaded.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/SceneHarness.h"

namespace {

using nlohmann::json;

// The animator paints the real UI parts through their registered fields.
TEST(AnimatorUi, TracksFadeAndTintUiParts) {
    // Frames of 0.25 make the two steps below end at 0.5, half of the clip.
    tests::SceneHarness h(0.25f);
    platform::ui::registerComponents(h.registry());
    platform::anim::registerComponents(h.registry());
    h.putScene("Pop", json::parse(R"({"objects": [{"name": "Popup",
      "components": [{"type": "Animator", "fields": {"controller": {"states": [{"name": "FadeIn", "length": 1, "tracks": [
          {"target": "Panel", "property": "colour", "keys": [{"time": 0, "value": [1, 0, 0, 1]}, {"time": 1, "value": [0, 1, 0, 1]}]},
          {"target": "Panel", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
          {"target": "Letter", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}]}]}}}],
      "children": [{"name": "Panel", "components": [{"type": "Image"}, {"type": "CanvasGroup"}]},
                   {"name": "Letter", "components": [{"type": "TextMesh", "fields": {"color": "#ff0000"}}]}]}]})"));
    ASSERT_TRUE(h.loadScene("Pop"));
    h.step(2);
    const auto* image = h.find("Popup/Panel")->getComponent<platform::ui::Image>();
    const auto* group = h.find("Popup/Panel")->getComponent<platform::ui::CanvasGroup>();
    const auto* letter = h.find("Popup/Letter")->getComponent<platform::ui::TextMesh>();
    // Red falls from 1 to 0 while green rises from 0 to 1, so both stand at 0.5.
    EXPECT_NEAR(image->color.r, 0.5f, 1e-5);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-5);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5);
    EXPECT_NEAR(image->color.a, 1.0f, 1e-5);  // the group carries the fade, not the image
    // The letter has no CanvasGroup, so its alpha track goes into the text colour.
    EXPECT_NEAR(letter->color.a, 0.5f, 1e-5);
    EXPECT_NEAR(letter->color.r, 1.0f, 1e-5);  // its own colour stays
}

}  // namespace
