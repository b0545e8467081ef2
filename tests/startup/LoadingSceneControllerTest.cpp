/*
 * Drives the loading overlay made from its template. selectSplash shows one picture and settles
 * whether the overlay outlives the next scene load; a kept overlay is the one that the static
 * isntance points to. The scenes Here and There hold one object each, so after a load it is plain
 * what came along. Tests create the overlay, choose a picture, step the scene and compare the
 * pictures shown with isntance.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiSystem.h"
#include "startup/LoadingSceneController.h"
#include "startup/StartupComponents.h"
#include "tests/support/SceneHarness.h"

namespace tallowmir {
namespace {

using Option = LoadingSceneController::LoadingSceneOptions;

// The shipped overlay template over two small scenes, to see what it keeps across a load.
class LoadingSceneControllerTest : public ::testing::Test {
protected:
    // The component types and the asset root must be in place before an overlay is created, since
    // the template needs both.
    void SetUp() override {
        platform::ui::install(h.engine());
        registerStartupComponents(h.registry());
        h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
        h.putScene("Here", {{"objects", {{{"name", "Marker"}}}}});
        h.putScene("There", {{"objects", {{{"name", "Other"}}}}});
        ASSERT_TRUE(h.loadScene("Here"));
    }
    // The pointer is static and would otherwise carry over into the next test.
    void TearDown() override { LoadingSceneController::isntance.reset(); }

    LoadingSceneController* createOverlay() {
        platform::engine::GameObject* overlay = h.engine().instantiate(LoadingSceneController::kTemplatePath);
        // Gives null when the template cannot be created or has no controller, so callers check
        // the result before using it.
        return overlay ? overlay->getComponent<LoadingSceneController>() : nullptr;
    }

    // The names of the pictures shown.
    std::string shown() const {
        std::string names;
        for (const char* picture : {"GameSplash", "TutorialSplash", "MultiplayerSplash", "PracticeSplash"}) {
            const platform::engine::GameObject* o = h.find(std::string("LoadingScenePopUp/") + picture);
            // Names are joined with commas, so two pictures shown at once read as
            // GameSplash,TutorialSplash and fail a comparison with a single name.
            if (o && o->activeSelf()) names += (names.empty() ? "" : ",") + std::string(picture);
        }
        return names;
    }

    tests::SceneHarness h;
};

TEST_F(LoadingSceneControllerTest, EachOptionShowsItsPictureAndOnlyTwoOutliveTheNextLoad) {
    struct Case {
        Option option;
        const char* picture;
        bool kept;
    };
    const Case cases[] = {
        {Option::GAME_SPLASH, "GameSplash", false},
        {Option::TUTORIAL_SPLASH, "TutorialSplash", true},
        {Option::MULTIPLAYER_SPLASH, "MultiplayerSplash", true},
        {Option::PRACTICE_SPLASH, "PracticeSplash", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // Going back to Here gives each case the same starting scene after the previous one ended
        // in There.
        ASSERT_TRUE(h.loadScene("Here"));
        LoadingSceneController* overlay = createOverlay();
        ASSERT_NE(overlay, nullptr);
        h.step();
        EXPECT_EQ(shown(), "") << "all pictures hidden until one is chosen";
        overlay->selectSplash(Option::GAME_SPLASH);  // an earlier choice is replaced, not added to
        overlay->selectSplash(c.option);
        EXPECT_EQ(shown(), c.picture);
        EXPECT_EQ(LoadingSceneController::isntance.get() == overlay, c.kept);

        h.engine().loadScene("There");
        h.step();
        EXPECT_EQ(h.find("LoadingScenePopUp") != nullptr, c.kept);
        EXPECT_NE(h.find("Other"), nullptr);
        if (c.kept) {
            // A kept overlay would also survive the load that begins the next case and be found
            // there by name, so it is removed here. The pointer is checked after a step, once the
            // removal has taken effect.
            h.find("LoadingScenePopUp")->destroy();
            h.step();
            EXPECT_FALSE(LoadingSceneController::isntance) << "a destroyed overlay is no longer kept";
        }
    }
}

TEST_F(LoadingSceneControllerTest, ValueOutsideTheOptionsChangesNothing) {
    LoadingSceneController* overlay = createOverlay();
    ASSERT_NE(overlay, nullptr);
    overlay->selectSplash(Option::PRACTICE_SPLASH);
    // 4 and -1 lie on either side of the options. The picture chosen before must stay, and the
    // overlay must not become a kept one.
    overlay->selectSplash(static_cast<Option>(4));
    overlay->selectSplash(static_cast<Option>(-1));
    EXPECT_EQ(shown(), "PracticeSplash");
    EXPECT_FALSE(LoadingSceneController::isntance);
}

TEST_F(LoadingSceneControllerTest, StartLoadingShowsTheGamePictureWhenItStarts) {
    LoadingSceneController* overlay = createOverlay();
    ASSERT_NE(overlay, nullptr);
    // The flag is read when the overlay starts, so it has to be set between creation and the first
    // step; until then no picture shows.
    overlay->isStartLoading = true;
    EXPECT_EQ(shown(), "");
    h.step();
    EXPECT_EQ(shown(), "GameSplash");
}

TEST_F(LoadingSceneControllerTest, AnOverlayThatIsNotKeptLeavesTheKeptOneInPlace) {
    LoadingSceneController* kept = createOverlay();
    ASSERT_NE(kept, nullptr);
    kept->selectSplash(Option::TUTORIAL_SPLASH);
    LoadingSceneController* other = createOverlay();
    ASSERT_NE(other, nullptr);
    // An overlay that goes away may clear isntance only if it is the one pointed to, or the kept
    // overlay would be lost.
    other->gameObject().destroy();
    h.step();
    EXPECT_EQ(LoadingSceneController::isntance.get(), kept);
}

}  // namespace
}  // namespace tallowmir
