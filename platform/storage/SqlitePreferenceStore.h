#pragma once

#include <filesystem>
#include <memory>

#include "platform/storage/PreferenceStore.h"

namespace platform::storage {

// The preference store in one SQLite file. Every write is its own durable transaction, so a crash
// leaves either the old or the new value. A file that cannot be read as a store is moved aside
// (DamagedFile) and a fresh one is started; if no file can be used at all the store keeps its values
// in memory for the run and says so in the log.
class SqlitePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.sqlite";

    explicit SqlitePreferenceStore(std::filesystem::path file);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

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
    void beginBatch() override;
    void endBatch() override;

    // False while the store runs from memory because its file could not be used.
    bool isPersistent() const;
    const std::filesystem::path& file() const { return path; }

private:
    class Database;

    std::filesystem::path path;
    std::unique_ptr<Database> database;
};

}  // namespace platform::storage
