/*
 * Keeps preferences in one ordered map whose values are variants of integer, float and text. A key
 * has a single value of a single kind, so a set of another kind replaces the earlier one. The
 * batch calls are inherited and do nothing, since there is no disk to commit to.
 */
#include "platform/storage/MemoryPreferenceStore.h"

namespace platform::storage {

void MemoryPreferenceStore::setInt(std::string_view key, int32_t value) { values[std::string(key)] = value; }

int32_t MemoryPreferenceStore::getInt(std::string_view key, int32_t defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end())
        return defaultValue;
    // get_if gives null when the key holds another kind: after setFloat("a", 1.5f), getInt("a", 7)
    // returns 7, with no conversion.
    const auto* value = std::get_if<int32_t>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void MemoryPreferenceStore::setFloat(std::string_view key, float value) { values[std::string(key)] = value; }

float MemoryPreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end())
        return defaultValue;
    const auto* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void MemoryPreferenceStore::setString(std::string_view key, std::u16string_view value) {
    // Copies the text, as the caller's view may not outlive the call.
    values[std::string(key)] = std::u16string(value);
}

std::u16string MemoryPreferenceStore::getString(std::string_view key, std::u16string_view defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end())
        return std::u16string(defaultValue);
    const auto* value = std::get_if<std::u16string>(&found->second);
    return value != nullptr ? *value : std::u16string(defaultValue);
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const { return values.find(key) != values.end(); }

// An absent key is left without complaint.
void MemoryPreferenceStore::deleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found != values.end())
        values.erase(found);
}

void MemoryPreferenceStore::deleteAll() { values.clear(); }

// The map's own order is the byte order that the interface asks for.
std::vector<std::string> MemoryPreferenceStore::keys() const {
    std::vector<std::string> result;
    for (const auto& entry : values)
        result.push_back(entry.first);
    return result;
}

}  // namespace platform::storage
