/*
 * Checks how the data folder is picked from an explicit path, the environment and the home folder,
 * and that a newly made folder is open to its owner only. The environment belongs to the whole
 * process, so each case changes it through scoped guards that put the former values back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/storage/AppDataFolder.h"
#include "tests/support/TempFolder.h"

using platform::storage::AppDataFolder;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
public:
    // The old value is copied before the change, because the pointer from getenv may not stay
    // valid after it. A null value removes the variable, while "" sets it to an empty text; the
    // cases below need both.
    ScopedEnvironment(const char* name, const char* value) : variable(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was not set before is removed again rather than left empty.
    ~ScopedEnvironment() {
        if (previous)
            ::setenv(variable, previous->c_str(), 1);
        else
            ::unsetenv(variable);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard.
    const char* variable;
    std::optional<std::string> previous;
};

}  // namespace

TEST(AppDataFolder, ResolvesInOrderOfPrecedence) {
    struct Case {
        const char* what;
        const char* explicitFolder;
        const char* overrideVariable;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"an explicit folder wins", "/run/game", "/env/game", "/xdg", "/home/p", "/run/game"},
        {"then the environment variable", "", "/env/game", "/xdg", "/home/p", "/env/game"},
        {"then XDG_DATA_HOME", "", nullptr, "/xdg", "/home/p", "/xdg/tallowmir"},
        {"an empty variable counts as unset", "", "", "", "/home/p", "/home/p/.local/share/tallowmir"},
        {"a relative XDG_DATA_HOME is ignored", "", nullptr, "relative/dir", "/home/p", "/home/p/.local/share/tallowmir"},
    };
    for (const Case& c : cases) {
        // The three guards live until the end of the round, so no case sees the variables of the
        // one before.
        ScopedEnvironment overrideVariable(AppDataFolder::kEnvironmentVariable, c.overrideVariable);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(AppDataFolder::resolve(c.explicitFolder), std::filesystem::path(c.expected)) << c.what;
    }
}

TEST(AppDataFolder, CreatesMissingFoldersOwnerOnly) {
    tests::TempFolder folder;
    const auto target = folder / "a" / "b" / "tallowmir";
    ASSERT_TRUE(AppDataFolder::ensureExists(target));
    struct stat status {};
    ::stat(target.c_str(), &status);
    // The mask drops the file type bits that stat also puts in st_mode. Only the innermost folder
    // is checked.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(AppDataFolder::ensureExists(target)) << "an existing folder is fine";
}
