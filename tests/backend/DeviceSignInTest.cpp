/*
 * Checks how PlayfabController picks a sign-in at start from what the device has stored: a social
 * token first, then email credentials, and the device id when neither is there. Stored values must
 * be set before the controller is added, since its start-up reads them. The new-device test uses
 * the live services and looks the account up directly; the others only inspect the requests sent.
 */
#include <gtest/gtest.h>

#include <regex>

#include "backend/PlayfabController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

using platform::engine::toUtf8;

class DeviceSignIn : public BackendFixture {
protected:
    PlayfabController& controller(Wire wire = Wire::Live) {
        GlobalVars::LoadGameData();
        startGame(wire);
        // Clears the static pointer first, so that a later match with the new component shows that
        // this component set it.
        PlayfabController::instance = nullptr;
        return harness().engine().createObject("DeviceSignIn").addComponent<PlayfabController>();
    }
};

TEST_F(DeviceSignIn, ANewDeviceGetsAnAccountByItsIdNamedPlayerAndSixDigits) {
    PlayfabController& device = controller();
    ASSERT_TRUE(runUntil([&] { return !device.displayName.empty(); }));
    // The first digit is never 0, so the number runs from 100000 to 999999.
    EXPECT_TRUE(std::regex_match(toUtf8(device.displayName), std::regex("Player#[1-9][0-9]{5}"))) << toUtf8(device.displayName);
    EXPECT_EQ(GlobalVars::playerName(), device.displayName);
    EXPECT_TRUE(device.isGuestAccount) << "a device-id sign-in stays a guest's";
    const std::string id = PlayfabController::deviceId();
    EXPECT_EQ(id, PlayfabController::deviceId()) << "the device keeps its id";
    // With CreateAccount false the lookup cannot make the account itself, so it finds one only if
    // the game created it.
    const Account account = accountOf("LoginWithAndroidDeviceID", {{"AndroidDeviceId", id}, {"CreateAccount", false}});
    EXPECT_EQ(displayNameOf(account), toUtf8(device.displayName));
    EXPECT_EQ(PlayfabController::instance, &device);
}

TEST_F(DeviceSignIn, AStoredTokenWinsOverStoredEmailCredentials) {
    credentials().set(PlayfabController::kFacebookToken, u"token-1");
    credentials().set(PlayfabController::kCredsEmail, u"a@example.com pass word");
    controller(Wire::Scripted);
    harness().step(2);
    EXPECT_FALSE(scripted().sentBackendBodies("LoginWithFacebook").empty());
    EXPECT_TRUE(scripted().sentBackendBodies("LoginWithEmailAddress").empty());
    EXPECT_TRUE(scripted().sentBackendBodies("LoginWithAndroidDeviceID").empty());
}

// The rest after the first space is the password, inner and double spaces included; with no space
// the whole text is the email and the password is empty.
TEST_F(DeviceSignIn, StoredEmailCredentialsSplitAtTheFirstSpaceOnly) {
    struct Case {
        const char16_t* stored;
        const char* email;
        const char* password;
    };
    const Case cases[] = {
        {u"a@example.com secret", "a@example.com", "secret"},
        {u"a@example.com pass word  x", "a@example.com", "pass word  x"},
        {u"a@example.com", "a@example.com", ""},
    };
    for (const Case& c : cases) {
        const auto [email, password] = PlayfabController::splitCredentials(c.stored);
        EXPECT_EQ(email, c.email);
        EXPECT_EQ(password, c.password);
    }
    credentials().set(PlayfabController::kCredsEmail, u"b@example.com my pass");
    controller(Wire::Scripted);
    harness().step(2);
    const auto sent = scripted().sentBackendBodies("LoginWithEmailAddress");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["Password"], "my pass");
}

}  // namespace
}  // namespace tallowmir
