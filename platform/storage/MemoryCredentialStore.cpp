/*
 * Keeps secrets in an ordered map in memory, with no file behind it; a set replaces the earlier
 * value, and removing an absent key does nothing.
 */
#include "platform/storage/MemoryCredentialStore.h"

namespace platform::storage {

void MemoryCredentialStore::set(std::string_view key, std::u16string_view value) {
    values[std::string(key)] = std::u16string(value);
}

std::u16string MemoryCredentialStore::get(std::string_view key, std::u16string_view defaultValue) const {
    // The map's std::less<> compares a string_view directly, so no temporary string is built for
    // the lookup.
    const auto found = values.find(key);
    return found != values.end() ? found->second : std::u16string(defaultValue);
}

bool MemoryCredentialStore::has(std::string_view key) const { return values.find(key) != values.end(); }

void MemoryCredentialStore::remove(std::string_view key) {
    const auto found = values.find(key);
    if (found != values.end())
        values.erase(found);
}

void MemoryCredentialStore::removeAll() { values.clear(); }

// The map iterates in byte order of its keys, which gives the order the interface promises.
std::vector<std::string> MemoryCredentialStore::keys() const {
    std::vector<std::string> result;
    for (const auto& entry : values)
        result.push_back(entry.first);
    return result;
}

}  // namespace platform::storage
