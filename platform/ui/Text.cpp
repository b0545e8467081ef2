/*
 * Splits a label's string into styled runs, through RichText when tags are on; shownText()
 * rebuilds the visible characters from those runs.
 */
#include "platform/ui/Text.h"

namespace platform::ui {

std::vector<TextRun> Text::runs() const {
    const TextStyle base{color, static_cast<float>(fontSize), false, false};
    if (!richText) {
        if (text.empty()) return {};
        return {TextRun{text, base}};
    }
    return RichText::parse(text, base);
}

std::u16string Text::shownText() const { return richText ? RichText::plainText(runs()) : text; }

}  // namespace platform::ui
