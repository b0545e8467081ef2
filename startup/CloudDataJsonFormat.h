#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmir {

// The private save record kept as the account's "jsonSaveData" on the back end. As JSON: one object,
// keys are the field names in declaration order, no white space. The operators fill
// playfabMessageFromDevs and isRefundGivven on the back end; the client always writes them empty.
class CloudDataJsonFormat {
public:
    bool isPlayerNameChanged = false;
    bool isGameRatedWithRateBox = false;
    int GameLaunchedNum = 0;
    bool wasTutorialDone = false;
    int gamesPlayed = 0;
    int gamesWon = 0;
    int cloudSaveJsonVersionNum = 1;
    bool isRefundGivven = false;
    std::u16string playfabMessageFromDevs;
    std::u16string lastGameLaunchedServerTime;
    std::u16string _dailyRewardsCollectedNum;
    std::u16string headAttachablesOwned;
    std::u16string faceAttachablesOwned;
    std::u16string upperClothesAttachablesOwned;
    std::u16string bottomClothesAttachablesOwned;
    std::u16string itemsEquiped;
    std::u16string fontsOwned;
    std::u16string gridsOwned;
    std::u16string tablesOwned;
    std::u16string uiItemsEquiped;

    std::string toJson() const;
    // Keys missing from the text keep a new record's values; nothing (logged) when the text is not a
    // JSON object of this form.
    static std::optional<CloudDataJsonFormat> fromJson(std::string_view utf8);
};

}  // namespace tallowmir
