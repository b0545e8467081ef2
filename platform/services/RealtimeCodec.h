#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/RealtimeMessage.h"

namespace platform::services {

// The binary form of a message: its code, an item count, then each item as a type tag and its value
// (integers little-endian, texts as strict UTF-8 with a length, so U+0000 travels like any character).
class RealtimeCodec {
public:
    static constexpr size_t kMaxFrameBytes = 64 * 1024;
    static constexpr int kMaxDepth = 4;

    static std::string encode(const RealtimeMessage& message);
    // Nothing when the peer would refuse the frame: larger than the limit or nested too deep.
    static std::optional<std::string> encodeWithinLimits(const RealtimeMessage& message);

    // Nothing when the frame is malformed in any way (unknown tag, truncated or trailing bytes, bad UTF-8,
    // nesting too deep, too large); `error` then says what was wrong.
    static std::optional<RealtimeMessage> decode(std::string_view frame, std::string* error = nullptr);
};

}  // namespace platform::services
