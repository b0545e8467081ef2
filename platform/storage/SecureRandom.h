#pragma once

#include <cstddef>
#include <string>

namespace platform::storage {

// Values from the system's cryptographically secure source, for ids that must not be guessable.
class SecureRandom {
public:
    // count decimal digits, each uniformly drawn.
    static std::string decimalDigits(std::size_t count);
};

}  // namespace platform::storage
