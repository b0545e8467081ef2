/*
 * Breaks styled text into positioned pieces, or shrinks it to a single line. Layout splits runs
 * into word, space and newline tokens, measures each, fills lines greedily, then places the block
 * by its anchor and joins neighbouring tokens. Fitting works on the runs themselves and returns
 * new ones, ready to be laid out. Font knowledge comes solely from the measure callback, so sizes
 * are converted to whole pixels before each call.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TextEncoding.h"

namespace platform::sdl {

namespace {

// The style points into the caller's runs, so tokens must not outlive them.
struct Token {
    std::u16string text;
    const ui::TextStyle* style = nullptr;
    int pixelSize = 0;
    bool space = false;
    bool newline = false;
    float width = 0;
    float height = 0;
};

struct Line {
    std::vector<Token> tokens;
    float width = 0;
    float height = 0;
};

// Widths are subtracted as well, so centred and right-aligned lines are placed by their visible
// text.
void trimTrailingSpaces(Line& line) {
    while (!line.tokens.empty() && line.tokens.back().space) {
        line.width -= line.tokens.back().width;
        line.tokens.pop_back();
    }
}

// Rounds to whole pixels but never below 1, so tiny scales still give a usable font size.
int pixelSizeOf(const ui::TextRun& run, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(run.style.size * pixelsPerUnit)));
}

// "Hi  you\n" becomes "Hi", two spaces, "you" and a newline. Styles are compared by address, so
// each run starts a new token even when its style equals the previous one.
std::vector<Token> tokenise(const std::vector<ui::TextRun>& runs, float pixelsPerUnit) {
    std::vector<Token> tokens;
    for (const ui::TextRun& run : runs) {
        const int pixelSize = pixelSizeOf(run, pixelsPerUnit);
        for (char16_t c : run.text) {
            const bool isSpace = c == u' ' || c == u'\t';
            if (c == u'\n') {
                tokens.push_back({{}, &run.style, pixelSize, false, true});
                continue;
            }
            if (tokens.empty() || tokens.back().newline || tokens.back().space != isSpace ||
                tokens.back().style != &run.style) {
                tokens.push_back({{}, &run.style, pixelSize, isSpace, false});
            }
            // A tab counts as one plain space.
            tokens.back().text += isSpace ? u' ' : c;
        }
    }
    return tokens;
}

// Each run is measured apart and the widths added. Newlines get no special treatment, so they must
// have been replaced beforehand.
float widthOf(const std::vector<ui::TextRun>& runs, float pixelsPerUnit, const TextLayout::Measure& measure) {
    float width = 0;
    for (const ui::TextRun& run : runs)
        if (!run.text.empty()) width += measure(engine::toUtf8(run.text), run.style, pixelSizeOf(run, pixelsPerUnit)).x;
    return width;
}

}  // namespace

std::vector<ui::TextRun> TextLayout::fitOnOneLine(std::vector<ui::TextRun> runs, float pixelsPerUnit, float boxWidth,
                                                  float minSize, const Measure& measure) {
    for (ui::TextRun& run : runs) std::replace(run.text.begin(), run.text.end(), u'\n', u' ');
    float largest = 0;
    for (const ui::TextRun& run : runs) largest = std::max(largest, run.style.size);
    // Without a positive size or scale there is nothing to shrink, and the divisions below would
    // be by zero.
    if (largest <= 0 || pixelsPerUnit <= 0) return runs;
    // Half a pixel of slack keeps rounding from rejecting text that just fits; layOut allows the
    // same, so a fitted line does not wrap there.
    const float fits = boxWidth + 0.5f;
    // Scaling starts from the original runs each time, so rounding does not build up and
    // proportions hold: sizes 40 and 20 scaled to 30 give 30 and 15.
    const auto scaled = [&runs, largest](float size) {
        std::vector<ui::TextRun> out = runs;
        for (ui::TextRun& run : out) run.style.size = run.style.size * size / largest;
        return out;
    };
    // One pixel of the largest size at a time, so the label stays as large as it can be.
    const int fromPixels = std::max(1, static_cast<int>(std::lround(largest * pixelsPerUnit)));
    // The upper clamp means a minSize above the present size never enlarges the text. With largest
    // 40, minSize 20 and scale 0.5, the loop tries 20 down to 10 pixels.
    const int toPixels = std::clamp(static_cast<int>(std::lround(minSize * pixelsPerUnit)), 1, fromPixels);
    std::vector<ui::TextRun> fitted = runs;
    for (int pixels = fromPixels; pixels >= toPixels; --pixels) {
        fitted = scaled(static_cast<float>(pixels) / pixelsPerUnit);
        if (widthOf(fitted, pixelsPerUnit, measure) <= fits) return fitted;
    }
    // Still too wide at the smallest size: keep the longest beginning that fits with an ellipsis after it.
    size_t characters = 0;
    for (const ui::TextRun& run : fitted) characters += run.text.size();
    while (characters > 0) {
        // The count drops before the first attempt, because the full text is already known to be
        // too wide.
        --characters;
        std::vector<ui::TextRun> cut;
        size_t left = characters;
        // Spends the remaining count across runs in order: with "Score" and " 120", 7 characters
        // leave "Score" and " 1", and the ellipsis then takes the second run's style.
        for (const ui::TextRun& run : fitted) {
            if (left == 0) break;
            cut.push_back(run);
            cut.back().text.resize(std::min(left, run.text.size()));
            left -= cut.back().text.size();
        }
        while (!cut.empty() && !cut.back().text.empty() && cut.back().text.back() == u' ') cut.back().text.pop_back();
        // With no characters left, the ellipsis stands alone in the first run's style.
        if (cut.empty()) cut.push_back({{}, fitted.front().style});
        cut.back().text += u'\u2026';
        // At zero characters the ellipsis is returned even if the box is narrower than it.
        if (widthOf(cut, pixelsPerUnit, measure) <= fits || characters == 0) return cut;
    }
    return fitted;
}

std::vector<TextLayout::Piece> TextLayout::layOut(const std::vector<ui::TextRun>& runs, float pixelsPerUnit, Vector2 box,
                                                  ui::TextAnchor anchor, float lineSpacing, const Measure& measure) {
    std::vector<Token> tokens = tokenise(runs, pixelsPerUnit);
    std::vector<Line> lines(1);
    float lastHeight = 0;
    for (Token& t : tokens) {
        // A newline is measured as empty text, which gives a blank line the height of its own
        // style.
        const Vector2 m = measure(t.newline ? std::string() : engine::toUtf8(t.text), *t.style, t.pixelSize);
        t.width = m.x;
        t.height = m.y;
        lastHeight = m.y;
        Line* line = &lines.back();
        if (t.newline) {
            line->height = std::max(line->height, t.height);
            trimTrailingSpaces(*line);
            lines.emplace_back();
            continue;
        }
        // Spaces at the start of a line are dropped, so indentation is not kept.
        if (t.space && line->tokens.empty()) continue;
        // Only words cause a wrap. In a box of 100, a word of 60, a space of 10 and a word of 50
        // reach 120, so the space is trimmed and the second word starts a new line. A word on an
        // empty line is accepted at any width.
        if (!t.space && line->width + t.width > box.x + 0.5f && !line->tokens.empty()) {
            trimTrailingSpaces(*line);
            lines.emplace_back();
            line = &lines.back();
        }
        line->tokens.push_back(t);
        line->width += t.width;
        line->height = std::max(line->height, t.height);
    }
    trimTrailingSpaces(lines.back());
    // A line left without tokens, as after a final newline, takes the last measured height and so
    // still counts in the block.
    for (Line& line : lines)
        if (line.height == 0) line.height = lastHeight;

    float total = 0;
    // Spacing applies between lines but not below the last: two lines of 20 at spacing 1.5 make
    // 50, not 60.
    for (size_t i = 0; i < lines.size(); ++i) total += i + 1 < lines.size() ? lines[i].height * lineSpacing : lines[i].height;
    // The anchor's value is read as a 3 by 3 grid, row by row: 5 gives column 2 and row 1, the
    // right edge at middle height.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    float y = row == 0 ? 0 : row == 1 ? (box.y - total) / 2 : box.y - total;

    std::vector<Piece> pieces;
    for (const Line& line : lines) {
        float x = column == 0 ? 0 : column == 1 ? (box.x - line.width) / 2 : box.x - line.width;
        for (const Token& t : line.tokens) {
            // Stretches of one style on a line go out as one piece, so a label is a few pictures, not one a word.
            if (!pieces.empty() && pieces.back().style == *t.style && pieces.back().pixelSize == t.pixelSize &&
                pieces.back().position.y == y + (line.height - t.height) && pieces.back().position.x + pieces.back().size.x == x) {
                // Joining requires exactly equal positions; if float sums differ slightly, the
                // token simply becomes its own piece at the same place.
                pieces.back().utf8 += engine::toUtf8(t.text);
                pieces.back().size.x += t.width;
            } else {
                // Shorter tokens are lowered to share the line's bottom edge: one 20 high on a
                // line of 30 starts 10 down.
                pieces.push_back({engine::toUtf8(t.text), *t.style, t.pixelSize, {x, y + (line.height - t.height)}, {t.width, t.height}});
            }
            x += t.width;
        }
        y += line.height * lineSpacing;
    }
    return pieces;
}

}  // namespace platform::sdl
