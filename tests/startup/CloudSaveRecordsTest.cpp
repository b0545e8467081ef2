/*
 * Checks how game state leaves for the cloud and comes back through SaveDataForCloud, which works
 * on the static members of GlobalVars. A typical test sets local values, builds a CloudUserData by
 * hand or with generateSaveDataForCloud(), imports it and compares GlobalVars afterwards. Two
 * imports are told apart: loadImportantDataFromCloud() takes cosmetics and the tutorial flag,
 * while loadSaveDataFromCloud() takes counts and flags and ends with a local save. As the state
 * and both events are static, starting values are set again between cases and event handlers are
 * removed when a test is done.
 */
#include <gtest/gtest.h>

#include <functional>

#include "backend/UserDataRecord.h"
#include "platform/engine/TextEncoding.h"
#include "startup/CloudDataJsonFormat.h"
#include "startup/PublicCloudDataJsonFormat.h"
#include "startup/SaveDataForCloud.h"
#include "tests/startup/SavedStateFixture.h"
#include "tests/support/LogCapture.h"

namespace tallowmir {
namespace {

using platform::engine::fromUtf8;
using platform::engine::toUtf8;

// Counts the two cloud events while it lives.
class EventCounter {
public:
    // The handlers capture this, so the counter must stay at one address, and its destructor has
    // to remove them before the object is gone. The two counts are declared ahead of the ids and
    // are therefore already zero when the handlers are added.
    EventCounter()
        : importantId(SaveDataForCloud::PlayFabImportantDataWasLoadedEvent.add([this] { ++important; })),
          messageId(SaveDataForCloud::MessageFromDevsInPlayfabEvent.add([this] { ++messages; })) {}
    ~EventCounter() {
        SaveDataForCloud::PlayFabImportantDataWasLoadedEvent.remove(importantId);
        SaveDataForCloud::MessageFromDevsInPlayfabEvent.remove(messageId);
    }
    int important = 0;
    int messages = 0;

private:
    int importantId;
    int messageId;
};

// Builds the two keys of a cloud save: the JSON as one text and the save count beside it. A
// nullptr leaves the savesMade key out, which is a different case from a key with unreadable text.
CloudUserData withRecord(const std::string& json, const char16_t* savesMade = u"7") {
    CloudUserData data{{u"jsonSaveData", fromUtf8(json)}};
    if (savesMade != nullptr) data[u"savesMade"] = savesMade;
    return data;
}

// Mixes the kinds of value an import has to tell apart: filled texts, empty texts such as
// gridsOwned, a null for bottomClothesAttachablesOwned, and the key extra, which the format does
// not know. Neither the null nor the unknown key may make the record unreadable.
const char* const kFullRecord =
    R"({"isPlayerNameChanged":false,"isGameRatedWithRateBox":true,"GameLaunchedNum":40,"wasTutorialDone":true,)"
    R"("gamesPlayed":0,"gamesWon":0,"cloudSaveJsonVersionNum":1,"isRefundGivven":true,)"
    R"("playfabMessageFromDevs":"Здравейте!","lastGameLaunchedServerTime":"01/03/2025 10:00:00 AM",)"
    R"("_dailyRewardsCollectedNum":"cloudCounter","headAttachablesOwned":"cloudHead","faceAttachablesOwned":"",)"
    R"("upperClothesAttachablesOwned":"cloudUpper","bottomClothesAttachablesOwned":null,"itemsEquiped":"cloudEquipped",)"
    R"("fontsOwned":"cloudFonts","gridsOwned":"","tablesOwned":"cloudTables","uiItemsEquiped":"cloudUi","extra":[1,2]})";

void setLocalCosmetics() {
    GlobalVars::setHeadAttachablesOwned(u"localHead");
    GlobalVars::faceAttachablesOwned = u"localFace";
    GlobalVars::bottomClothesAttachablesOwned = u"localBottom";
    GlobalVars::gridsOwned = u"localGrids";
    GlobalVars::itemsEquipped = u"localEquipped";
}

class CloudSaveRecordsTest : public SavedStateFixture {};

// The JSON is compared as text, so the key order and spellings such as isRefundGivven and
// itemsEquiped are part of the format. A renamed key would no longer match records written before.
TEST_F(CloudSaveRecordsTest, NewDeviceWritesItsRecordsInDeclarationOrder) {
    GlobalVars::LoadGameData();  // first launch
    const CloudUserData save = SaveDataForCloud().generateSaveDataForCloud();
    EXPECT_EQ(save.size(), 2u);
    // LoadGameData() has counted this launch, hence GameLaunchedNum 1. The daily reward counter is
    // written in its stored text form and not as a number, even on a new device.
    EXPECT_EQ(toUtf8(save.at(u"jsonSaveData")),
              R"({"isPlayerNameChanged":false,"isGameRatedWithRateBox":false,"GameLaunchedNum":1,)"
              R"("wasTutorialDone":false,"gamesPlayed":0,"gamesWon":0,"cloudSaveJsonVersionNum":1,)"
              R"("isRefundGivven":false,"playfabMessageFromDevs":"","lastGameLaunchedServerTime":"",)"
              R"("_dailyRewardsCollectedNum":"iBVht2~C","headAttachablesOwned":"","faceAttachablesOwned":"",)"
              R"("upperClothesAttachablesOwned":"","bottomClothesAttachablesOwned":"","itemsEquiped":"",)"
              R"("fontsOwned":"","gridsOwned":"","tablesOwned":"","uiItemsEquiped":""})");
    EXPECT_EQ(save.at(u"savesMade"), u"0");

    GlobalVars::gamesPlayed = 5;
    GlobalVars::gamesDrwan = 1;
    // Nothing here sets longestStreak, yet the record below expects 2: this setter also lifts the
    // longest streak when the current one passes it.
    GlobalVars::setCurrentWinStreak(2);
    GlobalVars::rankdStars = 3;
    GlobalVars::allScore = 210;
    GlobalVars::fullGamesPlayed = 4;
    const CloudUserData stats = SaveDataForCloud().generateSaveDataForPublicCloud();
    EXPECT_EQ(toUtf8(stats.at(u"publicStats")),
              R"({"gamesPlayed":5,"gamesWon":0,"gamesLost":0,"gamesDrawn":1,"currentStreak":2,"highestScore":0,)"
              R"("averageScore":0,"longestStreak":2,"rankIndex":0,"rankStars":3,"allScore":210,"fullGamesPlayed":4})");
}

TEST_F(CloudSaveRecordsTest, TextsWithQuotesAndCyrillicSurviveTheRecord) {
    CloudDataJsonFormat record;
    record.playfabMessageFromDevs = u"Say \"здрасти\"\\\n";
    record.headAttachablesOwned = u"a|*|b";
    const auto read = CloudDataJsonFormat::fromJson(record.toJson());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->playfabMessageFromDevs, record.playfabMessageFromDevs);
    EXPECT_EQ(read->headAttachablesOwned, u"a|*|b");
    EXPECT_EQ(read->cloudSaveJsonVersionNum, 1) << "a missing key keeps a new record's value";
}

// A cosmetic text replaces the local one if the cloud's text is not empty; an empty text or a null
// keeps what the device has. So headAttachablesOwned goes from localHead to cloudHead, while
// faceAttachablesOwned stays localFace and bottomClothesAttachablesOwned stays localBottom.
TEST_F(CloudSaveRecordsTest, ImportantDataImportTakesOnlyWhatTheCloudHolds) {
    setLocalCosmetics();
    GlobalVars::lastGameLaunchedServerTime = u"local";
    EventCounter events;
    SaveDataForCloud().loadImportantDataFromCloud(withRecord(kFullRecord));

    struct Row { const char* field; std::u16string actual; std::u16string expected; };
    // The rows copy the values, so the table has to be built after the import.
    const Row rows[] = {
        {"headAttachablesOwned", GlobalVars::headAttachablesOwned(), u"cloudHead"},
        {"faceAttachablesOwned (empty in the cloud)", GlobalVars::faceAttachablesOwned, u"localFace"},
        {"upperClothesAttachablesOwned", GlobalVars::upperClothesAttachablesOwned, u"cloudUpper"},
        {"bottomClothesAttachablesOwned (null in the cloud)", GlobalVars::bottomClothesAttachablesOwned, u"localBottom"},
        {"itemsEquipped", GlobalVars::itemsEquipped, u"cloudEquipped"},
        {"gridsOwned (empty in the cloud)", GlobalVars::gridsOwned, u"localGrids"},
        {"uiItemsEquiped", GlobalVars::uiItemsEquiped, u"cloudUi"},
        {"_dailyRewardsCollectedNum", GlobalVars::_dailyRewardsCollectedNum, u"cloudCounter"},
        {"lastGameLaunchedServerTime", GlobalVars::lastGameLaunchedServerTime, u"01/03/2025 10:00:00 AM"},
        {"playfabMessageFromDevs", GlobalVars::playfabMessageFromDevs, u"Здравейте!"},
    };
    for (const Row& row : rows) EXPECT_EQ(toUtf8(row.actual), toUtf8(row.expected)) << row.field;
    EXPECT_TRUE(GlobalVars::wasTutorialDone);
    EXPECT_FALSE(GlobalVars::startTutorial);
    EXPECT_FALSE(GlobalVars::isGameRatedWithRateBox) << "the newer-cloud import's business";
    EXPECT_FALSE(GlobalVars::isRefundGivven);
    EXPECT_EQ(events.important, 1);
    EXPECT_EQ(events.messages, 1);
}

// The cases share one local state: tutorial done, local cosmetics and a valid server time. The
// important-data event tells that a readable record was handled, not that something was taken from
// it: version 0 still counts 1, a missing jsonSaveData counts 0.
TEST_F(CloudSaveRecordsTest, ImportantDataImportCases) {
    struct Case {
        const char* what;
        CloudUserData data;
        int importantEvents;
        std::function<void()> expect;
    };
    // The first record has no cloudSaveJsonVersionNum and is imported all the same, because a
    // missing key keeps the default of 1. It is the explicit 0 in the second record that turns the
    // import off.
    const Case cases[] = {
        {"a cloud save without a finished tutorial starts the tutorial",
         withRecord(R"({"wasTutorialDone":false,"headAttachablesOwned":"x"})"), 1,
         [] {
             EXPECT_TRUE(GlobalVars::startTutorial);
             EXPECT_FALSE(GlobalVars::wasTutorialDone);
         }},
        {"version 0 imports nothing, not even the tutorial flag, but is still reported",
         withRecord(R"({"cloudSaveJsonVersionNum":0,"wasTutorialDone":false,"headAttachablesOwned":"cloudHead"})"), 1,
         [] {
             EXPECT_EQ(GlobalVars::headAttachablesOwned(), u"localHead");
             EXPECT_TRUE(GlobalVars::wasTutorialDone);
             EXPECT_FALSE(GlobalVars::startTutorial);
         }},
        {"an invalid server time becomes \"\"",
         withRecord(R"({"wasTutorialDone":true,"lastGameLaunchedServerTime":"2025-03-01T10:00:00Z"})"), 1,
         [] { EXPECT_EQ(GlobalVars::lastGameLaunchedServerTime, u""); }},
        {"no \"jsonSaveData\": nothing, and no event", CloudUserData{{u"savesMade", u"3"}}, 0,
         [] { EXPECT_EQ(GlobalVars::headAttachablesOwned(), u"localHead"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalVarsTestAccess::restartRun();
        setLocalCosmetics();
        GlobalVars::wasTutorialDone = true;
        GlobalVars::lastGameLaunchedServerTime = u"05/03/2025 09:00:00 AM";
        EventCounter events;
        SaveDataForCloud().loadImportantDataFromCloud(c.data);
        EXPECT_EQ(events.important, c.importantEvents);
        EXPECT_EQ(events.messages, 0);
        c.expect();
    }
}

// Claim count and claim time move as a pair: the cloud's pair is taken if its count is at least
// the local one, otherwise both local values stay. With local 4 and cloud 3 the result is 4 with
// the device's own time; taking the cloud's time alone would attach it to the wrong claim. The
// rule is checked for the JSON record and for the older layout with separate keys.
TEST_F(CloudSaveRecordsTest, ACloudSaveNeverLowersTheClaimedWeeklyRewards) {
    struct Case {
        int local;
        int cloud;
        int after;
        const char* claimTime;
        const char* about;
    };
    const Case cases[] = {
        {3, 5, 5, "01/03/2025 10:00:00 AM", "a newer cloud save is taken with its claim time"},
        {3, 3, 3, "01/03/2025 10:00:00 AM", "the same count is taken"},
        {4, 3, 4, "02/03/2025 11:00:00 AM", "an older cloud save leaves the device's claim and its time"},
    };
    for (const Case& c : cases) {
        GlobalVars::setDailyRewardsCollectedNum(c.local);
        GlobalVars::lastGameLaunchedServerTime = u"02/03/2025 11:00:00 AM";
        // The counter is stored as encoded text, so the cloud's text is made by sending its count
        // through the setter and reading the member back.
        GlobalVars::setDailyRewardsCollectedNum(c.cloud);
        const std::string cloud = toUtf8(GlobalVars::_dailyRewardsCollectedNum);
        // Puts the local count back. Without this the import would compare the cloud's count with
        // itself.
        GlobalVars::setDailyRewardsCollectedNum(c.local);
        const std::string record = R"({"cloudSaveJsonVersionNum":1,"lastGameLaunchedServerTime":"01/03/2025 10:00:00 AM",)"
                                   R"("_dailyRewardsCollectedNum":")" + cloud + R"("})";
        SaveDataForCloud().loadImportantDataFromCloud(withRecord(record));
        EXPECT_EQ(GlobalVars::dailyRewardsCollectedNum(), c.after) << c.about;
        EXPECT_EQ(toUtf8(GlobalVars::lastGameLaunchedServerTime), c.claimTime) << c.about;

        // The import above may have replaced both values, so the second layout needs the starting
        // state set again.
        GlobalVars::setDailyRewardsCollectedNum(c.local);
        GlobalVars::lastGameLaunchedServerTime = u"02/03/2025 11:00:00 AM";
        SaveDataForCloud().loadSaveDataFromCloud(CloudUserData{{u"_dailyRewardsCollectedNum", fromUtf8(cloud)},
                                                               {u"lastGameLaunchedServerTime", u"01/03/2025 10:00:00 AM"}});
        EXPECT_EQ(GlobalVars::dailyRewardsCollectedNum(), c.after) << "one key per value: " << c.about;
        EXPECT_EQ(toUtf8(GlobalVars::lastGameLaunchedServerTime), c.claimTime) << "one key per value: " << c.about;
    }
}

// A record is read as a whole or not at all: one value of the wrong type rejects it, and then
// neither import changes state, raises an event or saves.
TEST_F(CloudSaveRecordsTest, MalformedRecordChangesNothingAndRaisesNothing) {
    // Covers text that is not JSON, a top level that is not an object, values of the wrong type
    // and an object without its closing brace. 99999999999 is a whole number but exceeds
    // 2147483647, the largest 32-bit int, and is rejected rather than cut down.
    const char* const malformed[] = {
        "", "not json", "[1,2,3]", "\"text\"", R"({"wasTutorialDone":"false"})", R"({"GameLaunchedNum":1.5})",
        R"({"GameLaunchedNum":99999999999})", R"({"headAttachablesOwned":7})", R"({"wasTutorialDone":false)",
    };
    for (const char* json : malformed) {
        SCOPED_TRACE(json);
        GlobalVarsTestAccess::restartRun();
        setLocalCosmetics();
        GlobalVars::wasTutorialDone = true;
        // withRecord() sends savesMade 7 along, so 4 afterwards shows that the count beside a bad
        // record is not taken either.
        GlobalVars::savesMade = 4;
        EventCounter events;
        tests::LogCapture log;
        SaveDataForCloud().loadImportantDataFromCloud(withRecord(json));
        SaveDataForCloud().loadSaveDataFromCloud(withRecord(json));
        EXPECT_EQ(events.important + events.messages, 0);
        EXPECT_TRUE(GlobalVars::wasTutorialDone);
        EXPECT_FALSE(GlobalVars::startTutorial);
        EXPECT_EQ(GlobalVars::headAttachablesOwned(), u"localHead");
        EXPECT_EQ(GlobalVars::savesMade, 4) << "not even the count changes, and no save is made";
        EXPECT_FALSE(preferences().hasKey("GameDataVersionNum"));
        EXPECT_TRUE(log.contains(platform::engine::LogLevel::Warning, "ignored"));
    }
}

// The device starts with 4 saves and 10 launches. The import takes the cloud's values first and
// then saves, and that save adds one to savesMade: 7 from the cloud becomes 8, while an unreadable
// or missing count leaves the 4, which becomes 5.
TEST_F(CloudSaveRecordsTest, NewerCloudImportTakesTheCountsAndSaves) {
    struct Case {
        const char* what;
        CloudUserData data;
        std::function<void(EventCounter&)> expect;
    };
    const Case cases[] = {
        {"the count comes from the cloud; the save adds one", withRecord(kFullRecord, u"7"),
         [this](EventCounter& events) {
             EXPECT_EQ(GlobalVars::savesMade, 8);
             EXPECT_EQ(preferences().getInt("savesMade"), 8);
             EXPECT_TRUE(GlobalVars::isGameRatedWithRateBox);
             EXPECT_EQ(GlobalVars::GameLaunchedNum(), 40);
             EXPECT_TRUE(GlobalVars::isRefundGivven);
             EXPECT_EQ(GlobalVars::playfabMessageFromDevs, u"Здравейте!");
             EXPECT_EQ(events.messages, 1);
             EXPECT_EQ(events.important, 0);
             EXPECT_EQ(GlobalVars::headAttachablesOwned(), u"localHead") << "the important import's business";
         }},
        {"the launch count only rises", withRecord(R"({"GameLaunchedNum":3})", u"2"),
         [](EventCounter&) { EXPECT_EQ(GlobalVars::GameLaunchedNum(), 10); }},
        {"version 0 still sets the rate flag and offers the launch count",
         withRecord(R"({"cloudSaveJsonVersionNum":0,"isGameRatedWithRateBox":true,"GameLaunchedNum":30,)"
                    R"("isRefundGivven":true,"playfabMessageFromDevs":"hi"})"),
         [](EventCounter& events) {
             // The version guards a part of this import: the rate flag and the launch count (30
             // over 10) pass at version 0, while the refund flag and the message are held back.
             EXPECT_TRUE(GlobalVars::isGameRatedWithRateBox);
             EXPECT_EQ(GlobalVars::GameLaunchedNum(), 30);
             EXPECT_FALSE(GlobalVars::isRefundGivven);
             EXPECT_EQ(GlobalVars::playfabMessageFromDevs, u"");
             EXPECT_EQ(events.messages, 0);
         }},
        {"a malformed count leaves the local one and the rest goes on",
         withRecord(R"({"isGameRatedWithRateBox":true})", u"seven"),
         [](EventCounter&) {
             EXPECT_EQ(GlobalVars::savesMade, 5);
             EXPECT_TRUE(GlobalVars::isGameRatedWithRateBox);
         }},
        {"a missing count likewise", withRecord(R"({})", nullptr),
         [](EventCounter&) { EXPECT_EQ(GlobalVars::savesMade, 5); }},
        {"older separate keys",
         CloudUserData{{u"isGameRatedWithRateBox", u"True"}, {u"GameLaunchedNum", u"25"}, {u"savesMade", u"12"},
                       {u"lastGameLaunchedServerTime", u"02/03/2025 11:30:00 PM"},
                       {u"_dailyRewardsCollectedNum", u"oldCounter"}, {u"somethingElse", u"x"}},
         [](EventCounter&) {
             // Without jsonSaveData the separate keys are read. True with a capital counts as a
             // set flag, 12 saves become 13 with the local save, and the unknown key somethingElse
             // is ignored.
             EXPECT_TRUE(GlobalVars::isGameRatedWithRateBox);
             EXPECT_EQ(GlobalVars::GameLaunchedNum(), 25);
             EXPECT_EQ(GlobalVars::savesMade, 13);
             EXPECT_EQ(GlobalVars::lastGameLaunchedServerTime, u"02/03/2025 11:30:00 PM");
             EXPECT_EQ(GlobalVars::_dailyRewardsCollectedNum, u"oldCounter");
         }},
        {"older keys with bad values are skipped",
         CloudUserData{{u"isGameRatedWithRateBox", u"yes"}, {u"GameLaunchedNum", u"many"}, {u"savesMade", u"1e3"},
                       {u"lastGameLaunchedServerTime", u"yesterday"}},
         [](EventCounter&) {
             // A bad value does not stop the import. The flag, the launch count and the save count
             // keep their local values (1e3 is not accepted as a whole number, so 4 becomes 5 by
             // the save). The time differs: an unreadable one replaces the local time with an
             // empty text.
             EXPECT_FALSE(GlobalVars::isGameRatedWithRateBox);
             EXPECT_EQ(GlobalVars::GameLaunchedNum(), 10);
             EXPECT_EQ(GlobalVars::savesMade, 5);
             EXPECT_EQ(GlobalVars::lastGameLaunchedServerTime, u"");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalVarsTestAccess::restartRun();
        setLocalCosmetics();
        GlobalVars::setGameLaunchedNum(10);
        GlobalVars::savesMade = 4;
        GlobalVars::lastGameLaunchedServerTime = u"05/03/2025 09:00:00 AM";
        EventCounter events;
        SaveDataForCloud().loadSaveDataFromCloud(c.data);
        EXPECT_EQ(preferences().getInt("GameDataVersionNum"), 9) << "the import ends with a local save";
        c.expect(events);
    }
}

// Feeds a real export into the import, so a disagreement between the two about a key or an
// encoding shows up, which handwritten records could not reveal.
TEST_F(CloudSaveRecordsTest, RecordsMadeHereImportBackOnAnotherDevice) {
    GlobalVars::wasTutorialDone = false;
    GlobalVars::setHeadAttachablesOwned(u"T1|*|T2|*|");
    GlobalVars::uiItemsEquiped = u"font=A|*|grid=B|*|table=C";
    GlobalVars::setDailyRewardsCollectedNum(4);
    const CloudUserData save = SaveDataForCloud().generateSaveDataForCloud();

    GlobalVarsTestAccess::restartRun();
    SaveDataForCloud().loadImportantDataFromCloud(save);
    EXPECT_EQ(GlobalVars::headAttachablesOwned(), u"T1|*|T2|*|");
    EXPECT_EQ(GlobalVars::uiItemsEquiped, u"font=A|*|grid=B|*|table=C");
    EXPECT_EQ(GlobalVars::dailyRewardsCollectedNum(), 4);
    EXPECT_TRUE(GlobalVars::startTutorial) << "a save with the tutorial not done brings the tutorial";
}

// In this record currentStreak 6 is above longestStreak 4. Setting the current streak lifts the
// longest one to 6, so the record's own 4 has to be applied after it; in the other order the
// result would be 6.
TEST_F(CloudSaveRecordsTest, PublicStatisticsImport) {
    const UserDataRecord record{fromUtf8(
        R"({"gamesPlayed":20,"gamesWon":11,"gamesLost":7,"gamesDrawn":2,"currentStreak":6,"highestScore":95,)"
        R"("averageScore":40,"longestStreak":4,"rankIndex":3,"rankStars":1,"allScore":800,"fullGamesPlayed":18})")};
    GlobalVars::loadPublicStats(u"publicStats", record);
    struct Row { const char* field; int actual; int expected; };
    const Row rows[] = {
        {"gamesPlayed", GlobalVars::gamesPlayed, 20},     {"gamesWon", GlobalVars::gamesWon, 11},
        {"gamesLost", GlobalVars::gamesLost, 7},          {"gamesDrwan", GlobalVars::gamesDrwan, 2},
        {"currentWinStreak", GlobalVars::currentWinStreak(), 6},
        {"longestStreak ends at the record's value", GlobalVars::longestStreak, 4},
        {"highestScore", GlobalVars::highestScore, 95},   {"averageScore", GlobalVars::averageScore, 40},
        {"rankIndex", GlobalVars::rankIndex, 3},          {"rankdStars", GlobalVars::rankdStars, 1},
        {"allScore", GlobalVars::allScore, 800},          {"fullGamesPlayed", GlobalVars::fullGamesPlayed, 18},
    };
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.field;
    EXPECT_TRUE(GlobalVars::isPublicDataLoaded);
    EXPECT_FALSE(preferences().hasKey("gamesPlayed")) << "nothing is saved locally here";

    // The first import set isPublicDataLoaded, so the run is restarted before a record with a text
    // for gamesWon shows that the flag stays unset and the 3 is kept.
    GlobalVarsTestAccess::restartRun();
    GlobalVars::gamesWon = 3;
    tests::LogCapture log;
    GlobalVars::loadPublicStats(u"publicStats", UserDataRecord{u"{\"gamesWon\":\"eleven\"}"});
    EXPECT_EQ(GlobalVars::gamesWon, 3);
    EXPECT_FALSE(GlobalVars::isPublicDataLoaded);
}

// A raise runs the handlers that were registered when it began. In the first raise the first
// handler removes the second, which still runs; in the second raise it is gone, giving 2 and 1.
// That second raise also removes an id that is no longer registered, which has to do nothing.
TEST_F(CloudSaveRecordsTest, HandlerRemovedDuringARaiseStillRunsThatOnce) {
    int first = 0;
    int second = 0;
    // Declared ahead of the first handler, which captures it by reference and reads it during the
    // raise, when add() has already filled it in.
    int secondId = 0;
    const int firstId = SaveDataForCloud::PlayFabImportantDataWasLoadedEvent.add([&] {
        ++first;
        SaveDataForCloud::PlayFabImportantDataWasLoadedEvent.remove(secondId);
    });
    secondId = SaveDataForCloud::PlayFabImportantDataWasLoadedEvent.add([&] { ++second; });
    SaveDataForCloud().loadImportantDataFromCloud(withRecord("{}"));
    SaveDataForCloud().loadImportantDataFromCloud(withRecord("{}"));
    // This handler refers to locals of the test, so it must not stay in the static event after the
    // test returns.
    SaveDataForCloud::PlayFabImportantDataWasLoadedEvent.remove(firstId);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace tallowmir
