/*
 * Checks emoji sprite names in two ways: as text turned into code points, and as pictures on a
 * rendered canvas. The first test needs no engine and runs a table of good and bad names through
 * the parser. The second loads a scene of three images, steps it once, draws it to a PNG and
 * probes the pixels read back, then counts log lines.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/sdl/EmojiSprites.h"
#include "platform/ui/UiSystem.h"
#include "tests/sdl/RenderFixture.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using platform::sdl::EmojiSprites;
using sdltest::Rgb;

TEST(EmojiSprites, NamesSpellCodePointsOrACountryFlag) {
    struct Case { const char* name; std::optional<std::u32string> points; };
    // A flag is two regional indicator letters, which start at U+1F1E6 for A: b is one further on,
    // U+1F1E7, and g six further on, U+1F1EC. A name that breaks a rule must give nullopt, not the
    // part that could be read.
    const Case cases[] = {
        {"emoji/1f947", U"\U0001F947"},
        {"emoji/2B50", U"\u2B50"},                                       // hex in either case
        {"emoji/1f468-200d-1f373", U"\U0001F468\u200D\U0001F373"},        // a joined sequence
        {"emoji/flag-bg", U"\U0001F1E7\U0001F1EC"},
        {"emoji/flag-US", U"\U0001F1FA\U0001F1F8"},
        {"emoji/", std::nullopt},
        {"emoji/1f947-", std::nullopt},                                  // an empty code point
        {"emoji/xyz", std::nullopt},
        {"emoji/110000", std::nullopt},                                  // past the last code point
        {"emoji/d800", std::nullopt},                                    // a lone surrogate
        {"emoji/0", std::nullopt},
        {"emoji/flag-b", std::nullopt},
        {"emoji/flag-b1", std::nullopt},
        {"emoji/flag-bgr", std::nullopt},
        {"Board/emoji/1f947", std::nullopt},                             // a picture file's name
    };
    for (const auto& c : cases) EXPECT_EQ(EmojiSprites::codePointsOf(c.name), c.points) << c.name;
    // U+2B50 takes three bytes in UTF-8: its bits 0010 101101 010000 go into E2, AD and 90.
    EXPECT_EQ(EmojiSprites::textOf("emoji/2b50"), std::optional<std::string>("\xe2\xad\x90"));
}

json image(const std::string& name, const std::string& sprite, float y) {
    return {{"name", name},
            {"rect", {{"anchoredPosition", {0, y}}, {"sizeDelta", {68, 64}}}},
            {"components", json::array({{{"type", "Image"}, {"fields", {{"color", "#ffffff"}, {"sprite", sprite}}}}})}};
}

// Images name emoji like any sprite; a name the font cannot draw is a plain colour, logged once.
TEST(EmojiSprites, RendererDrawsTheGlyphsImagesName) {
    tests::SceneHarness harness;
    platform::ui::install(harness.engine());
    platform::ui::UiSystem::of(harness.engine())->setScreenSize({80, 240});
    // 10ffff is the last valid code point, so that name is well formed and fails only for want of
    // a glyph.
    harness.putScene("Case", {{"objects", json::array({{{"name", "Canvas"},
                                                        {"components", json::array({{{"type", "Canvas"}, {"fields", {{"referenceResolution", {80, 240}}}}}})},
                                                        {"children", json::array({image("Star", "emoji/2b50", 80), image("Flag", "emoji/flag-bg", 0),
                                                                                  image("Unknown", "emoji/10ffff", -80)})}}})}});
    ASSERT_TRUE(harness.loadScene("Case"));
    harness.step();
    tests::TempFolder folder;
    sdltest::RenderFixture picture(80, 240);
    picture.render(harness.engine(), folder / "emoji.png");
    // The second draw serves the log count below: a renderer that reported the name on each draw
    // would leave two lines.
    picture.render(harness.engine(), folder / "emoji.png");

    // Canvas y runs up from the centre and picture y down from the top, so the star at y = 80 is
    // centred on row 120 - 80 = 40, the flag on 120 and the unknown name on 200.
    const Rgb star = picture.pixel(40, 40);
    EXPECT_GT(star.r, 200);   // the star's gold
    EXPECT_GT(star.g, 150);
    EXPECT_LT(star.b, 100);
    EXPECT_TRUE(picture.pixel(40, 109).near({255, 255, 255}, 40));   // the flag's white, green and red bands
    EXPECT_TRUE(picture.pixel(40, 120).g > 100 && picture.pixel(40, 120).r < 100);
    EXPECT_TRUE(picture.pixel(40, 131).r > 180 && picture.pixel(40, 131).g < 80);
    EXPECT_TRUE(picture.pixel(40, 200).near({255, 255, 255}));        // no glyph: the plain colour
    int unknownLines = 0;
    for (const auto& line : harness.log().lines()) unknownLines += line.text.find("emoji/10ffff") != std::string::npos;
    EXPECT_EQ(unknownLines, 1);
}

}  // namespace
