/*
 * Draws decimal digits from libsodium's random source.
 */
#include "platform/storage/SecureRandom.h"

#include <sodium.h>

namespace platform::storage {

std::string SecureRandom::decimalDigits(std::size_t count) {
    // Repeated calls are harmless; a failed start gives empty text, which callers must expect.
    if (sodium_init() < 0) return {};
    std::string digits;
    digits.reserve(count);
    for (std::size_t i = 0; i < count; ++i) digits.push_back(static_cast<char>('0' + randombytes_uniform(10)));
    return digits;
}

}  // namespace platform::storage
