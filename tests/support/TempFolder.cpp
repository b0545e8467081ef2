/*
 * Creates a uniquely named folder and deletes it again.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace tests {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallowmir-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in `pattern`.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed for " + pattern);
    root = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // A test may have taken the folder's permissions away. Errors go into `error`, since a
    // destructor must not throw.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(root, error);
}

}  // namespace tests
