/*
 * Fills the statistics pop-up from plain values, so the same code serves the player's own numbers
 * and another player's record. setupPopUp does the work in one pass: login button, labels, rank,
 * stars, average and the closing tap. It tests each widget before using it, so a template may
 * leave some out. openLogin replaces the pop-up with the login screen.
 */
#include "backend/PlayerStatsPopUpController.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "backend/RankController.h"
#include "frontend/AudioManager.h"
#include "frontend/TapTarget.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextEncoding.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

using platform::engine::Ref;

// The zero test comes first because integer division by zero is undefined. A total of 250 over 4
// full games gives 62.
int64_t PlayerStatsPopUpController::average(int64_t allScore, int64_t fullGames) {
    return fullGames == 0 ? 0 : allScore / fullGames;
}

void PlayerStatsPopUpController::setupPopUp(const std::u16string& pName, int gPlayed, int gWon, int gLost, int gDrawn,
                                            int currentSt, int longestSt, int highestSc, int fullGames, int allScore,
                                            int rankIndex, int rankStars, bool isSelf) {
    Ref<PlayerStatsPopUpController> self(this);
    // The button is switched on only for a guest's own statistics. In other cases it is left as
    // the template has it, so the template decides whether it starts hidden.
    if (isSelf && PlayFabManager::Instance && PlayFabManager::Instance->isLoggedAnonymous && loginButton) {
        loginButton->gameObject().setActive(true);
        // Clearing first keeps a second setup from stacking listeners, which would run openLogin
        // twice on one press.
        loginButton->onClick.removeAllListeners();
        loginButton->onClick.addListener([self] {
            if (self) self->openLogin();
        });
    }
    const auto show = [](const Ref<platform::ui::Text>& label, int value) {
        if (label) label->text = GlobalVars::intToString(value);
    };
    if (playerName) playerName->text = pName;
    show(gamesPlayed, gPlayed);
    show(gamesWon, gWon);
    show(gamesLost, gLost);
    show(gamesDrawn, gDrawn);
    show(currentStreak, currentSt);
    show(longestStreak, longestSt);
    show(highestScore, highestSc);

    // Another player's record may name a rank the table lacks: it shows as the nearest one.
    if (const RankData* rank = RankController::instance ? RankController::instance->rankAt(rankIndex) : nullptr) {
        // Icon and name are set only when a rank was found; otherwise the template's own stay.
        if (rankIcon) rankIcon->sprite = rank->rankImage;
        if (rankText) rankText->text = rank->rankName;
    }
    // The count is held to the stars that exist, so the indexing below stays in range: with five
    // stars, 7 becomes 5 and -1 becomes 0. The loop only switches stars on, so it relies on a
    // fresh pop-up whose stars start dark.
    const int lit = std::clamp(rankStars, 0, static_cast<int>(stars.size()));
    for (int i = 0; i < lit; ++i)
        if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->setActive(true);

    // The average is 64-bit, while the show helper takes an int, so it is turned into text
    // directly.
    if (averageScore) averageScore->text = platform::engine::fromUtf8(std::to_string(average(allScore, fullGames)));

    makeTappable(gameObject(), [self] {
        AudioManager::playCue(AudioManager::BUTTON_CLICK);
        if (self) self->gameObject().destroy();
    });
}

// Pressing the other screen's own close button runs whatever that button does, instead of
// repeating it here. The button is found by its object name, so renaming it would leave that
// screen open.
void PlayerStatsPopUpController::openLogin() {
    // The hero customisation screen closes first, so the login opens over the menu.
    for (platform::ui::Button* button : engine().findObjectsOfType<platform::ui::Button>())
        if (button->gameObject().name() == "CloseCustomizeHeroButton" && button->gameObject().activeInHierarchy()) button->press();
    AudioManager::playCue(AudioManager::BUTTON_CLICK);
    if (!loginPrefab.empty()) engine().instantiate(loginPrefab);
    // Destroyed last, after loginPrefab has been read. The pop-up closes even when no login
    // template is set.
    gameObject().destroy();
}

void PlayerStatsPopUpController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<PlayerStatsPopUpController>("PlayerStatsPopUpController")
        .field("playerName", &PlayerStatsPopUpController::playerName)
        .field("gamesPlayed", &PlayerStatsPopUpController::gamesPlayed)
        .field("gamesWon", &PlayerStatsPopUpController::gamesWon)
        .field("gamesLost", &PlayerStatsPopUpController::gamesLost)
        .field("gamesDrawn", &PlayerStatsPopUpController::gamesDrawn)
        .field("currentStreak", &PlayerStatsPopUpController::currentStreak)
        .field("longestStreak", &PlayerStatsPopUpController::longestStreak)
        .field("highestScore", &PlayerStatsPopUpController::highestScore)
        .field("averageScore", &PlayerStatsPopUpController::averageScore)
        .field("rankText", &PlayerStatsPopUpController::rankText)
        .field("rankIcon", &PlayerStatsPopUpController::rankIcon)
        .field("stars", &PlayerStatsPopUpController::stars)
        .field("loginButton", &PlayerStatsPopUpController::loginButton)
        .field("loginPrefab", &PlayerStatsPopUpController::loginPrefab);
}

}  // namespace tallowmir
