/*
 * Checks how styled text runs become placed pieces: wrapping, anchoring, line spacing, mixed sizes
 * and shrinking to one line. Measuring is passed in as a function, so a fixed-width rule replaces
 * real fonts and the expected positions can be worked out by hand. fitOnOneLine returns runs
 * rather than pieces, and its result goes through layOut to be placed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/TextEncoding.h"
#include "platform/sdl/TextLayout.h"
#include "platform/ui/RichText.h"

namespace {

using platform::sdl::TextLayout;
using platform::ui::TextAnchor;

// Every character 10 pixels wide a unit of size 10; lines as high as the size times two.
TextLayout::Measure fixedWidth() {
    // The width counts UTF-8 bytes, which equals characters only for ASCII: "ab" at size 10 is 20
    // wide and 20 high. The style is ignored.
    return [](const std::string& utf8, const platform::ui::TextStyle&, int pixelSize) {
        return platform::engine::Vector2(static_cast<float>(utf8.size() * pixelSize), static_cast<float>(pixelSize * 2));
    };
}

std::vector<platform::ui::TextRun> plain(const std::u16string& text, float size = 10) {
    return {{text, {platform::ui::Color::white(), size, false, false}}};
}

// Just the text and position of a piece, so that expected results can be written as short brace
// lists.
struct Placed {
    std::string text;
    float x;
    float y;
};

std::vector<Placed> placed(const std::vector<TextLayout::Piece>& pieces) {
    std::vector<Placed> out;
    for (const auto& p : pieces) out.push_back({p.utf8, p.position.x, p.position.y});
    return out;
}

TEST(TextLayout, WrapsBreaksAndPlacesLinesByAnchor) {
    struct Case {
        const char* about;
        std::u16string text;
        float boxWidth;
        TextAnchor anchor;
        std::vector<Placed> expected;
    };
    const Case cases[] = {
        {"fits on one line", u"ab cd", 100, TextAnchor::UpperLeft, {{"ab cd", 0, 0}}},
        {"wraps at the word that does not fit, dropping the space", u"ab cd", 40, TextAnchor::UpperLeft,
         {{"ab", 0, 0}, {"cd", 0, 20}}},
        {"a word wider than the box stands alone", u"abcdefgh x", 40, TextAnchor::UpperLeft,
         {{"abcdefgh", 0, 0}, {"x", 0, 20}}},
        {"newline breaks the line", u"ab\ncd", 100, TextAnchor::UpperLeft, {{"ab", 0, 0}, {"cd", 0, 20}}},
        {"centred on both axes", u"ab", 100, TextAnchor::MiddleCenter, {{"ab", 40, 40}}},
        {"lower right", u"ab", 100, TextAnchor::LowerRight, {{"ab", 80, 80}}},
        {"each wrapped line centred by its own width", u"abcd ef", 50, TextAnchor::UpperCenter,
         {{"abcd", 5, 0}, {"ef", 15, 20}}},
    };
    for (const Case& c : cases) {
        const auto pieces = TextLayout::layOut(plain(c.text), 1, {c.boxWidth, 100}, c.anchor, 1, fixedWidth());
        const auto got = placed(pieces);
        // Must stop the test on a mismatch, because the loop below indexes the expected list by
        // the size of the result.
        ASSERT_EQ(got.size(), c.expected.size()) << c.about;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.about;
            EXPECT_FLOAT_EQ(got[i].x, c.expected[i].x) << c.about;
            EXPECT_FLOAT_EQ(got[i].y, c.expected[i].y) << c.about;
        }
    }
}

TEST(TextLayout, StylesKeepTheirOwnPiecesAndSizesScaleWithTheCanvas) {
    const platform::ui::TextStyle base{platform::ui::Color::white(), 10, false, false};
    const auto runs = platform::ui::RichText::parse(u"ab <color=red>cd</color><size=20>e</size>", base);
    // The scale of 2 turns sizes 10 and 20 into 20 and 40 pixels. "ab " keeps its space and is 3 *
    // 20 = 60 wide, which is where "cd" starts.
    const auto pieces = TextLayout::layOut(runs, 2, {1000, 200}, TextAnchor::UpperLeft, 1, fixedWidth());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].utf8, "ab ");
    EXPECT_EQ(pieces[0].pixelSize, 20);
    EXPECT_EQ(pieces[1].utf8, "cd");
    EXPECT_EQ(pieces[1].style.color, platform::ui::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(pieces[1].position.x, 60);
    EXPECT_EQ(pieces[2].pixelSize, 40);
    // The smaller pieces sit on the bottom of the taller line.
    EXPECT_FLOAT_EQ(pieces[0].position.y, 40);
    // The 40 pixel piece is 80 high and sets the line height; the 20 pixel pieces are 40 high, so
    // their top is at 80 - 40 = 40.
    EXPECT_FLOAT_EQ(pieces[2].position.y, 0);
}

TEST(TextLayout, LineSpacingSpreadsLinesAndEmptyTextPlacesNothing) {
    const auto spaced = TextLayout::layOut(plain(u"a\nb"), 1, {100, 100}, TextAnchor::UpperLeft, 1.5f, fixedWidth());
    ASSERT_EQ(spaced.size(), 2u);
    // The line height of 20 times the spacing of 1.5.
    EXPECT_FLOAT_EQ(spaced[1].position.y, 30);
    EXPECT_TRUE(TextLayout::layOut(plain(u""), 1, {100, 100}, TextAnchor::UpperLeft, 1, fixedWidth()).empty());
    // Spaces alone leave nothing to draw, so they give no piece either.
    EXPECT_TRUE(TextLayout::layOut(plain(u"   "), 1, {100, 100}, TextAnchor::UpperLeft, 1, fixedWidth()).empty());
}

// A best-fit label keeps to one line: as large as fits, never below its smallest size, then cut.
TEST(TextLayout, BestFitShrinksToOneLineAndCutsWithAnEllipsis) {
    struct Case {
        const char* about;
        std::u16string text;
        float boxWidth;
        std::string shown;
        float size;
    };
    // Ten pixels a character at size 10; the ellipsis is three bytes of UTF-8, so 18 pixels at size 6.
    const Case cases[] = {
        {"fits as it is", u"abc", 100, "abc", 10},
        {"shrinks to the largest size that fits", u"abcdefghijkl", 100, "abcdefghijkl", 8},
        {"a line break becomes a space", u"ab\ncd", 100, "ab cd", 10},
        {"too long at the smallest size: cut", u"Player177367437267", 100, "Player1773674\u2026", 6},
        {"the cut drops a trailing space", u"abcdefghijkl mnopqrst", 100, "abcdefghijkl\u2026", 6},
    };
    // Twelve letters take 96 pixels at size 8 but 108 at size 9, so 8 is chosen. At size 6 the box
    // holds 16 bytes: 13 characters and the ellipsis make 96 pixels, and one more would make 102.
    // In the last case the thirteenth character is the space, so twelve letters remain.
    for (const Case& c : cases) {
        const auto runs = TextLayout::fitOnOneLine(plain(c.text), 1, c.boxWidth, 6, fixedWidth());
        std::string shown;
        for (const auto& run : runs) shown += platform::engine::toUtf8(run.text);
        EXPECT_EQ(shown, c.shown) << c.about;
        // Guards the front() call below, which needs at least one run.
        ASSERT_FALSE(runs.empty()) << c.about;
        EXPECT_FLOAT_EQ(runs.front().style.size, c.size) << c.about;
        // Laying the result out again with the same measure proves that the chosen size really
        // stays on one line.
        const auto pieces = TextLayout::layOut(runs, 1, {c.boxWidth, 100}, TextAnchor::UpperLeft, 1, fixedWidth());
        ASSERT_EQ(pieces.size(), 1u) << c.about << ": one line";
        EXPECT_LE(pieces[0].size.x, c.boxWidth) << c.about;
    }
    // Styles shrink together.
    const platform::ui::TextStyle base{platform::ui::Color::white(), 10, false, false};
    const auto styled = TextLayout::fitOnOneLine(platform::ui::RichText::parse(u"ab<size=20>cd</size>", base), 1, 30, 6, fixedWidth());
    ASSERT_EQ(styled.size(), 2u);
    // At full size the runs take 20 + 40 = 60 pixels, so a box of 30 halves both: 10 + 20 = 30.
    // The minimum of 6 does not bind each run by itself, as this one ends at 5.
    EXPECT_FLOAT_EQ(styled[0].style.size, 5);
    EXPECT_FLOAT_EQ(styled[1].style.size, 10);
}

}  // namespace
