/*
 * Checks how tagged text is split into styled runs and how colours are read from strings. Each row
 * of the run table is parsed with the same base style, and both the result and the expected runs
 * go through describe, so they are compared as readable strings. Tags that cannot be understood
 * must survive as visible text, while plainText joins the runs and so loses just the tags that
 * were understood.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include "platform/engine/TextEncoding.h"

namespace {

using platform::engine::toUtf8;
using platform::ui::Color;
using platform::ui::RichText;
using platform::ui::TextRun;
using platform::ui::TextStyle;

const Color kRed(1, 0, 0, 1);
// The name green means half brightness, 128 of 255, unlike the full green that #00ff00 gives.
const Color kGreen(0, 128 / 255.0f, 0, 1);

// Relative sizes are taken from the 40 here, so 50% gives 20.
TextStyle base() { return TextStyle{Color::white(), 40, false, false}; }

TextStyle styled(Color color, float size, bool bold = false, bool italic = false) {
    return TextStyle{color, size, bold, italic};
}

// Describes runs compactly so a failing row shows what was produced.
std::string describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        char buffer[96];
        // Colours are rounded to two decimals, so 128 / 255 reads 0.50. Output beyond 95 bytes is
        // cut, so the texts in the table must stay short for the style after them to be compared.
        std::snprintf(buffer, sizeof buffer, "[%s|%.2f,%.2f,%.2f,%.2f|%g%s%s]", toUtf8(run.text).c_str(),
                      run.style.color.r, run.style.color.g, run.style.color.b, run.style.color.a, run.style.size,
                      run.style.bold ? "|b" : "", run.style.italic ? "|i" : "");
        out += buffer;
    }
    return out;
}

TEST(RichText, SplitsTaggedTextIntoRuns) {
    struct Case {
        const char16_t* text;
        std::vector<TextRun> runs;
        const char* about;
    };
    const Color white = Color::white();
    // A closing tag returns to the style from before its opening tag. In the row with an unclosed
    // b, x is red and bold, and closing the colour drops both, so y is back at the base. A
    // malformed or unknown tag joins the text around it and does not start a run of its own.
    const Case cases[] = {
        {u"plain", {{u"plain", base()}}, "no tags"},
        {u"a<color=red>b</color>c",
         {{u"a", base()}, {u"b", styled(kRed, 40)}, {u"c", base()}},
         "named colour closes back to the base"},
        {u"<color=#00ff0080>x</color>", {{u"x", styled(Color(0, 1, 0, 128 / 255.0f), 40)}}, "hex with alpha"},
        {u"<color=\"green\">x</color>", {{u"x", styled(kGreen, 40)}}, "quoted value"},
        {u"<size=60>big</size> small", {{u"big", styled(white, 60)}, {u" small", base()}}, "size"},
        {u"<size=50%>half</size>", {{u"half", styled(white, 20)}}, "relative size"},
        {u"<color=red><size=10>x</size>y</color>z",
         {{u"x", styled(kRed, 10)}, {u"y", styled(kRed, 40)}, {u"z", base()}},
         "nested tags restore the outer style"},
        {u"<color=red><b>x</color>y",
         {{u"x", styled(kRed, 40, true)}, {u"y", base()}},
         "closing an outer tag also closes those opened inside it"},
        {u"<color=red>open to the end", {{u"open to the end", styled(kRed, 40)}}, "unclosed tag"},
        {u"<b><i>x</i></b>", {{u"x", styled(white, 40, true, true)}}, "bold and italic"},
        {u"a<blink>b", {{u"a<blink>b", base()}}, "unknown tag shown as it stands"},
        {u"x</color>y", {{u"x</color>y", base()}}, "closing tag with nothing open"},
        {u"<color=nonsense>x", {{u"<color=nonsense>x", base()}}, "bad colour"},
        {u"<size=-3>x", {{u"<size=-3>x", base()}}, "bad size"},
        {u"1 < 2 <color=red>3</color>", {{u"1 < 2 ", base()}, {u"3", styled(kRed, 40)}}, "lone '<'"},
        {u"<color=red", {{u"<color=red", base()}}, "tag never closed"},
        {u"<color=red></color>", {}, "empty text inside tags makes no run"},
        {u"<color=red>Игра</color>", {{u"Игра", styled(kRed, 40)}}, "Cyrillic inside a tag"},
    };
    for (const Case& c : cases) {
        // The brackets in the description make run boundaries count: the same text split
        // differently fails.
        const std::vector<TextRun> runs = RichText::parse(c.text, base());
        EXPECT_EQ(describe(runs), describe(c.runs)) << c.about;
    }
}

TEST(RichText, PlainTextDropsTagsOnly) {
    // The <x> is no known tag, so it is text and has to remain.
    const auto runs = RichText::parse(u"<color=red>You</color> won <size=80>+50</size> <x>", base());
    EXPECT_EQ(RichText::plainText(runs), u"You won +50 <x>");
}

TEST(Color, ParsesHexAndNames) {
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    // Hex needs the # and three, six or eight digits; in the short form each digit is doubled, so
    // #f00 equals #ff0000. The last pair of eight is alpha, which makes #FFFFFF00 a fully
    // transparent white. Names ignore case. Failure is an empty optional, so it cannot be mistaken
    // for a colour.
    const Case cases[] = {
        {"#ff0000", Color(1, 0, 0, 1)},
        {"#FFFFFF00", Color(1, 1, 1, 0)},
        {"#f00", Color(1, 0, 0, 1)},
        {"RED", Color(1, 0, 0, 1)},
        {"ff0000", std::nullopt},
        {"#ff00", std::nullopt},
        {"#gg0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::parse(c.text), c.color) << c.text;
}

}  // namespace
