/*
 * Checks how an English key becomes the text shown in the chosen language: first the bare table
 * lookup, then scene components that rewrite their own text, then the pop-up that picks a language
 * and loads its word lists. The choice is one static, GlobalVars::languageChoosed, so a test sets
 * it before it looks a text up or loads a scene. The pop-up tests work over temporary stores and
 * one-word lists, which lets them save a choice, restart the run and read it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "frontend/ChooseLanguageMenuController.h"
#include "frontend/LocalizationDataDictionary.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/TextResources.h"
#include "platform/storage/LocalStores.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "startup/GlobalVars.h"
#include "tests/frontend/FrontendScene.h"
#include "tests/startup/GlobalVarsTestAccess.h"
#include "tests/support/TempFolder.h"

namespace tallowmir {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Even English goes through the table, as a key and its English text can differ. Three fallbacks
// must stay apart: a row with no text for a listed language gives the key, a value outside the
// enumeration gives the English text, and a string that is no key comes back unchanged.
TEST(LocalizationDataDictionary, TextByLanguage) {
    struct Case {
        const char16_t* key;
        LanguagesAvailable language;
        const char16_t* shown;
    };
    // The two casts lie on either side of the enumerators, so a range check that tests only the
    // upper end would let -1 through and fail here.
    const auto outOfRange = static_cast<LanguagesAvailable>(42);
    const auto negative = static_cast<LanguagesAvailable>(-1);
    // The two spaces in "45 seconds  per turn" belong to the key. Because keys match exactly,
    // tidying them here would look up a different string.
    const Case cases[] = {
        {u"WAITING FOR PLAYERS . . .", LanguagesAvailable::English, u"LOOKING FOR PLAYERS..."},
        {u"WAITING FOR PLAYERS . . .", LanguagesAvailable::Bulgarian, u"ТЪРСЯТ СЕ ИГРАЧИ..."},
        {u"LOOKING FOR PLAYERS . . .", LanguagesAvailable::English, u"LOOKING FOR PLAYERS..."},
        {u"Enjoy our game?\n<size=50>Rate us!</size>", LanguagesAvailable::English,
         u"Enjoying our game?\n<size=50>Rate us!</size>"},
        {u"Enjoy our game?\n<size=50>Rate us!</size>", LanguagesAvailable::Bulgarian,
         u"Харесвате играта?\n<size=50>Оценете ни!</size>"},
        {u"MULTIPLAYER", LanguagesAvailable::Bulgarian, u"ОНЛАЙН ИГРА"},
        {u"Confirm password is not matching!", LanguagesAvailable::Bulgarian, u"Паролите не съвпадат!"},
        {u"MULTIPLAYER", LanguagesAvailable::Russian, u"MULTIPLAYER"},  // no Russian texts: the key
        {u"WAITING FOR PLAYERS . . .", LanguagesAvailable::Thailand, u"WAITING FOR PLAYERS . . ."},
        {u"WAITING FOR PLAYERS . . .", outOfRange, u"LOOKING FOR PLAYERS..."},  // outside the range: English
        {u"WAITING FOR PLAYERS . . .", negative, u"LOOKING FOR PLAYERS..."},
        {u"Ivanka_99", LanguagesAvailable::Bulgarian, u"Ivanka_99"},  // a player's name is no key
        {u"multiplayer", LanguagesAvailable::Bulgarian, u"multiplayer"},  // keys are exact
        {u"45 seconds  per turn", LanguagesAvailable::Bulgarian, u"45 секунди на ход"},
        {u"", LanguagesAvailable::Bulgarian, u""},
    };
    for (const Case& c : cases) {
        // The lookup takes no language argument but reads this static, so it has to be set before
        // each call.
        GlobalVars::languageChoosed = c.language;
        EXPECT_EQ(LocalizationDataDictionary::GetLocalizedText(c.key), c.shown)
            << platform::engine::toUtf8(c.key) << " in language " << static_cast<int>(c.language);
    }
    // The static outlives the test, so it goes back to English for the tests that run later in the
    // same process.
    GlobalVars::languageChoosed = LanguagesAvailable::English;
}

TEST(LocalizationDataDictionary, EveryRowHasABulgarianTextInCyrillic) {
    // The test reads the map itself and not through a lookup, so it fills the table first and does
    // not depend on an earlier test having done so.
    LocalizationDataDictionary::fillTable();
    // The listed rows, the match scene's own, the main menu's, those of the result, rank and statistics
    // screens, the friends page's with the languages an invite names, the menu tutorial's, the account
    // panel's with the sign-in refusals it shows, the start screens' and the customisation screens'.
    EXPECT_EQ(LocalizationDataDictionary::LocalizationDictionary.size(), 316u);
    for (const auto& [key, row] : LocalizationDataDictionary::LocalizationDictionary) {
        // A fatal check, because the next statement dereferences the optional.
        ASSERT_TRUE(row.Bulgarian.has_value()) << platform::engine::toUtf8(key);
        // One letter from U+0400 to U+04FF is enough. A text that mixes Latin tags such as
        // <size=50> with Bulgarian words passes, while an English text copied into the Bulgarian
        // field fails.
        const bool cyrillic = std::any_of(row.Bulgarian->begin(), row.Bulgarian->end(),
                                          [](char16_t c) { return c >= 0x0400 && c <= 0x04FF; });
        EXPECT_TRUE(cyrillic) << platform::engine::toUtf8(key) << " is not translated";
        // No row has a Russian text, and that is why the Russian lookup in the test above gives
        // back its key.
        EXPECT_FALSE(row.Russian.has_value());
    }
}

// A screen with a fixed text, a changing text and a changing 3D text, in the chosen language.
class LocalisedScreen : public ::testing::Test {
protected:
    // The language is set before the objects load, so the components start in it. Practice carries
    // the component for fixed texts; Result, Empty and Letter carry the one for changing texts,
    // and Letter has a TextMesh in place of a UI text.
    bool load(LanguagesAvailable language) {
        GlobalVars::languageChoosed = language;
        auto text = [](const std::string& value) { return component("Text", {{"text", value}}); };
        return s.loadObjects(json::array({
            object("Localization", json::array({component("LocalizationDataDictionary", {{"bulgarianFont", "Cyrillic"}})})),
            object("Canvas", json::array({component("Canvas")}),
                   json::array({object("Practice", json::array({text("PRACTICE"), component("LocalizeTextField")})),
                                object("Result", json::array({text("GAME OVER"), component("LocalizeDynamicTextField")})),
                                object("Empty", json::array({text(""), component("LocalizeDynamicTextField")}))})),
            object("Letter", json::array({component("TextMesh", {{"text", "DRAW!"}}), component("LocalizeDynamicTextField")})),
        }));
    }
    // Neither lookup is checked, so the path must name an object with a Text component. Letter has
    // none, and its TextMesh is fetched directly where it is needed.
    platform::ui::Text& text(const char* path) { return *s.find(path)->getComponent<platform::ui::Text>(); }

    FrontendScene s;
};

TEST_F(LocalisedScreen, BulgarianTextsAndTheCyrillicFontForChangingTexts) {
    ASSERT_TRUE(load(LanguagesAvailable::Bulgarian));
    s.step();
    EXPECT_EQ(s.pointer().textShown("Canvas/Practice"), u"ТРЕНИРОВКА");
    EXPECT_EQ(text("Canvas/Practice").font, "DejaVuSans") << "a fixed text keeps its font";
    EXPECT_EQ(s.pointer().textShown("Canvas/Result"), u"КРАЙ НА ИГРАТА");
    EXPECT_EQ(text("Canvas/Result").font, "Cyrillic");
    EXPECT_EQ(s.pointer().textShown("Letter"), u"РАВЕНСТВО!") << "the 3D text when there is no UI text";
    EXPECT_EQ(s.find("Letter")->getComponent<platform::ui::TextMesh>()->font, "Cyrillic");
    // An empty text stays empty in Bulgarian, in line with the lookup of the empty key.
    EXPECT_TRUE(text("Canvas/Empty").text.empty());
}

TEST_F(LocalisedScreen, ATextSetByOtherCodeIsTranslatedBeforeItIsDrawn) {
    ASSERT_TRUE(load(LanguagesAvailable::Bulgarian));
    s.step();
    // The result screen writes its English key during an update.
    struct Writer : platform::engine::Behaviour {
        platform::ui::Text* target = nullptr;
        std::u16string value;
        // Writes once and then clears its value, so later frames leave the target alone and a
        // change seen there comes from the localising component.
        void update() override {
            if (!value.empty()) target->text = value;
            value.clear();
        }
    };
    auto& writer = s.find("Canvas/Result")->addComponent<Writer>();
    writer.target = &text("Canvas/Result");
    // The value reaches the target only in the update of the next step. To show the Bulgarian text
    // after that one step, the translation has to run later in the frame than this update.
    writer.value = u"YOU WIN!";
    s.step();
    EXPECT_EQ(text("Canvas/Result").text, u"ПОБЕДА!") << "in the same frame";
    // A name that is no key passes through as written. The three further frames below, in which
    // nothing writes, show that it is not altered later either.
    writer.value = u"Ivanka";
    s.step();
    EXPECT_EQ(text("Canvas/Result").text, u"Ivanka");
    s.step(3);
    EXPECT_EQ(text("Canvas/Result").text, u"Ivanka") << "a text already worked on is left alone";
}

TEST_F(LocalisedScreen, EnglishKeepsTheFontAndShowsTheEnglishField) {
    ASSERT_TRUE(load(LanguagesAvailable::English));
    s.step();
    EXPECT_EQ(s.pointer().textShown("Canvas/Result"), u"GAME OVER");
    // The scene gives no font, so this is the one a Text has by default. English keeps it even on
    // the changing text, which Bulgarian moves to the Cyrillic font.
    EXPECT_EQ(text("Canvas/Result").font, "DejaVuSans");
}

// The language pop-up over real stores and word lists of our own.
class LanguagePopUp : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder.path() / "Resources" / "Dictionaries");
        // The pairs spell out their type because a range-for cannot deduce an element type from
        // nested braces. Each length gets the same one-word file, and since "cat" and "луд" have
        // three letters, the tests look only in DictionaryWords_3.
        for (const auto& [language, words] : {std::pair<std::string, std::string>{"English", "cat\n"},
                                              std::pair<std::string, std::string>{"Bulgarian", "луд\n"}})
            for (int length : {3, 4, 5})
                std::ofstream(folder.path() / "Resources" / "Dictionaries" /
                              ("dictionary_" + language + "_" + std::to_string(length) + ".txt"))
                    << words;
        // The roots are shared by the whole process, so the old ones are kept here and put back in
        // TearDown.
        previousRoots = platform::engine::TextResources::roots();
        platform::engine::TextResources::setRoots({folder.path() / "Resources"});
        fs::create_directories(folder.path() / "data");
        stores = std::make_unique<platform::storage::LocalStores>(folder.path() / "data");
        // GlobalVars gets plain pointers into stores that the fixture owns.
        GlobalVars::saveServices.preferences = &stores->preferences();
        GlobalVars::saveServices.credentials = &stores->credentials();
    }
    void TearDown() override {
        // Drops those pointers before the fixture's stores are destroyed, as the static would
        // otherwise keep dangling ones.
        GlobalVars::saveServices = {};
        platform::engine::TextResources::setRoots(previousRoots);
        // The word tables are static too. Words left in them could make the next test's contains
        // checks pass without any load.
        for (WordTable* table : {&GlobalVars::DictionaryWords_3, &GlobalVars::DictionaryWords_4,
                                 &GlobalVars::DictionaryWords_5})
            table->clear();
        GlobalVars::loadDictionaryDone = false;
    }
    // Reads the store back as the next run would.
    void restartAndLoad() {
        // The reset comes before the load, so that the checks afterwards see what the store held
        // and not what was still in memory.
        GlobalVarsTestAccess::restartRun();
        GlobalVars::LoadGameData();
    }

    // Members are destroyed in reverse order: the scene goes first, then the stores, and the
    // folder that holds their files last.
    tests::TempFolder folder;
    std::vector<fs::path> previousRoots;
    std::unique_ptr<platform::storage::LocalStores> stores;
    FrontendScene s;
};

TEST_F(LanguagePopUp, ChoosingBulgarianSavesLoadsItsWordsAndMovesOn) {
    auto& popUp = s.instantiate("Prefabs/PopUpMenus/ChooseLanguagePopUp");
    int steps = 0;
    // The callback captures locals by reference, so it must not run after this test has returned.
    // Counting its calls shows that one tap leads to exactly one next step.
    popUp.getComponent<ChooseLanguageMenuController>()->setupCallbackWhenLanguageWasChosen([&] {
        ++steps;
        EXPECT_TRUE(GlobalVars::loadDictionaryDone) << "the lists are loaded before the next step";
    });
    s.step();
    EXPECT_EQ(s.pointer().textShown("ChooseLanguagePopUp/Panel/Bulgarian/Caption"), u"Български");
    s.pointer().tap("ChooseLanguagePopUp/Panel/Bulgarian");
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::Bulgarian);
    EXPECT_TRUE(GlobalVars::DictionaryWords_3.contains(u"луд"));
    // The absence of the English word shows that the lists of the chosen language are loaded alone
    // and not added to the English ones.
    EXPECT_FALSE(GlobalVars::DictionaryWords_3.contains(u"cat"));
    restartAndLoad();
    EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::Bulgarian);
    EXPECT_TRUE(GlobalVars::isLanguageChoosed);
}

TEST_F(LanguagePopUp, UnknownCodeKeepsTheLanguageButCountsAsAChoice) {
    // Starts from Bulgarian, so that an unknown code falling back to English would be noticed.
    GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
    auto& popUp = s.instantiate("Prefabs/PopUpMenus/ChooseLanguagePopUp");
    auto* chooser = popUp.getComponent<ChooseLanguageMenuController>();
    chooser->chooseLanguage("XX");
    EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::Bulgarian);
    EXPECT_TRUE(GlobalVars::isLanguageChoosed);
    EXPECT_TRUE(GlobalVars::DictionaryWords_3.contains(u"луд")) << "the unchanged language's lists are reloaded";
    EXPECT_TRUE(s.harness().log().contains("XX"));
    // The choice must also be saved: after a restart the flag can only be true if it came back
    // from the store.
    restartAndLoad();
    EXPECT_TRUE(GlobalVars::isLanguageChoosed);
}

TEST_F(LanguagePopUp, GoToMainMenuLoadsItAfterThreeTenths) {
    // The target scene holds one object, Menu, whose absence before the delay ends shows that the
    // load has not happened early.
    s.harness().putScene("MainMenu", {{"objects", json::array({object("Menu")})}});
    auto& popUp = s.instantiate("Prefabs/PopUpMenus/ChooseLanguagePopUp");
    popUp.getComponent<ChooseLanguageMenuController>()->goToMainMenu();
    // The two waits stand on either side of 0.3 seconds: after 0.25 the menu is not there yet,
    // after 0.25 + 0.1 = 0.35 it is.
    s.stepSeconds(0.25f);
    EXPECT_EQ(s.find("Menu"), nullptr);
    s.stepSeconds(0.1f);
    EXPECT_EQ(s.engine().activeSceneName(), "MainMenu");
}

// Codes match exactly and in capitals, so "bg" gives no language. Turkish answers to "TU" and not
// to "TR", so the codes cannot be filled in from a standard list.
TEST(ChooseLanguageMenuController, LanguageCodes) {
    struct Case {
        const char* code;
        std::optional<LanguagesAvailable> language;
    };
    const Case cases[] = {
        {"EN", LanguagesAvailable::English}, {"BG", LanguagesAvailable::Bulgarian}, {"TU", LanguagesAvailable::Turkish},
        {"CN", LanguagesAvailable::Chinese}, {"TH", LanguagesAvailable::Thailand},  {"bg", std::nullopt},
        {"TR", std::nullopt},                {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseLanguageMenuController::languageOfCode(c.code), c.language) << c.code;
}

}  // namespace
}  // namespace tallowmir
