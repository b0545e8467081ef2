/*
 * Runs the GlobalVars save code over real store files in a temporary folder, with a settable
 * clock, a seeded random source and analytics kept as text. GlobalVars is static and holds
 * pointers to members of the fixture, so each test begins and ends with a reset of that state, and
 * the pointers are cleared before the stores they lead to are destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ManualTimeSource.h"
#include "platform/engine/SeededRandom.h"
#include "platform/storage/LocalStores.h"
#include "startup/Analytics.h"
#include "startup/KriptiraneCipher.h"
#include "startup/LogAnalytics.h"
#include "tests/startup/GlobalVarsTestAccess.h"
#include "tests/support/TempFolder.h"

namespace tallowmir {

// Keeps each analytics event as its log form ("gameStarted isPrivacyAccepted=false").
class RecordingAnalytics : public Analytics {
public:
    void customEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        events.push_back(LogAnalytics::describe(name, parameters));
    }
    std::vector<std::string> events;
};

// GlobalVars over the real stores in a temporary data folder, a test clock and recorded analytics.
// restart() plays a new run of the program over the same files.
class SavedStateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        KriptiraneCipher::setRandomSource(&random);
        clock.setUtcNow({2025, 3, 5, 14, 7, 9});
        GlobalVarsTestAccess::restartRun();
        openStores();
    }

    void TearDown() override {
        GlobalVars::saveServices = {};
        stores.reset();
        GlobalVarsTestAccess::restartRun();
        KriptiraneCipher::setRandomSource(nullptr);
    }

    void openStores() {
        stores = std::make_unique<platform::storage::LocalStores>(folder.path());
        const platform::storage::Stores s = stores->stores();
        GlobalVars::saveServices = {s.preferences, s.credentials, &analytics, &clock};
    }

    // The folder and the clock are left alone, so a new run finds the same files at the same time
    // unless the test moves the clock.
    void restart() {
        GlobalVars::saveServices = {};
        stores.reset();
        analytics.events.clear();
        GlobalVarsTestAccess::restartRun();
        openStores();
    }

    platform::storage::SqlitePreferenceStore& preferences() { return stores->preferences(); }
    platform::storage::SodiumCredentialStore& credentials() { return stores->credentials(); }

    tests::TempFolder folder;
    platform::engine::ManualTimeSource clock;
    platform::engine::SeededRandom random{77};
    RecordingAnalytics analytics;
    // Declared after the folder, so it is destroyed first and the stores are gone before the
    // folder object is.
    std::unique_ptr<platform::storage::LocalStores> stores;
};

}  // namespace tallowmir
