#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"

namespace platform::ui {

// The look of a stretch of text.
struct TextStyle {
    Color color;
    float size = 14;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style, as the renderer draws it.
struct TextRun {
    std::u16string text;
    TextStyle style;

    bool operator==(const TextRun&) const = default;
};

// Splits text with <color=...>, <size=...>, <b> and <i> tags into styled runs. Tags nest; a tag that is
// not understood, a closing tag with nothing open and a '<' without '>' are shown as they stand, and tags
// left open run to the end, so no input is ever rejected.
class RichText {
public:
    static std::vector<TextRun> parse(std::u16string_view text, const TextStyle& base);

    // The characters the runs show, without the tags.
    static std::u16string plainText(const std::vector<TextRun>& runs);
};

}  // namespace platform::ui
