/*
 * Turns a save record into JSON text and back, one key for each field. Both directions spell out
 * the same list of keys, so a field added to the record has to be added to both under one
 * spelling, or it is lost between saving and loading. Reading checks for errors once, after the
 * last key, so a caller gets a complete record or nothing.
 */
#include "startup/CloudDataJsonFormat.h"

#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "startup/JsonRecordReader.h"

namespace tallowmir {

std::string CloudDataJsonFormat::toJson() const {
    using platform::engine::toUtf8;
    // ordered_json keeps keys in the order they are assigned, while the library's plain json type
    // sorts them by name, so the assignments below must follow the declaration order.
    nlohmann::ordered_json json;
    json["isPlayerNameChanged"] = isPlayerNameChanged;
    json["isGameRatedWithRateBox"] = isGameRatedWithRateBox;
    json["GameLaunchedNum"] = GameLaunchedNum;
    json["wasTutorialDone"] = wasTutorialDone;
    json["gamesPlayed"] = gamesPlayed;
    json["gamesWon"] = gamesWon;
    json["cloudSaveJsonVersionNum"] = cloudSaveJsonVersionNum;
    json["isRefundGivven"] = isRefundGivven;
    // The JSON library holds strings as UTF-8, so the UTF-16 fields are converted.
    json["playfabMessageFromDevs"] = toUtf8(playfabMessageFromDevs);
    json["lastGameLaunchedServerTime"] = toUtf8(lastGameLaunchedServerTime);
    json["_dailyRewardsCollectedNum"] = toUtf8(_dailyRewardsCollectedNum);
    json["headAttachablesOwned"] = toUtf8(headAttachablesOwned);
    json["faceAttachablesOwned"] = toUtf8(faceAttachablesOwned);
    json["upperClothesAttachablesOwned"] = toUtf8(upperClothesAttachablesOwned);
    json["bottomClothesAttachablesOwned"] = toUtf8(bottomClothesAttachablesOwned);
    json["itemsEquiped"] = toUtf8(itemsEquiped);
    json["fontsOwned"] = toUtf8(fontsOwned);
    json["gridsOwned"] = toUtf8(gridsOwned);
    json["tablesOwned"] = toUtf8(tablesOwned);
    json["uiItemsEquiped"] = toUtf8(uiItemsEquiped);
    return dumpJsonRecord(json);
}

std::optional<CloudDataJsonFormat> CloudDataJsonFormat::fromJson(std::string_view utf8) {
    // Starts from the default values: a text with only gamesWon set to 4 gives gamesWon 4,
    // cloudSaveJsonVersionNum 1 and empty texts.
    CloudDataJsonFormat record;
    JsonRecordReader reader(utf8);
    reader.read("isPlayerNameChanged", record.isPlayerNameChanged);
    reader.read("isGameRatedWithRateBox", record.isGameRatedWithRateBox);
    reader.read("GameLaunchedNum", record.GameLaunchedNum);
    reader.read("wasTutorialDone", record.wasTutorialDone);
    reader.read("gamesPlayed", record.gamesPlayed);
    reader.read("gamesWon", record.gamesWon);
    reader.read("cloudSaveJsonVersionNum", record.cloudSaveJsonVersionNum);
    reader.read("isRefundGivven", record.isRefundGivven);
    reader.read("playfabMessageFromDevs", record.playfabMessageFromDevs);
    reader.read("lastGameLaunchedServerTime", record.lastGameLaunchedServerTime);
    reader.read("_dailyRewardsCollectedNum", record._dailyRewardsCollectedNum);
    reader.read("headAttachablesOwned", record.headAttachablesOwned);
    reader.read("faceAttachablesOwned", record.faceAttachablesOwned);
    reader.read("upperClothesAttachablesOwned", record.upperClothesAttachablesOwned);
    reader.read("bottomClothesAttachablesOwned", record.bottomClothesAttachablesOwned);
    reader.read("itemsEquiped", record.itemsEquiped);
    reader.read("fontsOwned", record.fontsOwned);
    reader.read("gridsOwned", record.gridsOwned);
    reader.read("tablesOwned", record.tablesOwned);
    reader.read("uiItemsEquiped", record.uiItemsEquiped);
    // One bad value drops the whole record, fields already read included, so a half-read save
    // never reaches the caller.
    if (!reader.ok()) {
        platform::engine::Log::warning("Cloud save record ignored: " + reader.whatIsWrong());
        return std::nullopt;
    }
    return record;
}

}  // namespace tallowmir
