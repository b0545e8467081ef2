/*
 * Checks that the credential and preference stores leave files alone when the process may not read
 * them, and that one overwritten page in a preference file costs only part of its rows. The two
 * access tests follow one path: write through a store, note the bytes and the file count, open the
 * same files inside asAnotherUser, then compare and reopen as the owner. The page test damages the
 * file itself and opens it in the same process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/storage/SodiumCredentialStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "tests/storage/StorageTestFiles.h"
#include "tests/support/TempFolder.h"

using platform::storage::SodiumCredentialStore;
using platform::storage::SqlitePreferenceStore;

namespace {

// Runs the work as a user who may not read the test's files (another account's files, as the game finds
// them): as "nobody" in a child process when the tests run as the super-user, else with the files made
// unreadable. The work's answer is the child's exit status.
int asAnotherUser(const tests::TempFolder& folder, const std::function<bool()>& work) {
    // The super-user passes permission checks whatever a file's mode, so taking the mode away
    // would hide nothing from it; that case needs the child process below.
    if (::geteuid() != 0) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) ::chmod(entry.path().c_str(), 0);
        const bool result = work();
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) ::chmod(entry.path().c_str(), 0600);
        return result ? 0 : 1;
    }
    ::chmod(folder.path().c_str(), 0777);  // the folder itself stays open, as a shared one would be
    const pid_t child = ::fork();
    if (child == 0) {
        // The group changes first, because after setuid the process no longer has the right to
        // change it. Leaving through _exit keeps the child from running on into the rest of the
        // test with its copy of the folder object.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.path().c_str(), 0700);
    // 0 means the work returned true, 1 false, 2 that the user switch failed and 3 that a signal
    // ended the child, so a test that expects 0 also fails when the set-up did.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

int filesIn(const tests::TempFolder& folder) {
    int count = 0;
    // Every entry counts, whatever its name. A rename alone leaves the number as it was; the byte
    // comparisons in the tests catch that.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++count;
    return count;
}

}  // namespace

TEST(StoreAccess, CredentialsThisRunMayNotReadAreReportedAndKept) {
    tests::TempFolder folder;
    { SodiumCredentialStore(folder.path()).set("guestCustomId", u"guest-4711"); }
    const std::string key = tests::readBytes(folder / SodiumCredentialStore::kKeyFileName);
    const std::string sealed = tests::readBytes(folder / SodiumCredentialStore::kSealedFileName);
    const int files = filesIn(folder);

    // The lambda only returns a bool: a failed expectation inside it would be recorded in the
    // child process and lost to this one.
    const int answer = asAnotherUser(folder, [&] {
        SodiumCredentialStore store(folder.path());
        return !store.isPersistent() && store.keys().empty();
    });
    EXPECT_EQ(answer, 0) << "the store runs in memory this time";
    EXPECT_EQ(filesIn(folder), files) << "nothing moved aside or added";
    EXPECT_EQ(tests::readBytes(folder / SodiumCredentialStore::kKeyFileName), key);
    EXPECT_EQ(tests::readBytes(folder / SodiumCredentialStore::kSealedFileName), sealed);
    EXPECT_EQ(SodiumCredentialStore(folder.path()).get("guestCustomId"), u"guest-4711") << "the owner still signs in";
}

TEST(StoreAccess, APreferenceFileThisRunMayNotUseIsReportedAndKept) {
    tests::TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    { SqlitePreferenceStore(file).setInt("GameDataVersionNum", 9); }
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file-type bits that st_mode also holds.
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "a new store is its owner's alone";
    const std::string bytes = tests::readBytes(file);
    const int files = filesIn(folder);

    const int answer = asAnotherUser(folder, [&] {
        SqlitePreferenceStore store(file);
        return !store.isPersistent();
    });
    EXPECT_EQ(answer, 0) << "the store runs in memory this time";
    EXPECT_EQ(filesIn(folder), files) << "nothing moved aside or added";
    EXPECT_EQ(tests::readBytes(file), bytes);
    EXPECT_EQ(SqlitePreferenceStore(file).getInt("GameDataVersionNum"), 9);
}

TEST(StoreAccess, ADamagedPageCostsOnlyTheRowsOnIt) {
    tests::TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    constexpr int kRows = 300;
    // Each value is 150 equal letters, a dash and a digit: i = 27 gives 150 times "b", then "-7".
    // The 300 rows come to 45,600 characters, over eleven pages of 4096 even at one byte each.
    auto valueOf = [](int i) { return std::u16string(150, static_cast<char16_t>(u'a' + i % 26)) + u"-" + static_cast<char16_t>(u'0' + i % 10); };
    auto keyOf = [](int i) { return "key" + std::to_string(1000 + i); };
    {
        SqlitePreferenceStore store(file);
        store.beginBatch();
        for (int i = 0; i < kRows; ++i) store.setString(keyOf(i), valueOf(i));
        store.endBatch();
    }
    // One page in the middle of the file overwritten.
    std::string bytes = tests::readBytes(file);
    const size_t page = 4096;
    // The integer division lands on a page boundary: 13 pages give index 6 and offset 24576.
    const size_t middle = (bytes.size() / page / 2) * page;
    // With seven pages or more the damaged one is at least the fourth, well clear of the first,
    // which holds SQLite's file header.
    ASSERT_GT(bytes.size() / page, 6u);
    for (size_t i = middle; i < middle + page; ++i) bytes[i] = static_cast<char>(0xA5);
    tests::writeBytes(file, bytes);

    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.isPersistent());
    int kept = 0;
    for (int i = 0; i < kRows; ++i) {
        // A lost row is allowed, but a row that is still there must have its exact value.
        if (!store.hasKey(keyOf(i))) continue;
        ++kept;
        EXPECT_EQ(store.getString(keyOf(i)), valueOf(i)) << keyOf(i);
    }
    // With 300 rows the two limits allow 201 to 299 survivors.
    EXPECT_GT(kept, kRows * 2 / 3) << "the rows of the other pages are still there";
    EXPECT_LT(kept, kRows) << "the damaged page's rows are not";
    EXPECT_EQ(tests::damagedCopies(folder.path(), "prefs.sqlite").size(), 1u);
}
