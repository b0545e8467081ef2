#pragma once

#include <string>
#include <string_view>

namespace services::backend {

// Random identifiers and salted password hashes (libsodium).
class Secrets {
public:
    static bool initialise();
    static std::string randomHex(std::size_t bytes);
    // Argon2id with a random salt; fast is for tests only.
    static std::string hashPassword(std::string_view password, bool fast);
    static bool verifyPassword(const std::string& hash, std::string_view password);
};

}  // namespace services::backend
