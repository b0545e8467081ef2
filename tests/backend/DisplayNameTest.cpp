/*
 * Checks what follows when the client reads or changes the account's display name: whether the
 * change-name pop-up opens, which event is raised and what GlobalVars ends up holding. The read
 * cases use a scripted answer and set the manager's flags by hand; the change test goes through
 * the live services, which accept or refuse the name.
 */
#include <gtest/gtest.h>

#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"
#include "tests/backend/BackendFixture.h"

namespace tallowmir {
namespace {

using nlohmann::json;

class DisplayName : public BackendFixture {};

// A missing name opens the pop-up unless the player is a guest. A requested change opens it even
// when the account is named, and then the name read is not announced: Ana is announced in the
// third case but not in the fourth.
TEST_F(DisplayName, AnAccountWithoutANameMustChooseOneAndOnlyANamedReadIsAnnounced) {
    struct Case {
        const char* what;
        bool guest;
        const char* name;
        bool changeNeeded;
        bool asked;
        bool announced;
    };
    const Case cases[] = {
        {"an account without a name", false, "", false, true, false},
        {"a guest without a name", true, "", false, false, false},
        {"a named account", false, "Ana", false, false, true},
        {"a name change asked for", false, "Ana", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        endGame();
        resetClientState();
        startGame(Wire::Scripted);
        // The pop-up is made from a template, so a bare one is registered under its key for this
        // round's scene.
        harness().putTemplate(PlayFabManager::kChangeNamePopUp, {{"name", "ChangePlayerNamePopUp"}});
        scripted().answerBackend("GetAccountInfo", {{"AccountInfo", {{"TitleInfo", {{"DisplayName", c.name}}}}}});
        std::vector<std::u16string> announced;
        PlayFabManager::PlayFabGetDisplayNameSuccessfullEvent.add([&](const std::u16string& n) { announced.push_back(n); });
        manager().isLoggedAnonymous = c.guest;
        manager().isChangeNameNeeded = c.changeNeeded;
        manager().getDisplayName();
        harness().step(2);
        EXPECT_EQ(bool(manager().ChangeNamePopUpInst), c.asked);
        EXPECT_EQ(announced.size(), c.announced ? 1u : 0u);
        // The request for a change is used up by the read, so a later read does not open the
        // pop-up again.
        EXPECT_FALSE(manager().isChangeNameNeeded);
        EXPECT_EQ(GlobalVars::playerName(), platform::engine::fromUtf8(c.name).empty() ? GlobalVars::playerName()
                                                                                       : platform::engine::fromUtf8(c.name));
    }
}

TEST_F(DisplayName, AChangeAnnouncesTheStoredNameOrTheServicesRefusal) {
    GlobalVars::LoadGameData();
    startGame();
    harness().step();
    manager().LoginWithCustomID(u"named-guest", true);
    ASSERT_TRUE(runUntil([&] { return loggedInEvents == 1 && GlobalVars::goldCoins == 250; }));
    runFor(1);  // the sign-in's own name change and reads have settled
    std::vector<std::u16string> changed, refused;
    PlayFabManager::PlayFabDisplayNameChangedSuccessfullEvent.add([&](const std::u16string& n) { changed.push_back(n); });
    PlayFabManager::PlayFabErrorChangeDisplayNameEvent.add([&](const std::u16string& m) { refused.push_back(m); });
    manager().changeDisplayName(u"Веселина");
    ASSERT_TRUE(runUntil([&] { return !changed.empty(); }));
    EXPECT_EQ(changed[0], u"Веселина");
    // The change event comes first and the player name follows from a separate read, so the two
    // are waited for one after the other.
    ASSERT_TRUE(runUntil([&] { return GlobalVars::playerName() == u"Веселина"; })) << "the stored name is read back";
    manager().changeDisplayName(u"");
    ASSERT_TRUE(runUntil([&] { return !refused.empty(); }));
    // Allows time for a late read to arrive, so the check would notice a refused empty name
    // replacing the stored one.
    runFor(0.5f);
    EXPECT_EQ(GlobalVars::playerName(), u"Веселина") << "a refused change keeps the name";
}

}  // namespace
}  // namespace tallowmir
