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
    // What a store keeps of a bearer token: a one-way digest (BLAKE2b), so reading the store signs no one in.
    static std::string tokenDigest(std::string_view token);
};

}  // namespace services::backend
