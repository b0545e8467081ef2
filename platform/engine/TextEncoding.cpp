/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, and maps letter case by fixed
 * offsets. decodeAt is the single judge of UTF-8: fromUtf8 turns what it rejects into U+FFFD,
 * while isValidUtf8 stops there, so the two agree. Both advance by the length it reports, which is
 * at least 1, so their loops end.
 */
#include "platform/engine/TextEncoding.h"

#include <cstdint>

namespace platform::engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // Splits the 20 bits left into two halves: U+1F600 leaves 0xF600, which gives 0xD83D and then
    // 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// The lead byte's high bits tell the length and each following byte carries six bits: U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

struct Decoded {
    char32_t cp = 0;
    size_t length = 1;  // how far to move on, also past a malformed sequence
    bool valid = false;
};

// A broken sequence skips only its lead byte, so the next character is not lost; a well-formed but
// overlong, surrogate or too large one is skipped whole.
Decoded decodeAt(std::string_view s, size_t i) {
    const auto lead = static_cast<uint8_t>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
    // rejected as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        return {lead, 1, true};
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        // A stray continuation byte or a lead of 0xF8 and above; the default result is invalid
        // with length 1.
        return {};
    }
    for (int k = 1; k <= extra; ++k) {
        // The bounds test must come before the read. For E2 82 41 this fails at 41, so E2 and then
        // 82 each become a replacement and the letter A survives.
        if (i + k >= s.size() || (static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
    }
    const size_t length = static_cast<size_t>(extra) + 1;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, length, false};
    return {cp, length, true};
}
}  // namespace

std::u16string fromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const Decoded d = decodeAt(utf8, i);
        appendUtf16(out, d.valid ? d.cp : kReplacement);
        i += d.length;
    }
    return out;
}

bool isValidUtf8(std::string_view utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        const Decoded d = decodeAt(utf8, i);
        if (!d.valid) return false;
        i += d.length;
    }
    return true;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 2);
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00);
            appendUtf8(out, cp);
            // The low half has been used up with the high one.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form.
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

char16_t toLowerChar(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 32;
    // 0xD7 is the multiplication sign, which has no lower case.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x0410 && c <= 0x042F) return c + 32;  // А..Я
    // This block lies 80 from its small letters, not 32: 0x0401 becomes 0x0451.
    if (c >= 0x0400 && c <= 0x040F) return c + 80;  // Ѐ..Џ
    return c;
}

char16_t toUpperChar(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - 32;
    // 0xF7 is the division sign. 0xFF is left out because its capital lies outside Latin-1.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c >= 0x0430 && c <= 0x044F) return c - 32;  // а..я
    if (c >= 0x0450 && c <= 0x045F) return c - 80;  // ѐ..џ
    return c;
}

// Maps unit for unit, so the length never changes and surrogate pairs pass through untouched.
std::u16string toLower(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = toLowerChar(c);
    return out;
}

std::u16string toUpper(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = toUpperChar(c);
    return out;
}

}  // namespace platform::engine
