#pragma once

#include <map>
#include <variant>

#include "platform/storage/PreferenceStore.h"

namespace platform::storage {

// A preference store that lives for the run only; for tests of the game that need no files.
class MemoryPreferenceStore : public PreferenceStore {
public:
    void setInt(std::string_view key, int32_t value) override;
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const override;
    void setFloat(std::string_view key, float value) override;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void setString(std::string_view key, std::u16string_view value) override;
    std::u16string getString(std::string_view key, std::u16string_view defaultValue = u"") const override;

    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    std::vector<std::string> keys() const override;

private:
    using Value = std::variant<int32_t, float, std::u16string>;
    std::map<std::string, Value, std::less<>> values;
};

}  // namespace platform::storage
