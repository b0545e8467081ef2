#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

// The player's settings and progress: integers, floats and texts by key.
// A read of a missing key, or of a key that holds another kind of value, gives the default.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual int32_t getInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void setString(std::string_view key, std::u16string_view value) = 0;
    virtual std::u16string getString(std::string_view key, std::u16string_view defaultValue = u"") const = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // Every key held, in byte order; for diagnostics and tests.
    virtual std::vector<std::string> keys() const = 0;

    // Writes between these calls reach the disk together: after a crash all of them or none are there.
    // Batches nest; the outermost end commits.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

// Holds a batch open for one scope.
class PreferenceBatch {
public:
    explicit PreferenceBatch(PreferenceStore& store) : store(store) { store.beginBatch(); }
    ~PreferenceBatch() { store.endBatch(); }
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

private:
    PreferenceStore& store;
};

}  // namespace platform::storage
