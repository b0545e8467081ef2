/*
 * Builds and reads the tagged values that realtime messages carry. Each factory puts one
 * alternative into an otherwise empty variant, and each reader asks for exactly one alternative
 * without converting, so an Int of 1 is not readable as a Byte or a Bool. Scalars come back as
 * optional copies; text and both array kinds come back as pointers into the value, null on a
 * mismatch.
 */
#include "platform/services/RealtimeValue.h"

#include <utility>

namespace platform::services {

RealtimeValue RealtimeValue::ofByte(uint8_t v) {
    RealtimeValue r;
    // The alternative is named because type() is read from the variant's index, and small numeric
    // types convert into one another.
    r.value.emplace<uint8_t>(v);
    return r;
}

RealtimeValue RealtimeValue::ofBool(bool v) {
    RealtimeValue r;
    r.value.emplace<bool>(v);
    return r;
}

RealtimeValue RealtimeValue::ofInt(int32_t v) {
    RealtimeValue r;
    r.value.emplace<int32_t>(v);
    return r;
}

RealtimeValue RealtimeValue::ofText(std::u16string v) {
    RealtimeValue r;
    r.value.emplace<std::u16string>(std::move(v));
    return r;
}

RealtimeValue RealtimeValue::ofTexts(std::vector<std::u16string> v) {
    RealtimeValue r;
    r.value.emplace<std::vector<std::u16string>>(std::move(v));
    return r;
}

RealtimeValue RealtimeValue::ofArray(std::vector<RealtimeValue> v) {
    RealtimeValue r;
    r.value.emplace<std::vector<RealtimeValue>>(std::move(v));
    return r;
}

std::optional<uint8_t> RealtimeValue::asByte() const {
    if (const auto* v = std::get_if<uint8_t>(&value)) return *v;
    return std::nullopt;
}

std::optional<bool> RealtimeValue::asBool() const {
    if (const auto* v = std::get_if<bool>(&value)) return *v;
    return std::nullopt;
}

std::optional<int32_t> RealtimeValue::asInt() const {
    if (const auto* v = std::get_if<int32_t>(&value)) return *v;
    return std::nullopt;
}

// The pointer is good only while this value lives and keeps its content.
const std::u16string* RealtimeValue::asText() const { return std::get_if<std::u16string>(&value); }

const std::vector<std::u16string>* RealtimeValue::asTexts() const {
    return std::get_if<std::vector<std::u16string>>(&value);
}

const std::vector<RealtimeValue>* RealtimeValue::asArray() const {
    return std::get_if<std::vector<RealtimeValue>>(&value);
}

}  // namespace platform::services
