#pragma once

#include <map>

#include "platform/storage/CredentialStore.h"

namespace platform::storage {

// A credential store that lives for the run only; for tests of the game that need no files.
class MemoryCredentialStore : public CredentialStore {
public:
    void set(std::string_view key, std::u16string_view value) override;
    std::u16string get(std::string_view key, std::u16string_view defaultValue = u"") const override;
    bool has(std::string_view key) const override;
    void remove(std::string_view key) override;
    void removeAll() override;
    std::vector<std::string> keys() const override;

private:
    std::map<std::string, std::u16string, std::less<>> values;
};

}  // namespace platform::storage
