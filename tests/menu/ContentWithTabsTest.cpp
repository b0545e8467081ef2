/*
 * Builds a small tab strip from JSON inside the real menu and checks which view is active and what
 * the callback hears. Taps go through the pointer to the buttons, while the drag case calls the
 * controller directly. The fixture's heard list records each reported tab index in order.
 */
#include <gtest/gtest.h>

#include "menu/ContentWithTabsController.h"
#include "tests/menu/MainMenuFixture.h"

namespace tallowmir {
namespace {

using nlohmann::json;

// Anchors and pivot sit at the centre, so x and y are offsets from the parent's centre and the
// size is absolute.
json rect(float x, float y, float w, float hgt) {
    return {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"pivot", {0.5, 0.5}}, {"anchoredPosition", {x, y}}, {"sizeDelta", {w, hgt}}};
}

// A strip of two tabs over two views, put on the home panel of the real menu.
class ContentTabs : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        // The lambda is called on the spot to build WeekTab. Its Image catches the pointer so that
        // a tap has something to hit.
        json tab = [](const char* name, float x) {
            return json{{"name", name}, {"rect", rect(x, -700, 300, 120)},
                        {"components", json::array({{{"type", "Image"}, {"fields", {{"catchesPointer", true}}}}, {{"type", "Button"}}})}};
        }("WeekTab", -200);
        // Buttons and views are paired by index, so both lists must keep the same order. The
        // default focus is 1, the second tab, so that a controller which ignored the field and
        // opened the first would be noticed.
        h.putTemplate("Prefabs/Test/Tabs",
                      {{"name", "Tabs"},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 0.5}}, {"anchoredPosition", {0, 0}}, {"sizeDelta", {0, 0}}}},
                       {"components", json::array({{{"type", "ContentWithTabsController"},
                                                    {"fields", {{"tabButtons", {"Tabs/WeekTab", "Tabs/MonthTab"}},
                                                                {"content", {"Tabs/WeekView", "Tabs/MonthView"}},
                                                                {"defaultFocus", 1}}}}})},
                       {"children", json::array({tab,
                                                 {{"name", "MonthTab"}, {"rect", rect(200, -700, 300, 120)},
                                                  {"components", json::array({{{"type", "Image"}, {"fields", {{"catchesPointer", true}}}}, {{"type", "Button"}}})}},
                                                 {{"name", "WeekView"}}, {{"name", "MonthView"}}})}});
        tabs = h.engine().instantiate("Prefabs/Test/Tabs", h.find("MenuCanvas/MenuHolder/HomePanel"));
        ASSERT_NE(tabs, nullptr);
        // The controller gets its first frame before the callback is set, so the opening of the
        // default tab does not end up in heard.
        h.step();
        controller = tabs->getComponent<ContentWithTabsController>();
        controller->setupCallback([this](int tab) { heard.push_back(tab); });
    }
    bool shown(const char* view) { return tabs->findChild(view)->activeSelf(); }

    platform::engine::GameObject* tabs = nullptr;
    ContentWithTabsController* controller = nullptr;
    std::vector<int> heard;
};

TEST_F(ContentTabs, ATabShowsItsViewAndTellsTheCallbackOnce) {
    EXPECT_FALSE(shown("WeekView"));
    EXPECT_TRUE(shown("MonthView")) << "the default focus";
    pointer.tap("MenuCanvas/MenuHolder/HomePanel/Tabs/WeekTab");
    EXPECT_TRUE(shown("WeekView"));
    EXPECT_FALSE(shown("MonthView"));
    // Index 0 is already current, so this second tap must not add another 0 to the list.
    pointer.tap("MenuCanvas/MenuHolder/HomePanel/Tabs/WeekTab");
    EXPECT_EQ(heard, (std::vector<int>{0})) << "the current tab again does nothing";
    EXPECT_TRUE(h.log().contains("callback set!"));
}

TEST_F(ContentTabs, AClickDuringAStripDragIsDropped) {
    menu().isDragging = true;
    // The handler is called directly with the flag set by hand, so the outcome depends on
    // isDragging alone and not on how a pointer gesture would set it.
    controller->tabButtonClicked(0);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(h.log().contains("was dragging no click"));
    menu().isDragging = false;
}

}  // namespace
}  // namespace tallowmir
