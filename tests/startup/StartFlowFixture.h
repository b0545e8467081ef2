#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "backend/BackendComponents.h"
#include "customisation/CustomisationComponents.h"
#include "frontend/FrontendComponents.h"
#include "menu/MenuComponents.h"
#include "online/OnlineComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextResources.h"
#include "startup/GlobalVars.h"
#include "startup/StartupComponents.h"
#include "tests/startup/SavedStateFixture.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/SceneHarness.h"

namespace tallowmir {

// The shipped start-up scenes over the real stores of SavedStateFixture, with small word lists of our own
// in a resource folder, driven through the pointer on the test clock.
class StartFlowFixture : public SavedStateFixture {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        previousRoots = platform::engine::TextResources::roots();
        writeWords("English", "cat", "cats", "house");
        writeWords("Bulgarian", "кот", "коза", "котка");
        platform::engine::TextResources::setRoots({folder.path() / "resources"});
        clearWordLists();
        platform::audio::registerComponents(h.registry());
        registerFrontendComponents(h.registry());
        registerBackendComponents(h.registry());
        registerStartupComponents(h.registry());
        registerCustomisationComponents(h.registry());
        registerMenuComponents(h.registry());
        registerBackendComponents(h.registry());
        registerOnlineComponents(h.registry());
        h.addAssetRoot(TALLOWMIR_ASSETS_DIR);
    }

    void TearDown() override {
        platform::engine::TextResources::setRoots(previousRoots);
        clearWordLists();
        SavedStateFixture::TearDown();
    }

    static void clearWordLists() {
        GlobalVars::DictionaryWords_3.clear();
        GlobalVars::DictionaryWords_4.clear();
        GlobalVars::DictionaryWords_5.clear();
        GlobalVars::loadDictionaryDone = false;
    }

    // What an earlier run left in the store.
    void storeEarlierRun(bool privacyAccepted, bool languageChosen, LanguagesAvailable language = LanguagesAvailable::English) {
        GlobalVars::isPrivacyAccepted = privacyAccepted;
        GlobalVars::isLanguageChoosed = languageChosen;
        GlobalVars::languageChoosed = language;
        GlobalVars::SaveGameData();
        restart();
    }

    // Runs frames until the scene is the active one; false when it does not come within the time.
    bool stepUntilScene(const std::string& name, float seconds = 10) {
        return h.stepUntil([&] { return h.engine().activeSceneName() == name; }, static_cast<int>(seconds * 60) + 1);
    }

    // Runs frames until the game time reaches the given time.
    void stepTo(float time) {
        while (h.time().time() < time) h.step();
    }

    bool hasStoredInt(const std::string& key, int value) { return preferences().getInt(key, -99) == value; }

    tests::SceneHarness h;
    tests::PointerDriver pointer{h};

private:
    void writeWords(const std::string& language, const char* three, const char* four, const char* five) {
        const std::filesystem::path dir = folder.path() / "resources" / "Dictionaries";
        std::filesystem::create_directories(dir);
        const char* words[] = {three, four, five};
        for (int n = 3; n <= 5; ++n) std::ofstream(dir / ("dictionary_" + language + "_" + std::to_string(n) + ".txt")) << words[n - 3] << "\n";
    }

    std::vector<std::filesystem::path> previousRoots;
};

}  // namespace tallowmir
