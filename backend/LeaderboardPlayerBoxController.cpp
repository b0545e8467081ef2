/*
 * Turns plain values into one row of the leaderboard page. setupBox writes the texts, picks one of
 * two background palettes, and converts the place and the country code into indices for the medal
 * and flag sprite lists. The targets are optional and an index past the end of its list is
 * ignored, so a partly wired row still shows the rest. registerType publishes the fields under
 * fixed names.
 */
#include "backend/LeaderboardPlayerBoxController.h"

#include <array>

#include "platform/engine/ComponentRegistry.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

namespace {

// A missing image or an index at or past the end leaves the sprite already shown in place; nothing
// is cleared.
void showSprite(const platform::engine::Ref<platform::ui::Image>& image, const std::vector<std::string>& sprites, size_t index) {
    if (image && index < sprites.size()) image->sprite = sprites[index];
}

void showColour(const platform::engine::Ref<platform::ui::Image>& image, const std::vector<platform::ui::Color>& colours, size_t index) {
    if (image && index < colours.size()) image->color = colours[index];
}

}  // namespace

int LeaderboardPlayerBoxController::flagIndex(std::u16string_view countryCode) {
    // An entry's place here is its index in flags, so the two lists must change together: BG is 0,
    // US is 2, TR is 25. The empty entry at 3 stands for the fallback flag.
    static constexpr std::array<std::u16string_view, 26> kCodes{
        u"BG", u"FR", u"US", u"", u"AE", u"CN", u"CZ", u"DE", u"EG", u"ES", u"FI", u"GB", u"GR",
        u"ID", u"IN", u"IT", u"JP", u"KR", u"NL", u"PH", u"PL", u"PT", u"RU", u"SA", u"SK", u"TR"};
    if (countryCode.empty()) return 3;
    // The match is exact, so u"us" falls through to 3 just as an unlisted code does.
    for (size_t i = 0; i < kCodes.size(); ++i)
        if (kCodes[i] == countryCode) return static_cast<int>(i);
    return 3;
}

void LeaderboardPlayerBoxController::setupBox(int position, const std::u16string& playerName, int score,
                                              const std::u16string& countryCode) {
    if (positionText) positionText->text = GlobalVars::intToString(position);
    if (playerNameText) playerNameText->text = playerName;
    const std::vector<platform::ui::Color>& backgrounds = playerName == GlobalVars::playerName() ? localPlayerBG : otherPlayersBG;
    showColour(BG_left, backgrounds, 0);
    showColour(BG_rgiht, backgrounds, 0);
    showColour(BG_fill, backgrounds, 1);
    if (scoreText) scoreText->text = GlobalVars::intToString(score);
    if (medal) {
        // Places count from 1 and medals from 0, so place 3 shows medals[2]. The range check comes
        // before the cast, which would turn a place of 0 into a huge index.
        const bool podium = position >= 1 && position <= 3;
        medal->gameObject().setActive(podium);
        if (podium) showSprite(medal, medals, static_cast<size_t>(position - 1));
    }
    // This has to follow the first write to positionText, because it replaces the "-1" put there.
    if (position == -1 && positionText) positionText->text = u"*";
    showSprite(flagHolder, flags, static_cast<size_t>(flagIndex(countryCode)));
}

void LeaderboardPlayerBoxController::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<LeaderboardPlayerBoxController>("LeaderboardPlayerBoxController")
        .field("positionText", &LeaderboardPlayerBoxController::positionText)
        .field("playerNameText", &LeaderboardPlayerBoxController::playerNameText)
        .field("scoreText", &LeaderboardPlayerBoxController::scoreText)
        .field("flagHolder", &LeaderboardPlayerBoxController::flagHolder)
        .field("medal", &LeaderboardPlayerBoxController::medal)
        .field("BG_left", &LeaderboardPlayerBoxController::BG_left)
        .field("BG_rgiht", &LeaderboardPlayerBoxController::BG_rgiht)
        .field("BG_fill", &LeaderboardPlayerBoxController::BG_fill)
        .field("localPlayerBG", &LeaderboardPlayerBoxController::localPlayerBG)
        .field("otherPlayersBG", &LeaderboardPlayerBoxController::otherPlayersBG)
        .field("medals", &LeaderboardPlayerBoxController::medals)
        .field("flags", &LeaderboardPlayerBoxController::flags);
}

}  // namespace tallowmir
