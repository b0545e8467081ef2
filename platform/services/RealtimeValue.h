#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::services {

// One typed item of a room-relay or chat message. Readers ask for the type they expect and get
// nothing back for any other, so a peer that sends the wrong type cannot be mistaken for a valid one.
class RealtimeValue {
public:
    enum class Type : uint8_t { None, Byte, Bool, Int, Text, TextArray, Array };

    RealtimeValue() = default;
    static RealtimeValue ofByte(uint8_t value);
    static RealtimeValue ofBool(bool value);
    static RealtimeValue ofInt(int32_t value);
    static RealtimeValue ofText(std::u16string value);
    static RealtimeValue ofTexts(std::vector<std::u16string> values);
    static RealtimeValue ofArray(std::vector<RealtimeValue> values);

    Type type() const { return static_cast<Type>(value.index()); }
    bool isNone() const { return type() == Type::None; }

    std::optional<uint8_t> asByte() const;
    std::optional<bool> asBool() const;
    std::optional<int32_t> asInt() const;
    const std::u16string* asText() const;
    const std::vector<std::u16string>* asTexts() const;
    const std::vector<RealtimeValue>* asArray() const;

    bool operator==(const RealtimeValue& other) const { return value == other.value; }

private:
    // The order of the alternatives is the order of Type.
    using Storage = std::variant<std::monostate, uint8_t, bool, int32_t, std::u16string, std::vector<std::u16string>,
                                 std::vector<RealtimeValue>>;
    Storage value;
};

}  // namespace platform::services
