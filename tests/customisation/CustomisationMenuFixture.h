#pragma once

#include "customisation/BoardUIVisualData.h"
#include "customisation/HeroVisualData.h"
#include "platform/engine/Engine.h"
#include "tests/menu/MainMenuFixture.h"

namespace tallowmir {

// The shipped main menu with the shipped catalogues loaded from the stored strings, as after a cloud load
// (no back end), and 1000 coins.
class CustomisationMenuFixture : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        GlobalVars::goldCoins = 1000;
        ASSERT_NE(h.engine().instantiate("Prefabs/Customisation/Catalogues"), nullptr);
        ASSERT_TRUE(HeroVisualData::Instance && BoardUIVisualData::Instance);
        HeroVisualData::Instance->loadVisualData();
        BoardUIVisualData::Instance->loadVisualData();
        h.step();
    }
};

}  // namespace tallowmir
