#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/storage/CredentialStore.h"

namespace platform::storage {

// The credential store: all entries sealed together (libsodium secretbox) in one file of the data
// folder, under a random key in an owner-only key file beside it. Each change rewrites the sealed file
// through a temporary file and a rename, so a crash leaves the old or the new set. A sealed file that
// cannot be opened (damaged, or its key lost) is moved aside and the store starts empty.
class SodiumCredentialStore : public CredentialStore {
public:
    static constexpr const char* kSealedFileName = "credentials.sealed";
    static constexpr const char* kKeyFileName = "credentials.key";

    explicit SodiumCredentialStore(std::filesystem::path folder);
    ~SodiumCredentialStore() override;
    SodiumCredentialStore(const SodiumCredentialStore&) = delete;
    SodiumCredentialStore& operator=(const SodiumCredentialStore&) = delete;

    void set(std::string_view key, std::u16string_view value) override;
    std::u16string get(std::string_view key, std::u16string_view defaultValue = u"") const override;
    bool has(std::string_view key) const override;
    void remove(std::string_view key) override;
    void removeAll() override;
    std::vector<std::string> keys() const override;

    // False while changes stay in memory because the files cannot be used.
    bool isPersistent() const { return persistent; }
    std::filesystem::path sealedFile() const { return folder / kSealedFileName; }
    std::filesystem::path keyFile() const { return folder / kKeyFileName; }

private:
    bool loadKey();
    bool createKey();
    void loadEntries();
    void persist();
    void wipeEntries();

    std::filesystem::path folder;
    std::string key;  // raw key bytes
    std::map<std::string, std::string, std::less<>> entries;  // UTF-8 values
    bool persistent = false;
};

}  // namespace platform::storage
