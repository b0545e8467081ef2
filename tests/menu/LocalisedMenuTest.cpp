#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/TextEncoding.h"
#include "platform/ui/Text.h"
#include "startup/GlobalVars.h"
#include "tests/menu/MainMenuFixture.h"

namespace tallowmir {
namespace {

bool hasLatinLetter(const std::u16string& text) {
    for (char16_t c : text)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    return false;
}

// The menu in Bulgarian: the home panel, the tab bar and the practice set-up with its bot and timer
// buttons show no English. The game's name is a name.
class LocalisedMenu : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        GlobalVars::languageChoosed = LanguagesAvailable::Bulgarian;
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step(2);
    }
    void TearDown() override { GlobalVars::languageChoosed = LanguagesAvailable::English; }

    void look(const std::string& path, std::set<std::string>& english) {
        const platform::engine::GameObject* root = h.find(path);
        ASSERT_NE(root, nullptr) << path;
        for (const auto* text : root->getComponentsInChildren<platform::ui::Text>())
            if (text->enabled() && hasLatinLetter(text->text) && text->text != u"TALLOWMIR")
                english.insert(text->gameObject().path() + ": " + platform::engine::toUtf8(text->text));
    }
};

TEST_F(LocalisedMenu, HomeTabsAndPracticeSetUpShowNoEnglish) {
    std::set<std::string> english;
    look("MenuCanvas/MenuHolder/HomePanel", english);
    look("MenuCanvas/BottomMenusHolder", english);
    pointer.tap("MenuCanvas/MenuHolder/HomePanel/PracticeButton");
    h.step(2);
    look("ChooseDifficultyPopUp", english);
    for (const std::string& text : english) ADD_FAILURE() << text;
    EXPECT_EQ(pointer.textShownUtf8("ChooseDifficultyPopUp/Panel/Levels/EasyOption/Caption"), "ЛЕСНО");
}

}  // namespace
}  // namespace tallowmir
