/*
 * Turns a RealtimeMessage into bytes and back. encode writes the code, a 16-bit item count and the
 * items through putValue, which calls itself for nested arrays; decode walks the same layout with
 * a Reader and gives up at the first thing that does not fit. The put functions and the Reader
 * methods mirror each other, so a change to one side needs the same change on the other. encode
 * checks no limits, while encodeWithinLimits applies the size and depth limits that decode
 * enforces.
 */
#include "platform/services/RealtimeCodec.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/TextEncoding.h"

namespace platform::services {

namespace {

using Type = RealtimeValue::Type;

// Only the low 16 bits are written, so a count must stay below 65536 to survive the trip.
void putU16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// The low half goes first, so 0x12345678 becomes the bytes 78 56 34 12.
void putU32(std::string& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

void putText(std::string& out, const std::u16string& text) {
    const std::string utf8 = platform::engine::toUtf8(text);
    // The length counts UTF-8 bytes, not UTF-16 units: a single U+00E9 is written with length 2.
    putU32(out, static_cast<uint32_t>(utf8.size()));
    out += utf8;
}

void putValue(std::string& out, const RealtimeValue& value) {
    // The tag is the enum's own number, so renumbering Type changes the wire format.
    out.push_back(static_cast<char>(value.type()));
    switch (value.type()) {
        case Type::None: break;
        case Type::Byte: out.push_back(static_cast<char>(*value.asByte())); break;
        case Type::Bool: out.push_back(*value.asBool() ? 1 : 0); break;
        case Type::Int: putU32(out, static_cast<uint32_t>(*value.asInt())); break;
        case Type::Text: putText(out, *value.asText()); break;
        // The element type is already known, so the texts follow without tags of their own, unlike
        // the items of an Array.
        case Type::TextArray:
            putU16(out, static_cast<uint32_t>(value.asTexts()->size()));
            for (const auto& t : *value.asTexts()) putText(out, t);
            break;
        case Type::Array:
            putU16(out, static_cast<uint32_t>(value.asArray()->size()));
            for (const auto& v : *value.asArray()) putValue(out, v);
            break;
    }
}

// A cursor over the frame's bytes. pos never passes bytes.size(), and a method that returns false
// leaves a reason in error(). It holds only a view, so the frame must outlive it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    bool atEnd() const { return pos == bytes.size(); }
    const std::string& error() const { return problem; }

    bool u8(uint8_t& v) {
        if (!need(1)) return false;
        v = static_cast<uint8_t>(bytes[pos++]);
        return true;
    }

    bool u16(uint32_t& v) {
        if (!need(2)) return false;
        v = static_cast<uint8_t>(bytes[pos]) | (static_cast<uint32_t>(static_cast<uint8_t>(bytes[pos + 1])) << 8);
        pos += 2;
        return true;
    }

    bool u32(uint32_t& v) {
        uint32_t low, high;
        if (!u16(low) || !u16(high)) return false;
        v = low | (high << 16);
        return true;
    }

    bool text(std::u16string& out) {
        uint32_t length;
        if (!u32(length) || !need(length)) return false;
        const std::string_view utf8 = bytes.substr(pos, length);
        if (!platform::engine::isValidUtf8(utf8)) return fail("text is not valid UTF-8");
        out = platform::engine::fromUtf8(utf8);
        pos += length;
        return true;
    }

    // Every item takes at least one byte, so a count larger than what is left is a lie.
    bool count(uint32_t& n) {
        if (!u16(n)) return false;
        // Refused before the vectors are sized: a count of 60000 with 10 bytes left allocates
        // nothing.
        if (n > bytes.size() - pos) return fail("item count larger than the frame");
        return true;
    }

    bool value(RealtimeValue& out, int depth) {
        uint8_t tag;
        if (!u8(tag)) return false;
        switch (static_cast<Type>(tag)) {
            case Type::None: out = RealtimeValue(); return true;
            case Type::Byte: {
                uint8_t v;
                if (!u8(v)) return false;
                out = RealtimeValue::ofByte(v);
                return true;
            }
            case Type::Bool: {
                uint8_t v;
                if (!u8(v)) return false;
                if (v > 1) return fail("bool is neither 0 nor 1");
                out = RealtimeValue::ofBool(v == 1);
                return true;
            }
            case Type::Int: {
                uint32_t v;
                if (!u32(v)) return false;
                // The cast restores the sign: -1 travels as FF FF FF FF.
                out = RealtimeValue::ofInt(static_cast<int32_t>(v));
                return true;
            }
            case Type::Text: {
                std::u16string t;
                if (!text(t)) return false;
                out = RealtimeValue::ofText(std::move(t));
                return true;
            }
            case Type::TextArray: {
                uint32_t n;
                if (!count(n)) return false;
                std::vector<std::u16string> texts(n);
                for (auto& t : texts)
                    if (!text(t)) return false;
                out = RealtimeValue::ofTexts(std::move(texts));
                return true;
            }
            case Type::Array: {
                // Top-level items are read at depth 0, so four nested arrays sit at depths 0 to 3
                // and a fifth is refused at depth 4. This also bounds the recursion.
                if (depth >= RealtimeCodec::kMaxDepth) return fail("arrays nested too deep");
                uint32_t n;
                if (!count(n)) return false;
                std::vector<RealtimeValue> values(n);
                for (auto& v : values)
                    if (!value(v, depth + 1)) return false;
                out = RealtimeValue::ofArray(std::move(values));
                return true;
            }
        }
        return fail("unknown type tag " + std::to_string(tag));
    }

    bool fail(std::string why) {
        if (problem.empty()) problem = std::move(why);
        return false;
    }

private:
    bool need(size_t n) {
        // Written as a subtraction because pos + n could wrap for a huge length where size_t has
        // 32 bits.
        if (bytes.size() - pos < n) return fail("frame ends in the middle of an item");
        return true;
    }

    std::string_view bytes;
    size_t pos = 0;
    std::string problem;
};

// Counts array levels: 0 when asArray gives nothing, 1 for an Array of plain values, 2 when one of
// its items is such an Array.
int depthOf(const RealtimeValue& value) {
    const auto* items = value.asArray();
    if (!items) return 0;
    int deepest = 0;
    for (const auto& item : *items) deepest = std::max(deepest, depthOf(item));
    return deepest + 1;
}

}  // namespace

// Depth is checked first, so a message nested too deep is not encoded at all. A frame of exactly
// kMaxFrameBytes passes, as it does in decode.
std::optional<std::string> RealtimeCodec::encodeWithinLimits(const RealtimeMessage& message) {
    for (const auto& item : message.items)
        if (depthOf(item) > kMaxDepth) return std::nullopt;
    std::string frame = encode(message);
    if (frame.size() > kMaxFrameBytes) return std::nullopt;
    return frame;
}

std::string RealtimeCodec::encode(const RealtimeMessage& message) {
    std::string out;
    out.push_back(static_cast<char>(message.code));
    putU16(out, static_cast<uint32_t>(message.items.size()));
    for (const auto& item : message.items) putValue(out, item);
    return out;
}

std::optional<RealtimeMessage> RealtimeCodec::decode(std::string_view frame, std::string* error) {
    auto failed = [error](const std::string& why) -> std::optional<RealtimeMessage> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (frame.size() > kMaxFrameBytes) return failed("frame larger than " + std::to_string(kMaxFrameBytes) + " bytes");
    Reader reader(frame);
    RealtimeMessage message;
    uint32_t n;
    if (!reader.u8(message.code) || !reader.count(n)) return failed(reader.error());
    message.items.resize(n);
    for (auto& item : message.items)
        if (!reader.value(item, 0)) return failed(reader.error());
    // Bytes left over mean the count and the content disagree, so the whole message is refused,
    // not just the tail.
    if (!reader.atEnd()) return failed("trailing bytes after the last item");
    return message;
}

}  // namespace platform::services
