#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

// Secrets (sign-in credentials, tokens, the guest id) by key, kept apart from the preference store.
// Implementations never write a value to the log.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual void set(std::string_view key, std::u16string_view value) = 0;
    virtual std::u16string get(std::string_view key, std::u16string_view defaultValue = u"") const = 0;
    virtual bool has(std::string_view key) const = 0;
    virtual void remove(std::string_view key) = 0;
    virtual void removeAll() = 0;

    // Every key held, in byte order; never the values.
    virtual std::vector<std::string> keys() const = 0;
};

}  // namespace platform::storage
