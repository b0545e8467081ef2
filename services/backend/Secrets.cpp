/*
 * Wraps libsodium for random identifiers, password hashes and token digests. initialise has to
 * succeed before the other methods are used. A password hash is one text that carries its own salt
 * and cost settings, so verifyPassword needs nothing else; an empty text stands for a hash that
 * could not be computed and matches no password.
 */
#include "services/backend/Secrets.h"

#include <sodium.h>

#include <vector>

namespace services::backend {

// sodium_init returns 1 when it has already run, so calling this again also counts as success.
bool Secrets::initialise() { return sodium_init() >= 0; }

std::string Secrets::randomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // Two digits a byte plus the closing zero that sodium_bin2hex writes and pop_back drops: 32
    // bytes need 65 places and leave 64 digits.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    for (char& c : hex) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
    return hex;
}

std::string Secrets::hashPassword(std::string_view password, bool fast) {
    char hash[crypto_pwhash_STRBYTES];
    const auto ops = fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto memory = fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(hash, password.data(), password.size(), ops, memory) != 0) return {};
    return hash;
}

bool Secrets::verifyPassword(const std::string& hash, std::string_view password) {
    if (hash.empty()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Secrets::tokenDigest(std::string_view token) {
    unsigned char digest[crypto_generichash_BYTES];
    // No key or salt goes in, so equal tokens give equal digests and a stored digest can be found
    // again from its token.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

}  // namespace services::backend
