/*
 * Checks the conversion between UTF-8 bytes and UTF-16 text in both directions, the strict
 * validity check and the case mapping. The decoder and the check are tied together: whatever
 * isValidUtf8 rejects must decode with at least one U+FFFD in the result.
 */
#include <gtest/gtest.h>

#include "platform/engine/TextEncoding.h"

using namespace platform::engine;

TEST(TextEncoding, RoundTripsLatinCyrillicNulAndAstral) {
    // The explicit length 3 keeps the embedded NUL, where a plain literal would end at "a".
    // U+1F600 needs a surrogate pair in UTF-16 and four bytes in UTF-8.
    const std::u16string cases[] = {u"", u"word", u"дума", std::u16string(u"a\0b", 3), u"\U0001F600x"};
    for (const auto& text : cases) EXPECT_EQ(fromUtf8(toUtf8(text)), text);
}

TEST(TextEncoding, MalformedUtf8BecomesReplacementWithoutOverrun) {
    struct Case { std::string bytes; std::u16string expected; };
    // The number of U+FFFD is pinned too: the truncated E2 82 gives two, the overlong C0 AF one.
    const Case cases[] = {
        {"\xD0", u"\uFFFD"},                  // lead byte cut off at the end
        {"\xD0\xB4\xD0", u"д\uFFFD"},
        {"\xC0\xAF", u"\uFFFD"},              // overlong form
        {"\xED\xA0\x80", u"\uFFFD"},          // encoded surrogate
        {"\xFF" "a", u"\uFFFDa"},
        {"\xE2\x82", u"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(fromUtf8(c.bytes), c.expected) << c.bytes.size();
}

TEST(TextEncoding, StrictCheckAcceptsOnlyWhatDecodesWithoutReplacement) {
    const std::string good[] = {"", "word", "\xD0\xB4\xD1\x83\xD0\xBC\xD0\xB0", std::string("a\0b", 3),
                                "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"};
    for (const auto& bytes : good) EXPECT_TRUE(isValidUtf8(bytes)) << bytes.size();
    const std::string bad[] = {"\xD0", "\xD0\xB4\xD0", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                               "\xF4\x90\x80\x80", "\xFF" "a", "\x80", "\xE2\x82" "a"};
    for (const auto& bytes : bad) {
        EXPECT_FALSE(isValidUtf8(bytes)) << bytes.size();
        EXPECT_NE(fromUtf8(bytes).find(u'\uFFFD'), std::u16string::npos) << bytes.size();
    }
}

TEST(TextEncoding, CaseMappingCoversLatinAndCyrillic) {
    EXPECT_EQ(toLower(u"ABCЖЯЁЀ"), u"abcжяёѐ");
    EXPECT_EQ(toUpper(u"xyzщъьюѝ"), u"XYZЩЪЬЮЍ");
    // × and ÷ lie 0x20 apart, like Latin-1 letter pairs, so a plain offset would turn one into the
    // other.
    EXPECT_EQ(toUpper(u"1 ×÷"), u"1 ×÷");
}
