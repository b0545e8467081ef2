/*
 * Scans marked-up text from left to right, holding the style in force and a stack of the styles
 * that open tags replaced. An understood opening tag pushes the old style and switches to its own;
 * a closing tag with a partner on the stack brings the partner's old style back. Everything else
 * is appended as text in the current style, and neighbouring pieces of equal style merge into one
 * run.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <optional>

#include "platform/engine/TextEncoding.h"

namespace platform::ui {

namespace {

enum class TagKind { Color, Size, Bold, Italic };

// The style begins as a copy of the one in force, so a tag changes one property and keeps the
// rest. For a closing tag parse() ignores it and takes the style from its stack.
struct Tag {
    TagKind kind;
    bool closing = false;
    TextStyle style;  // the style an opening tag switches to
};

// Strips one pair of matching quotes. The length test keeps a single quote character from counting
// as both ends.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The number must fill the whole value, so "12px" is refused, as are zero and negative sizes. A
// percentage is relative to the size in force: "150%" inside size 20 gives 30, and nested
// percentages multiply.
std::optional<float> parseSize(std::string_view value, float current) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number <= 0) return std::nullopt;
    return percent ? current * number / 100.0f : number;
}

// Reads the tag body between '<' and '>' against the style in force.
std::optional<Tag> readTag(std::u16string_view body, const TextStyle& current) {
    for (char16_t c : body)
        if (c > 0x7f) return std::nullopt;  // tag names and values are ASCII
    const std::string ascii = engine::toUtf8(body);
    std::string_view view(ascii);
    Tag tag{TagKind::Bold, false, current};
    if (!view.empty() && view.front() == '/') {
        tag.closing = true;
        view.remove_prefix(1);
    }
    const std::size_t equals = view.find('=');
    // Without '=' the position is npos, and substr then yields the whole body as the name. Names
    // are case-sensitive.
    const std::string_view name = view.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : unquote(view.substr(equals + 1));
    const bool hasValue = equals != std::string_view::npos;
    if (tag.closing && hasValue) return std::nullopt;

    if (name == "b" || name == "i") {
        if (hasValue) return std::nullopt;
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        (name == "b" ? tag.style.bold : tag.style.italic) = true;
        return tag;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        // A closing tag carries no value, so it must return before the value is parsed.
        if (tag.closing) return tag;
        const std::optional<Color> color = Color::parse(value);
        if (!color) return std::nullopt;
        tag.style.color = *color;
        return tag;
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) return tag;
        const std::optional<float> size = parseSize(value, current.size);
        if (!size) return std::nullopt;
        tag.style.size = *size;
        return tag;
    }
    return std::nullopt;
}

void append(std::vector<TextRun>& runs, std::u16string_view text, const TextStyle& style) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back(TextRun{std::u16string(text), style});
}

}  // namespace

std::vector<TextRun> RichText::parse(std::u16string_view text, const TextStyle& base) {
    struct Open {
        TagKind kind;
        TextStyle before;
    };
    std::vector<TextRun> runs;
    std::vector<Open> open;
    TextStyle style = base;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'<') {
            const std::size_t close = text.find(u'>', i + 1);
            const std::size_t nextOpen = text.find(u'<', i + 1);
            // Another '<' before the '>' means this one starts no tag: in "<b <i>x" the first '<'
            // is shown and "<i>" is read. With no later '<', npos is larger than any position and
            // the test passes.
            if (close != std::u16string_view::npos && close < nextOpen) {
                const std::optional<Tag> tag = readTag(text.substr(i + 1, close - i - 1), style);
                if (tag && !tag->closing) {
                    open.push_back(Open{tag->kind, style});
                    style = tag->style;
                    i = close + 1;
                    continue;
                }
                if (tag && tag->closing) {
                    // Closes the innermost open tag of its kind; tags opened inside it close with it.
                    for (std::size_t k = open.size(); k-- > 0;) {
                        if (open[k].kind != tag->kind) continue;
                        // In "<b><i>x</b>y" the "</b>" restores the style from before "<b>", so y
                        // is neither bold nor italic, and a later "</i>" finds nothing to close.
                        style = open[k].before;
                        open.resize(k);
                        i = close + 1;
                        break;
                    }
                    // The position has moved only if a partner was found; otherwise the closing
                    // tag falls through and is shown as text.
                    if (i == close + 1) continue;
                }
            }
        }
        // Searching from i + 1 steps over a '<' that proved to be no tag, so each pass consumes at
        // least one character.
        const std::size_t next = text.find(u'<', i + 1);
        const std::size_t end = next == std::u16string_view::npos ? text.size() : next;
        append(runs, text.substr(i, end - i), style);
        i = end;
    }
    return runs;
}

std::u16string RichText::plainText(const std::vector<TextRun>& runs) {
    std::u16string plain;
    for (const TextRun& run : runs) plain += run.text;
    return plain;
}

}  // namespace platform::ui
