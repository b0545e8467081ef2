#pragma once

#include <functional>
#include <map>
#include <string>

#include "startup/HandlerList.h"

namespace tallowmir {

// An account's user data on the back end: key to text value.
using CloudUserData = std::map<std::u16string, std::u16string>;

// Builds the cloud-save records from GlobalVars and imports them back. Holds no state; the back-end
// client owns one and decides when the cloud copy is newer.
class SaveDataForCloud {
public:
    using PlayFabImportantDataWasLoaded = std::function<void()>;
    using MessageFromDevsInPlayfabEventHandler = std::function<void()>;

    // Raised when the important part of a cloud save has been imported.
    static inline HandlerList PlayFabImportantDataWasLoadedEvent;
    // Raised when a non-empty message from the game's operators has been imported.
    static inline HandlerList MessageFromDevsInPlayfabEvent;

    // {"jsonSaveData": the private record, "savesMade": the save count}.
    CloudUserData generateSaveDataForCloud() const;
    // {"publicStats": the public statistics record}.
    CloudUserData generateSaveDataForPublicCloud() const;

    // For every fetch that returned user data: operators' message, server time, daily counter,
    // cosmetics and the tutorial flag. A malformed record imports nothing and raises nothing.
    void loadImportantDataFromCloud(const CloudUserData& data) const;
    // Only when the cloud copy is newer: save count, rate-box flag, launch count, refund, then a local save.
    void loadSaveDataFromCloud(const CloudUserData& data) const;
};

}  // namespace tallowmir
