// Statistics and leaderboards, other players' public records, cloud scripts, coins, friends, the server time
// and the weekly-reward gate.
#include <cmath>

#include "backend/PlayFabManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextEncoding.h"
#include "platform/services/ServiceConnection.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::DateTime;
using platform::engine::fromUtf8;
using platform::engine::Log;
using platform::engine::Ref;
using platform::engine::toUtf8;
using platform::services::BackendApi;
using platform::services::ServiceError;

namespace {

// Within this many seconds of the last request, getServerTimePlayfab() keeps the time it already
// has.
constexpr double kServerTimeReuseSeconds = 10;

// DateTime counts milliseconds from its own origin, so the Unix epoch is expressed in that count
// once and the seconds are added to it: 86400 becomes 86,400,000 ms after it, which is 2 January
// 1970, 00:00.
DateTime fromUnixSeconds(std::int64_t seconds) {
    static const std::int64_t epoch = DateTime{1970, 1, 1}.totalMilliseconds();
    return DateTime::fromTotalMilliseconds(epoch + seconds * 1000);
}

}  // namespace

DateTime PlayFabManager::utcNow() const { return time().utcNow(); }

// --- statistics and leaderboards

void PlayFabManager::updateStatistic(const std::string& name, int value, std::function<void()> onSuccess,
                                     std::function<void()> onError) {
    // When nothing can be sent, neither callback runs. A caller must not wait for one of the two
    // without a limit of its own.
    if (!playFabIsLoggedIn()) return;
    BackendApi* backend = api("UpdatePlayerStatistics");
    if (backend == nullptr) return;
    backend->updateStatistics(
        {{name, value}},
        [name, onSuccess = std::move(onSuccess)] {
            Log::info("statistic " + name + " written");
            if (onSuccess) onSuccess();
        },
        [name, onError = std::move(onError)](const ServiceError& error) {
            Log::warning("statistic " + name + " not written: " + error.errorMessage);
            if (onError) onError();
        });
}

void PlayFabManager::setLeaderboardWinData(int value) {
    BackendApi* backend = api("UpdatePlayerStatistics");
    if (backend == nullptr) return;
    // Both statistics travel in one request with the same value, so a single answer covers the
    // pair.
    backend->updateStatistics(
        {{"Monthly Wins", value}, {"Weekly Wins", value}}, [] { Log::info("win statistics written"); },
        [](const ServiceError& error) { Log::warning("win statistics not written: " + error.errorMessage); });
}

void PlayFabManager::setRentedWeaponsLeaderboard(int value) { updateStatistic("Rented Weapons", value); }
void PlayFabManager::setWonStickerLeaderboard(int value) { updateStatistic("Stickers Won", value); }
void PlayFabManager::setChangedRentedWeaponsLeaderboard(int value) { updateStatistic("Changed Rented Weapons", value); }
void PlayFabManager::setOwnedWeaponsLeaderboard(int value) { updateStatistic("Owned Weapons", value); }

void PlayFabManager::setGroupGiftTargetLeaderboard(int value) {
    // The outcome is passed on as one of two events, for listeners that did not make the call
    // themselves. If updateStatistic() sends nothing, neither event is raised.
    updateStatistic("GroupGiftTarget", value, [] { PlayFabSignForGroupGiftSuccessfullEvent.raise(); },
                    [] { PlayFabSignForGroupGiftErrorEvent.raise(); });
}

void PlayFabManager::getBotData(std::function<void(const std::vector<BotData>&)> callback) {
    BackendApi* backend = api("GetLeaderboard");
    if (backend == nullptr) return;
    // Asks for up to 100 rows from the top of the board. The callback runs on success, with an
    // empty list if there are no rows; an error leaves it uncalled.
    backend->getLeaderboard(
        "bots", 0, 100,
        [callback = std::move(callback)](const std::vector<BackendApi::LeaderboardEntry>& entries) {
            std::vector<BotData> bots;
            for (const auto& entry : entries) bots.push_back({fromUtf8(entry.displayName), fromUtf8(entry.playFabId)});
            if (callback) callback(bots);
        },
        [](const ServiceError&) {});
}

void PlayFabManager::getLeaderBoardData(const std::string& leaderboardName,
                                        std::function<void(const std::vector<LeaderboardData>&)> callback) {
    BackendApi* backend = api("GetLeaderboard");
    if (backend == nullptr) return;
    backend->getLeaderboard(
        leaderboardName, 0, 100,
        [callback = std::move(callback)](const std::vector<BackendApi::LeaderboardEntry>& entries) {
            std::vector<LeaderboardData> rows;
            // Positions are numbered from 1 in the order the rows arrive, and the position field
            // of the entry is not used.
            int counter = 1;
            for (const auto& entry : entries) {
                LeaderboardData row;
                row.position = counter;
                // A player without a display name still needs something to show, so the row number
                // is used: the seventh row becomes "7random".
                row.playerName = entry.displayName.empty() ? fromUtf8(std::to_string(counter) + "random") : fromUtf8(entry.displayName);
                row.location = fromUtf8(entry.countryCode);
                row.score = entry.value;
                rows.push_back(std::move(row));
                ++counter;
            }
            if (callback) callback(rows);
        },
        [leaderboardName](const ServiceError& error) {
            Log::warning("leaderboard " + leaderboardName + " not read: " + error.errorMessage);
        });
}

void PlayFabManager::getPlayerLeaderboardData(const std::string& leaderboardName,
                                              std::function<void(const LeaderboardData&)> callback) {
    BackendApi* backend = api("GetLeaderboardAroundPlayer");
    if (backend == nullptr) return;
    backend->getLeaderboardAroundPlayer(
        leaderboardName, 1,
        [callback = std::move(callback)](const std::vector<BackendApi::LeaderboardEntry>& entries) {
            // front() on an empty vector is undefined, so an answer without rows ends here and the
            // callback is not called.
            if (entries.empty()) return;
            const auto& entry = entries.front();
            if (callback) callback({entry.position, fromUtf8(entry.displayName), fromUtf8(entry.countryCode), entry.value});
        },
        [leaderboardName](const ServiceError& error) {
            Log::warning("own row of " + leaderboardName + " not read: " + error.errorMessage);
        });
}

void PlayFabManager::getUserPublicData(const std::u16string& playerId,
                                       std::function<void(const PublicCloudDataJsonFormat&)> callback,
                                       Ref<platform::engine::GameObject> loadingIndicator) {
    BackendApi* backend = api("GetUserData");
    if (backend == nullptr) return;
    Ref<PlayFabManager> self(this);
    backend->getUserData(
        toUtf8(playerId),
        [callback = std::move(callback), loadingIndicator](const std::vector<BackendApi::UserDataRecord>& records) {
            // The indicator is removed before the records are parsed, so it goes away even if none
            // of them turns out to be usable.
            if (loadingIndicator) loadingIndicator->destroy();
            for (const auto& record : records) {
                // Each record is parsed on its own and a bad one is skipped. The callback
                // therefore runs once per readable record, which can be several times or not at
                // all.
                const auto parsed = PublicCloudDataJsonFormat::fromJson(record.value);
                if (!parsed) {
                    Log::warning("another player's record " + record.key + " is not a statistics record");
                    continue;
                }
                if (callback) callback(*parsed);
            }
        },
        [self, loadingIndicator](const ServiceError& error) {
            if (self) self->showCloudErrorPopUp();
            if (loadingIndicator) loadingIndicator->destroy();
            Log::warning("another player's record not read: " + error.errorMessage);
        });
}

// --- cloud scripts

bool PlayFabManager::isConfirmedScriptResult(const nlohmann::json& functionResult) {
    // A script that returns no object, such as null or a plain number, has named no error and
    // counts as confirmed.
    if (!functionResult.is_object()) return true;
    // An error key with null or false means no error; other values, such as a text, refuse the
    // result. contains() comes first because operator[] on a const json object must not be given a
    // missing key.
    for (const char* key : {"Error", "error"})
        if (functionResult.contains(key) && !functionResult[key].is_null() && functionResult[key] != false) return false;
    // Here the value must be exactly true: {"refused": true} fails, while {"refused": false} or
    // {"refused": 1} passes.
    for (const char* key : {"refused", "Refused"})
        if (functionResult.contains(key) && functionResult[key] == true) return false;
    return true;
}

void PlayFabManager::executeCloudScript(const std::string& scriptName, const nlohmann::json& args,
                                        std::function<void()> successCallback, bool executeWith1SecDelay,
                                        std::function<void()> failureCallback) {
    std::function<void(bool)> onFailure;
    // The adapter drops the flag that tells a final refusal from a passing failure. It is built
    // only around a real callback; wrapped around an empty one it would pass the later test for a
    // handler and then throw when called.
    if (failureCallback) onFailure = [failureCallback = std::move(failureCallback)](bool) { failureCallback(); };
    runCloudScript({scriptName, args, std::move(successCallback), executeWith1SecDelay, std::move(onFailure)});
}

void PlayFabManager::executeClaimScript(const std::string& scriptName, const nlohmann::json& args,
                                        std::function<void()> onConfirmed, std::function<void(bool)> onFailed) {
    // Claims run without the one-second delay, and their failure handler receives the flag: true
    // when the refusal is final, false when asking again may still work.
    runCloudScript({scriptName, args, std::move(onConfirmed), false, std::move(onFailed)});
}

bool PlayFabManager::isFinalScriptRefusal(int errorCode) {
    // A refusal, an unknown script or bad arguments: asking again gets the same answer.
    return errorCode == 1400 || errorCode == 1401 || errorCode == 1000;
}

void PlayFabManager::runCloudScript(ScriptCall call) {
    BackendApi* backend = api("ExecuteCloudScript");
    if (backend == nullptr) {
        // Nothing was sent, so the failure is reported as not final.
        if (call.onFailure) call.onFailure(false);
        return;
    }
    Ref<PlayFabManager> self(this);
    const std::string name = call.name;
    const nlohmann::json args = call.args;
    backend->executeCloudScript(
        name, args,
        [self, call](const nlohmann::json& result) {
            // A request can succeed while the script itself turns the claim down, so the returned
            // object decides. Such a refusal is reported as final, because the script did run and
            // gave its answer.
            if (!isConfirmedScriptResult(result)) {
                Log::warning("cloud script " + call.name + " refused: " + result.dump());
                if (call.onFailure) call.onFailure(true);
                return;
            }
            if (!call.onSuccess) return;
            if (!call.delayed) {
                call.onSuccess();
                return;
            }
            // The delay needs a routine on the manager; if the manager is gone by now, the success
            // callback is not run.
            if (self) self->startRoutine(self->delayedCallbackInvoke(call.onSuccess));
        },
        [self, call](const ServiceError& error) {
            // A match prize claimed while the relay still carries a board: the stake stays open, so asking
            // again cannot pay twice.
            if (error.errorCode == kScriptResultPending && call.retriesLeft > 0 && self) {
                // No handler is told about the wait. The caller hears of the call again when a
                // later try succeeds, is refused or fails without another retry.
                Log::info("cloud script " + call.name + " waits for the match's result: " + error.errorMessage);
                self->startRoutine(self->retryCloudScript(call));
                return;
            }
            Log::warning("cloud script " + call.name + " failed: " + error.errorMessage);
            // The failure handler learns from the error code whether another try makes sense.
            if (call.onFailure) call.onFailure(isFinalScriptRefusal(error.errorCode));
        });
}

platform::engine::Routine PlayFabManager::retryCloudScript(ScriptCall call) {
    // The wait doubles from one try to the next: a first wait of 2 seconds would be followed by 4
    // and then 8. The call is held by value, so its count and wait survive the pause and go along
    // with the next try.
    co_await waitSeconds(call.nextWaitSeconds);
    --call.retriesLeft;
    call.nextWaitSeconds *= 2;
    runCloudScript(std::move(call));
}

platform::engine::Routine PlayFabManager::delayedCallbackInvoke(std::function<void()> callback) {
    // The callback is a by-value parameter, so the routine keeps its own copy during the wait,
    // after the answer handler that started it has returned.
    co_await waitSeconds(1.0f);
    if (callback) callback();
}

// --- coins, catalogue, friends

void PlayFabManager::updateCurrency(std::function<void()> callback) {
    BackendApi* backend = api("GetUserInventory");
    if (backend == nullptr) return;
    backend->getCurrency(
        GOLD_COINS_CURRENCY,
        [callback = std::move(callback)](int coins) {
            // The balance is stored before the callback, which can therefore read the new value.
            // On an error the old balance stays and the callback is not run.
            GlobalVars::goldCoins = coins;
            if (callback) callback();
        },
        [](const ServiceError&) {});
}

void PlayFabManager::getOwnedItems(std::function<void(const std::vector<std::string>&)> callback) {
    BackendApi* backend = api("GetUserInventory");
    if (backend == nullptr) return;
    backend->getInventoryItems([callback = std::move(callback)](const std::vector<std::string>& ids) {
        if (callback) callback(ids);
    }, [](const ServiceError& error) { Log::warning("owned items not read: " + error.errorMessage); });
}

// Reads the coin balance and then saves to the cloud; GetUserData() calls it as its last step.
void PlayFabManager::giveItemsFromUserInventoryInPF() {
    BackendApi* backend = api("GetUserInventory");
    if (backend == nullptr) return;
    Ref<PlayFabManager> self(this);
    backend->getCurrency(
        GOLD_COINS_CURRENCY,
        [self](int coins) {
            GlobalVars::goldCoins = coins;
            // The balance is set first, so the upload is built after it has changed. If the
            // balance cannot be read, no upload starts from here.
            if (self) self->SetUserData();
        },
        [](const ServiceError&) {});
}

void PlayFabManager::getCatalogItemsFromPlayfab() {
    BackendApi* backend = api("GetCatalogItems");
    if (backend == nullptr) return;
    // The catalogue is replaced as a whole when the answer comes; after an error the earlier one
    // stays in place.
    backend->getCatalogItems([](const nlohmann::json& items) { itemsInCatalogList = items; }, [](const ServiceError&) {});
}

void PlayFabManager::getFriends(std::function<void(const std::vector<std::u16string>&, const std::vector<std::u16string>&,
                                                   const std::vector<std::u16string>&)> callback) {
    BackendApi* backend = api("GetFriendsList");
    if (backend == nullptr) return;
    Ref<PlayFabManager> self(this);
    backend->getFriends(
        [self, callback = std::move(callback)](const std::vector<BackendApi::Friend>& friends) {
            // Three parallel lists: the same index in names, avatars and ids belongs to the same
            // friend, so they must be filled together.
            std::vector<std::u16string> names, avatars, ids;
            for (const auto& one : friends) {
                names.push_back(fromUtf8(one.displayName));
                avatars.push_back(fromUtf8(one.avatarUrl));
                ids.push_back(fromUtf8(one.playFabId));
            }
            // Stored before the callback runs, so getFacebookNameFromDisplay() already finds the
            // new friends when called from there.
            if (self) self->playfabFriends = friends;
            if (callback) callback(names, avatars, ids);
        },
        [](const ServiceError& error) { Log::warning("friends not read: " + error.errorMessage); });
}

std::optional<std::u16string> PlayFabManager::getFacebookNameFromDisplay(const std::u16string& displayName) const {
    // Searches the list kept by the last successful getFriends(). If two friends share a display
    // name, the first one wins; before a list has arrived, or for an unknown name, the result is
    // nullopt.
    for (const auto& one : playfabFriends)
        if (fromUtf8(one.displayName) == displayName) return fromUtf8(one.socialName);
    return std::nullopt;
}

// --- server time

void PlayFabManager::getServerTimePlayfab() {
    if (!playFabIsLoggedIn()) return;
    const DateTime now = utcNow();
    // The absolute value matters when the device clock is set back. An hour back gives -3600
    // seconds, which would count as less than 10 without it and keep the old time in use.
    if (_didServerResponded && _isServerTimeReady &&
        std::abs(now.secondsSince(serverTimeCalledLastTime)) < kServerTimeReuseSeconds)
        return;
    BackendApi* backend = api("GetTime");
    if (backend == nullptr) return;
    // The two flags together give the state: both false while a request is running, both true once
    // a time is there, and responded without ready after an error. They are lowered before
    // sending, so an old answer is not taken for the new one.
    _isServerTimeReady = false;
    _didServerResponded = false;
    // The reuse period counts from the request, not from its answer.
    serverTimeCalledLastTime = now;
    Ref<PlayFabManager> self(this);
    backend->getServerTime(
        [self](std::int64_t seconds) {
            _PlayfabServerTime = fromUnixSeconds(seconds);
            // Without the manager there is no local clock to ask; using the server's own time
            // makes the difference 0.
            const DateTime answeredAt = self ? self->utcNow() : _PlayfabServerTime;
            // Local minus server, rounded to whole seconds and positive when the local clock is
            // ahead. Local 12:00:07.6 against server 12:00:05 is 2.6, stored as 3.
            _LocalTimeMinusServerTime = static_cast<std::int64_t>(std::llround(answeredAt.secondsSince(_PlayfabServerTime)));
            // The flags go up after the time and the difference are set, so a routine that sees
            // them finds both values in place.
            _isServerTimeReady = true;
            _didServerResponded = true;
        },
        [](const ServiceError& error) {
            Log::warning("server time not read: " + error.errorMessage);
            _isServerTimeReady = false;
            _didServerResponded = true;
        });
}

DateTime PlayFabManager::ConvertLocalToPlayfabServerTime(const DateTime& localTime) {
    // Takes the stored difference away again: with 3 seconds, a local 12:00:10 becomes 12:00:07.
    // The result follows the last answer that was received.
    return localTime.addSeconds(-static_cast<double>(_LocalTimeMinusServerTime));
}

void PlayFabManager::SetTimeFromPlayfab(PlayfabTimeSetFor timerFor) {
    // The request comes first because it resets the flags that the routine polls; a time fetched
    // less than ten seconds ago is used as it is.
    getServerTimePlayfab();
    startRoutine(storeServerTime(timerFor));
}

platform::engine::Routine PlayFabManager::storeServerTime(PlayfabTimeSetFor timerFor) {
    while (true) {
        co_await waitSeconds(1.0f);
        // Ends without saving when the player is no longer logged in or the server answered with
        // an error.
        if (!playFabIsLoggedIn() || (_didServerResponded && !_isServerTimeReady)) co_return;
        // Still no answer, so look again in a second.
        if (!_isServerTimeReady) continue;
        // The time is stamped before SetUserData(), so the upload is built after it. For other
        // values of timerFor the save is still made, without a stamp.
        if (timerFor == PlayfabTimeSetFor::gameStartedLastTime)
            GlobalVars::lastGameLaunchedServerTime = GlobalVars::DateTimeParseToString(_PlayfabServerTime);
        SetUserData();
        co_return;
    }
}

// --- weekly rewards

void PlayFabManager::startWeeklyRewardsRoutine() {
    weeklyRoutineStarted = true;
    startRoutine(weeklyRewardsFirst());
}

platform::engine::Routine PlayFabManager::weeklyRewardsFirst() {
    while (true) {
        co_await waitSeconds(1.0f);
        // Login is polled once a second without a limit. getServerTimePlayfab() sends nothing
        // before login, so asking earlier would leave the second routine without a time.
        if (playFabIsLoggedIn()) break;
    }
    getServerTimePlayfab();
    startRoutine(weeklyRewardsSecond());
}

platform::engine::Routine PlayFabManager::weeklyRewardsSecond() {
    // While wasTutorialDoneThisRun is set the gate stays shut, so a player who has just finished
    // the tutorial does not get this pop-up on top of it.
    co_await waitUntil([] {
        return _isServerTimeReady && playFabSaveLoaded() && GlobalVars::wasTutorialDone && !GlobalVars::wasTutorialDoneThisRun;
    });
    co_await waitSeconds(2.0f);
    // The time check applies only if a launch time is stored and at least one reward has been
    // collected; otherwise the pop-up is offered straight away.
    if (!GlobalVars::lastGameLaunchedServerTime.empty() && GlobalVars::dailyRewardsCollectedNum() != 0) {
        const auto stored = GlobalVars::stringToDateTimeParse(GlobalVars::lastGameLaunchedServerTime);
        // The interval is in minutes and the difference in seconds, hence the 60. An interval of 2
        // would give 120: after 119 seconds the routine ends, at 120 it goes on. A stored time
        // that cannot be parsed does not hold the pop-up back.
        if (stored && _PlayfabServerTime.secondsSince(*stored) < timeToGiveNewDailyReward * 60.0) co_return;
    }
    if (weeklyRewardsPopUp.empty()) {
        Log::error("no weekly-rewards pop-up template");
        co_return;
    }
    // Nothing has to happen when it is shown, so the handler is empty, and the ticket is not kept
    // because this code does not cancel the entry.
    queuePopUp(weeklyRewardsPopUp, 5, {});
}

void PlayFabManager::restartMainMenu() {
    // The loading pop-up goes up first, and the short pause in the routine gives it time to appear
    // before the scene change starts.
    engine().instantiate(kLoadingScenePopUp);
    startRoutine(loadMainMenuLater());
}

platform::engine::Routine PlayFabManager::loadMainMenuLater() {
    co_await waitSeconds(0.3f);
    engine().loadScene("MainMenu");
}

}  // namespace tallowmir
