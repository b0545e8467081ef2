#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "customisation/BoardUIVisualData.h"
#include "customisation/CustomisationComponents.h"
#include "customisation/CustomizationButtonController.h"
#include "customisation/CosmeticStrings.h"
#include "customisation/CustomizeCharacterMenuController.h"
#include "customisation/HeroVisualData.h"
#include "customisation/HeroVisualsController.h"
#include "menu/ChangePlayerNamePopUpController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "startup/GlobalVars.h"
#include "tests/menu/MenuOverServicesFixture.h"

namespace tallowmir {
namespace {

// A new e-mail account (250 coins on the back end) on the shipped main menu, over the real back-end client and
// the stand-in services, which charge their own prices in the "buy" script.
class CustomisationPurchase : public MenuOverServicesFixture {
protected:
    static constexpr const char* kEmail = "dresser@example.org";
    static constexpr const char* kHeroScreen = "MenuCanvas/CustomizeHeroMenu";
    static constexpr const char* kBoardPage = "MenuCanvas/MenuHolder/BoardCustomizationPanel/";

    void SetUp() override {
        MenuOverServicesFixture::SetUp();
        startMenuGame();
        tests::SceneHarness& h = harness();
        registerCustomisationComponents(h.registry());
        ASSERT_TRUE(backEndClientStarted());
        ASSERT_NE(h.engine().instantiate("Prefabs/Customisation/Catalogues"), nullptr);
        GlobalVars::isPrivacyAccepted = true;
        GlobalVars::wasTutorialDone = true;
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step(2);
        manager().RegisterWithEmail(u"dresser@example.org", u"secret1");
        ASSERT_TRUE(runUntil([] { return PlayFabManager::playFabIsLoggedIn(); }, 10));
        ASSERT_TRUE(runUntil([&] { return h.find("ChangePlayerNamePopUp") != nullptr; }, 10));
        auto* naming = h.component<ChangePlayerNamePopUpController>("ChangePlayerNamePopUp");
        naming->playerNameInputField->setText(u"Dresser");
        naming->setPlayerName();
        ASSERT_TRUE(runUntil([&] { return h.find("ChangePlayerNamePopUp") == nullptr; }, 10));
        GlobalVars::startTutorial = false;
        GlobalVars::isPrivacyAccepted = true;
        ASSERT_TRUE(h.loadScene("MainMenu"));
        ASSERT_TRUE(runUntil([] {
            return HeroVisualData::Instance->hasLoaded && BoardUIVisualData::Instance->hasLoaded && GlobalVars::goldCoins == 250;
        }, 10));
        runFor(1);
        account = accountOf("LoginWithEmailAddress", {{"Email", kEmail}, {"Password", "secret1"}});
    }

    // What the back end holds for the account: its balance and the ids it sold to it.
    std::int64_t backEndBalance() { return inventory()["VirtualCurrency"]["GC"].get<std::int64_t>(); }
    std::vector<std::string> backEndOwned() {
        std::vector<std::string> ids;
        const nlohmann::json held = inventory();
        for (const auto& item : held["Inventory"]) ids.push_back(item["ItemId"]);
        return ids;
    }
    nlohmann::json inventory() {
        return direct->postJson("/Client/GetUserInventory", nlohmann::json::object(), account.ticket).json()["data"];
    }

    std::string shown(const std::string& path) { return pointer->textShownUtf8(path); }
    bool active(const std::string& path) { return harness().find(path) && harness().find(path)->activeInHierarchy(); }
    CustomizeCharacterMenuController& heroScreen() { return *harness().component<CustomizeCharacterMenuController>(kHeroScreen); }
    CustomizationButtonController& boardPage() {
        return *harness().component<CustomizationButtonController>(std::string(kBoardPage).substr(0, std::string(kBoardPage).size() - 1));
    }

    Account account;
};

// A purchase the back end refuses on the hero screen: nothing is bought or worn, the balance is read again,
// and the preview stays for another try.
TEST_F(CustomisationPurchase, ARefusedHeroPurchaseEquipsNothingAndReadsTheBalanceAgain) {
    struct Case {
        const char* what;
        const char* item;          // a head item of the shipped catalogue
        int coinsInMemory;          // what the screen believes before the tap
        std::function<void(HeroAttachableItemsDataClass&)> change;  // the client's catalogue out of step
        const char* labelAfter;
    } cases[] = {
        {"the back end's balance is short", "Crown", 5000, {}, "BUY FOR 1200 COINS"},
        {"an item the back end does not sell", "Cap", 999, [](auto& item) { item.attachableName = "Sombrero"; },
         "BUY FOR 100 COINS"},
        {"a price that is not the back end's", "Cap", 999, [](auto& item) { item.attachablePrice = 1; }, "BUY FOR 1 COINS"},
    };
    const std::string screen = kHeroScreen;
    for (const Case& c : cases) {
        HeroAttachableItemsDataClass* item = nullptr;
        for (auto& head : HeroVisualData::Instance->headAttachables)
            if (head.attachableName == c.item) item = &head;
        ASSERT_NE(item, nullptr) << c.what;
        const HeroAttachableItemsDataClass original = *item;
        if (c.change) c.change(*item);

        pointer->tap("MenuCanvas/MenuHolder/HomePanel/CustomizeHeroButton");
        runFor(0.5f);
        pointer->tap(screen + "/Categories/Head");
        GlobalVars::goldCoins = c.coinsInMemory;
        pointer->tap(screen + "/Items/Item_" + item->attachableName);
        ASSERT_EQ(heroScreen().buttonAction, CustomizeCharacterMenuController::ButtonAction::Buy) << c.what;
        pointer->tap(screen + "/PurchaseButton");
        EXPECT_NE(harness().find("LoadingPopUp"), nullptr) << "waiting for the back end: " << c.what;
        EXPECT_FALSE(heroScreen().isClosingAvailale) << c.what;
        ASSERT_TRUE(runUntil([&] { return heroScreen().isClosingAvailale && GlobalVars::goldCoins == 250; }, 10)) << c.what;
        runFor(0.5f);

        EXPECT_FALSE(item->isBuyed) << c.what;
        EXPECT_EQ(HeroVisualData::Instance->getEquipedHead(), nullptr) << c.what;
        EXPECT_TRUE(backEndOwned().empty()) << c.what;
        EXPECT_EQ(backEndBalance(), 250) << c.what;
        EXPECT_EQ(harness().find("LoadingPopUp"), nullptr) << c.what;
        EXPECT_TRUE(harness().component<platform::ui::Button>(screen + "/PurchaseButton")->interactable) << c.what;
        EXPECT_EQ(heroScreen().currentState.head, item) << "the preview stays for another try: " << c.what;
        EXPECT_EQ(shown(screen + "/PurchaseButton/Label"), c.labelAfter) << c.what;
        if (GlobalVars::goldCoins < heroScreen().getStatePrice()) {
            pointer->tap(screen + "/PurchaseButton");
            EXPECT_EQ(shown(screen + "/PurchaseButton/Label"), "NOT ENOUGH COINS") << c.what;
        }

        pointer->tap("MenuCanvas/BottomMenuCloseButton/CloseCustomizeHeroButton");
        runFor(1);
        EXPECT_EQ(HeroVisualsController::mainMenuInstance->shownHat(), "") << "the menu's hero wears nothing new: " << c.what;
        *item = original;
    }
}

// The confirmed purchase that the refusals are measured against: bought, worn, saved and charged once.
TEST_F(CustomisationPurchase, AConfirmedHeroPurchaseIsOwnedWornAndChargedOnce) {
    const std::string screen = kHeroScreen;
    pointer->tap("MenuCanvas/MenuHolder/HomePanel/CustomizeHeroButton");
    runFor(0.5f);
    pointer->tap(screen + "/Items/Item_Cap");
    EXPECT_EQ(shown(screen + "/PurchaseButton/Label"), "BUY FOR 100 COINS");
    pointer->tap(screen + "/PurchaseButton");
    ASSERT_TRUE(runUntil([&] { return heroScreen().isClosingAvailale && harness().find("LoadingPopUp") == nullptr; }, 10));
    runFor(1);
    const HeroAttachableItemsDataClass* worn = HeroVisualData::Instance->getEquipedHead();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->attachableName, "Cap");
    EXPECT_TRUE(worn->isBuyed);
    EXPECT_EQ(backEndOwned(), std::vector<std::string>{"head/Cap"});
    EXPECT_EQ(backEndBalance(), 150);
    EXPECT_EQ(shown(screen + "/PurchaseButton/Label"), "NO CHANGES");
    pointer->tap("MenuCanvas/BottomMenuCloseButton/CloseCustomizeHeroButton");
    runFor(1);
    EXPECT_EQ(HeroVisualsController::mainMenuInstance->shownHat(), "Cap");
}

// A purchase the board page cannot make: nothing is owned or equipped and the balance is read again; when
// the coins are short the choice stays and the button says so, when the back end refuses the page shows
// the saved theme again.
TEST_F(CustomisationPurchase, ARefusedBoardPurchaseEquipsNothingAndReadsTheBalanceAgain) {
    struct Case {
        const char* what;
        const char* carousel;
        int downs;  // taps on its down arrow from the saved item
        int coinsInMemory;
        std::function<void(CustomizationUIDataClass&)> change;
        const char* shownAfter;
        const char* buttonAfter;
    } cases[] = {
        {"the back end's balance is short", "Grids", 5, 5000, {}, "Ruby", "NOT ENOUGH COINS"},  // Ruby: 800
        {"an item the back end does not sell", "Fonts", 1, 999, [](auto& item) { item.itemName = "Font_Plaid"; }, "Classic",
         "NO CHANGES"},  // Serif: 200
        {"a price that is not the back end's", "Fonts", 1, 999, [](auto& item) { item.itemPrice = 1; }, "Classic", "NO CHANGES"},
    };
    const std::string page = kBoardPage;
    pointer->tap("MenuCanvas/BottomMenusHolder/Tabs/Tab1");
    runFor(1.5f);
    for (const Case& c : cases) {
        const std::string carousel = page + c.carousel + "/";
        const std::string saved = shown(carousel + "Name");
        for (int i = 0; i < c.downs; ++i) pointer->tap(carousel + "Down");
        CustomizationUIDataClass* chosen =
            std::string(c.carousel) == "Grids" ? boardPage().currentState.grid : boardPage().currentState.font;
        ASSERT_NE(chosen, nullptr) << c.what;
        const CustomizationUIDataClass original = *chosen;
        if (c.change) c.change(*chosen);
        boardPage().refreshButton();
        GlobalVars::goldCoins = c.coinsInMemory;
        pointer->tap(page + "BuyButton");
        EXPECT_NE(harness().find("LoadingPopUp"), nullptr) << "waiting for the back end: " << c.what;
        ASSERT_TRUE(runUntil([&] { return GlobalVars::goldCoins == 250 && !boardPage().loadingInst; }, 10)) << c.what;
        runFor(0.5f);

        EXPECT_FALSE(chosen->isBuyed) << c.what;
        EXPECT_FALSE(chosen->isAttached) << c.what;
        EXPECT_TRUE(BoardUIVisualData::Instance->grids[0].isAttached && BoardUIVisualData::Instance->fonts[0].isAttached)
            << "the saved theme stays equipped: " << c.what;
        EXPECT_TRUE(backEndOwned().empty()) << c.what;
        EXPECT_EQ(backEndBalance(), 250) << c.what;
        EXPECT_EQ(harness().find("LoadingPopUp"), nullptr) << c.what;
        EXPECT_TRUE(harness().component<platform::ui::Button>(page + "BuyButton")->interactable) << c.what;
        EXPECT_EQ(shown(carousel + "Name"), c.shownAfter) << c.what;
        EXPECT_EQ(shown(page + "BuyButton/NoChanges"), c.buttonAfter) << c.what;
        EXPECT_NE(saved, "") << c.what;
        *chosen = original;
        // Back to the saved theme for the next case, as leaving the page does.
        boardPage().menuSwitching();
        boardPage().goingToCustomization();
        runFor(0.5f);
    }
}

// The back end's record of what was bought wins at load: an item bought on the back end that the save never
// heard of is owned, and one the save claims but the back end never sold is neither owned nor worn.
TEST_F(CustomisationPurchase, ALoadTakesOwnershipFromTheBackEndNotFromTheSave) {
    int status = 0;
    const auto answer = direct->postJson("/Client/ExecuteCloudScript",
                                         {{"FunctionName", "currencyAddHandler"},
                                          {"FunctionParameter",
                                           {{"currency", "GC"}, {"PID", account.id}, {"rewardType", "buy"}, {"price", 100},
                                            {"items", {"head/Cap"}}}}},
                                         account.ticket);
    status = answer.status;
    ASSERT_EQ(status, 200) << answer.body;
    ASSERT_EQ(backEndOwned(), std::vector<std::string>{"head/Cap"}) << answer.body;

    HeroVisualData& hero = *HeroVisualData::Instance;
    HeroAttachableItemsDataClass* crown = nullptr;
    HeroAttachableItemsDataClass* cap = nullptr;
    for (auto& head : hero.headAttachables) {
        if (head.attachableName == "Crown") crown = &head;
        if (head.attachableName == "Cap") cap = &head;
    }
    ASSERT_TRUE(crown && cap);
    // The save claims the crown, bought and worn; it knows nothing of the cap.
    crown->isBuyed = crown->isAttached = true;
    hero.saveVisualData();
    GlobalVars::SaveGameData();
    hero.loadVisualData();
    ASSERT_TRUE(crown->isBuyed && !cap->isBuyed);

    manager().GetUserData();
    ASSERT_TRUE(runUntil([&] { return cap->isBuyed; }, 10)) << "the back end's cap arrives with the load";
    runFor(1);
    EXPECT_FALSE(crown->isBuyed);
    EXPECT_FALSE(crown->isAttached);
    EXPECT_EQ(HeroVisualsController::mainMenuInstance->shownHat(), "") << "the menu's hero no longer wears the crown";

    pointer->tap("MenuCanvas/MenuHolder/HomePanel/CustomizeHeroButton");
    runFor(0.5f);
    const std::string tiles = std::string(kHeroScreen) + "/Items/";
    EXPECT_EQ(shown(tiles + "Item_Cap/Price"), "Equip");
    EXPECT_EQ(shown(tiles + "Item_Crown/Price"), "1,200");

    // What the next cloud save sends is what the back end holds.
    const size_t capAt = static_cast<size_t>(cap - hero.headAttachables.data());
    const size_t crownAt = static_cast<size_t>(crown - hero.headAttachables.data());
    hero.saveVisualData();
    const std::vector<bool> saved = CosmeticStrings::readOwned(GlobalVars::headAttachablesOwned());
    ASSERT_GT(saved.size(), std::max(capAt, crownAt));
    EXPECT_TRUE(saved[capAt]);
    EXPECT_FALSE(saved[crownAt]);
}

}  // namespace
}  // namespace tallowmir
