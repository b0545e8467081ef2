/*
 * Checks the binary form of relay messages in both directions: what is encoded must decode to
 * equal values, and damaged or oversized frames must be refused with a reason. One sample message
 * with every value type serves both the round trip and the truncation test. The last test ties the
 * encoder's limits to the decoder's, so that a frame the encoder lets through is also accepted on
 * arrival.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/services/RealtimeCodec.h"

using platform::services::RealtimeCodec;
using platform::services::RealtimeMessage;
using platform::services::RealtimeValue;

namespace {

// The round-trip test picks item 7, the text with U+0000 inside, by its position, so new samples
// belong at the end. That text is built with an explicit length, because a plain literal would
// stop at the zero.
RealtimeMessage everyType() {
    using V = RealtimeValue;
    return RealtimeMessage{
        109,
        {V(), V::ofByte(255), V::ofBool(true), V::ofBool(false), V::ofInt(std::numeric_limits<int32_t>::min()),
         V::ofInt(-1), V::ofText(u"Ъгъл"), V::ofText(std::u16string(u"a\0b", 3)), V::ofText(u""),
         V::ofText(u"\U0001F600"),
         V::ofTexts({u"котка", u"", std::u16string(1, u'\0'), u"fish_"}),
         V::ofArray({V::ofInt(0), V::ofText(u"Иван"), V::ofArray({V::ofByte(2), V::ofTexts({})}), V()})}};
}

}  // namespace

TEST(RelayMessageCodec, EveryTypeRoundTripsExactly) {
    const RealtimeMessage original = everyType();
    const auto decoded = RealtimeCodec::decode(RealtimeCodec::encode(original));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->code, original.code);
    ASSERT_EQ(decoded->items.size(), original.items.size());
    for (size_t i = 0; i < original.items.size(); ++i) EXPECT_TRUE(decoded->items[i] == original.items[i]) << "item " << i;
    EXPECT_EQ(decoded->items[7].asText()->size(), 3u) << "U+0000 must not end a text";
}

// The readers do not convert: a byte 1 is not an int 1, not even when compared, and a list of
// texts is not an array of values. A reader of the wrong type gives an empty result instead of
// failing.
TEST(RelayMessageCodec, TypedReadersRefuseOtherTypes) {
    const RealtimeValue byte = RealtimeValue::ofByte(1);
    EXPECT_EQ(byte.asByte(), 1);
    EXPECT_FALSE(byte.asInt());
    EXPECT_FALSE(byte.asBool());
    EXPECT_EQ(byte.asText(), nullptr);
    EXPECT_FALSE(RealtimeValue::ofInt(1).asByte());
    EXPECT_EQ(RealtimeValue::ofTexts({u"a"}).asArray(), nullptr);
    EXPECT_FALSE(RealtimeValue::ofByte(1) == RealtimeValue::ofInt(1));
}

TEST(RelayMessageCodec, EveryTruncationOfAValidFrameIsRejected) {
    const std::string frame = RealtimeCodec::encode(everyType());
    // Runs from the empty prefix to one byte short of the whole, since the full frame is valid.
    for (size_t length = 0; length < frame.size(); ++length)
        EXPECT_FALSE(RealtimeCodec::decode(std::string_view(frame).substr(0, length))) << "prefix of " << length;
}

TEST(RelayMessageCodec, MalformedFramesAreRejectedWithAReason) {
    // code 1, one item, then the item's bytes
    auto frame = [](std::string item) { return std::string("\x01\x01\x00", 3) + item; };
    // One level of nesting: an array holding a single item. Five in a row go past the depth limit.
    const std::string nested6 = std::string("\x06\x01\x00", 3);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Lengths are written out where the bytes contain zeros, which would otherwise end the string
    // early. The literal before "ab" is split so that the hex escape does not swallow those
    // letters as digits.
    const Case cases[] = {
        {"trailing byte", frame(std::string("\x01\x07", 2)) + "x"},
        {"unknown type tag", frame("\x09")},
        {"bool that is neither 0 nor 1", frame(std::string("\x02\x02", 2))},
        {"overlong UTF-8", frame(std::string("\x04\x02\x00\x00\x00\xC0\x80", 7))},
        {"UTF-16 surrogate in UTF-8", frame(std::string("\x04\x03\x00\x00\x00\xED\xA0\x80", 8))},
        {"cut multi-byte character", frame(std::string("\x04\x01\x00\x00\x00\xD0", 6))},
        {"byte 0xFF in text", frame(std::string("\x04\x01\x00\x00\x00\xFF", 6))},
        {"text longer than the frame", frame(std::string("\x04\xFF\xFF\x00\x00" "ab", 7))},
        {"item count larger than the frame", std::string("\x01\xFF\xFF\x00", 4)},
        {"text array count larger than the frame", frame(std::string("\x05\xFF\x00", 3))},
        {"arrays nested too deep", frame(nested6 + nested6 + nested6 + nested6 + nested6 + std::string("\x01\x00", 2))},
        {"frame over the size limit", frame(std::string("\x04", 1) + std::string(RealtimeCodec::kMaxFrameBytes, 'a'))},
    };
    for (const Case& c : cases) {
        // New for each case, so that a reason left by an earlier frame cannot satisfy the check.
        std::string why;
        EXPECT_FALSE(RealtimeCodec::decode(c.bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(RelayMessageCodec, EncodingWithinLimitsAgreesWithTheDecoder) {
    RealtimeValue deepest = RealtimeValue::ofInt(7);
    // Wraps the number once per allowed level, so one more array around the result is one too
    // many.
    for (int depth = 0; depth < RealtimeCodec::kMaxDepth; ++depth) deepest = RealtimeValue::ofArray({deepest});
    struct Case {
        const char* what;
        RealtimeMessage message;
        bool fits;
    };
    // A frame with one text spends 8 bytes beside the letters: 1 for the code, 2 for the item
    // count, 1 for the type and 4 for the length. Each a takes one byte, so the limit minus 8
    // fills the frame exactly and minus 7 is one byte over. A two-byte count ends at 65535, below
    // 70000.
    const Case cases[] = {
        {"nested to the limit", {1, {deepest}}, true},
        {"nested past the limit", {1, {RealtimeValue::ofArray({deepest})}}, false},
        {"text at the size limit", {1, {RealtimeValue::ofText(std::u16string(RealtimeCodec::kMaxFrameBytes - 8, u'a'))}}, true},
        {"text past the size limit", {1, {RealtimeValue::ofText(std::u16string(RealtimeCodec::kMaxFrameBytes - 7, u'a'))}}, false},
        {"more texts than a count holds", {1, {RealtimeValue::ofTexts(std::vector<std::u16string>(70000))}}, false},
    };
    for (const Case& c : cases) {
        const auto frame = RealtimeCodec::encodeWithinLimits(c.message);
        EXPECT_EQ(frame.has_value(), c.fits) << c.what;
        if (frame) {
            EXPECT_TRUE(RealtimeCodec::decode(*frame)) << c.what;
        }
    }
}
