/*
 * Checks how service settings are read from the shipped file and from JSON text, how blank
 * addresses are filled in from the address of the services, and how the store listing picks its
 * address. The first two tests work on plain ServiceSettings values. The last one goes through the
 * process-wide current ServiceConnection, so it has to undo that state itself.
 */
#include <gtest/gtest.h>

#include "frontend/StoreListing.h"
#include "platform/services/ScriptedHttpTransport.h"
#include "platform/services/ServiceConnection.h"
#include "platform/services/ServiceSettings.h"

namespace {

using platform::services::ServiceSettings;

TEST(ServiceSettings, TheShippedFileHoldsEverySettingAndEmptyAddressesFollowTheServices) {
    const ServiceSettings shipped = ServiceSettings::loadShipped();
    EXPECT_EQ(shipped.titleId, "TALLOWMIR");
    EXPECT_FALSE(shipped.relayAppId.empty());
    EXPECT_FALSE(shipped.chatAppId.empty());
    EXPECT_FALSE(shipped.privacyPolicyUrl.empty());
    EXPECT_FALSE(shipped.storeAddress.empty());
    EXPECT_FALSE(shipped.makerPageUrl.empty());

    // The base address ends in a slash and the expected values do not, so the slash is dropped
    // before "/social" is joined on; otherwise the picture root would hold "//social".
    const ServiceSettings resolved = shipped.resolvedFor("http://127.0.0.1:8765/");
    EXPECT_EQ(resolved.webHost, "http://127.0.0.1:8765");
    EXPECT_EQ(resolved.socialPictureRoot, "http://127.0.0.1:8765/social");
    ServiceSettings own = shipped;
    own.webHost = "https://web.example/";
    EXPECT_EQ(own.resolvedFor("http://127.0.0.1:1").webHost, "https://web.example") << "a given address is kept";
}

TEST(ServiceSettings, AMalformedFileIsRefusedWhole) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"titleId": "T2", "storeAddress": "https://s.example"})", true},
        {R"({"titleId": 7})", false},
        {R"(["titleId"])", false},
        {"not json", false},
        {R"({"unknownKey": 1, "titleId": "T3"})", true},  // keys of a later version are left alone
    };
    for (const Case& c : cases) EXPECT_EQ(ServiceSettings::parse(c.text).has_value(), c.accepted) << c.text;
    EXPECT_EQ(ServiceSettings::parse(R"({"titleId": "T2"})")->storeAddress, "") << "a missing key stays empty";
}

TEST(ServiceSettings, TheStoreAddressComesFromTheRunsConnection) {
    ServiceSettings settings;
    settings.storeAddress = "https://other-store.example/";
    platform::services::ServiceConnection connection(std::make_unique<platform::services::ScriptedHttpTransport>(),
                                                     "http://services.test", settings);
    platform::services::ServiceConnection::setCurrent(&connection);
    // An empty argument means that the scene names no store, so the address of the current
    // connection's settings is used. Its trailing slash is dropped too, which leaves a single one
    // before "store".
    EXPECT_EQ(tallowmir::StoreListing::url(tallowmir::StoreListing::storeAddressOr(""), "com.tallowmir.wordgame"),
              "https://other-store.example/store/apps/details?id=com.tallowmir.wordgame");
    EXPECT_EQ(tallowmir::StoreListing::storeAddressOr("https://scene.example"), "https://scene.example");
    // The current connection is a plain pointer to a local object, so it is cleared before that
    // object goes out of scope. With none set, the address comes from the shipped file.
    platform::services::ServiceConnection::setCurrent(nullptr);
    EXPECT_EQ(tallowmir::StoreListing::configuredStoreAddress(), ServiceSettings::loadShipped().storeAddress);
}

}  // namespace
